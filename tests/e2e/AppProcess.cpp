#include "AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

AppProcess::AppProcess(const std::string& bundleName) {
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("quorvale-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    bundle_ = folder_ / bundleName;
    fs::copy(QUORVALE_APP_DIR, bundle_, fs::copy_options::recursive);
}

AppProcess::~AppProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (stderrFd_ >= 0)
        ::close(stderrFd_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void AppProcess::setEnvironment(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
}

void AppProcess::start() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const auto& [name, value] : environment_)
        env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string executable = (bundle_ / "Quorvale").string();
    char* argv[] = {executable.data(), nullptr};
    int rc = posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    stderrFd_ = pipeFds[0];
    if (rc != 0)
        throw std::runtime_error(std::string("cannot start the application: ") + std::strerror(rc));
}

bool AppProcess::readSome(int timeoutMs) {
    if (stderrFd_ < 0)
        return false;
    pollfd pfd{stderrFd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0)
        return false;
    char buffer[4096];
    ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
    if (n <= 0) {
        ::close(stderrFd_);
        stderrFd_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool AppProcess::waitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || (stderrFd_ < 0))
            return output_.find(text) != std::string::npos;
        readSome(static_cast<int>(std::min<long>(left.count(), 50)));
    }
    return true;
}

std::optional<int> AppProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            while (readSome(50)) {
            }
            if (WIFSIGNALED(status)) {
                endedBySignal_ = true;
                return std::nullopt;
            }
            return WEXITSTATUS(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return std::nullopt;
        }
        if (!readSome(10))
            ::usleep(2000);
    }
}

void AppProcess::signal(int number) {
    if (pid_ > 0)
        ::kill(pid_, number);
}

std::vector<std::string> AppProcess::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output_.size()) {
        size_t end = output_.find('\n', start);
        if (end == std::string::npos)
            end = output_.size();
        std::string line = output_.substr(start, end - start);
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
