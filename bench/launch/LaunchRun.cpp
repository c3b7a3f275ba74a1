/*
 * Spawns the program with the current environment, minus any inherited milestone variables, then
 * polls the milestone file every millisecond until the awaited name appears, the process exits or
 * the time limit passes. Each poll parses the file afresh; after the optional pause, the file is
 * read once more, so milestones written during the pause are returned too. Once started, the child
 * is reaped on every path: after SIGTERM on success, after SIGKILL on a timeout, or by the polling
 * waitpid when it exits early.
 */
#include "LaunchRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Keeps the first value for each name, since try_emplace leaves an existing entry. Skips lines
// without a leading milestone field, without two tabs, or with nothing after the last tab; a
// missing file gives an empty map.
std::map<std::string, long long> readMilestones(const std::filesystem::path& file) {
    std::map<std::string, long long> found;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // milestone<TAB>name<TAB>microseconds; a line still being written has no number yet.
        const auto first = line.find('\t');
        const auto last = line.rfind('\t');
        if (line.compare(0, first, "milestone") != 0 || first == last || last + 1 >= line.size())
            continue;
        found.try_emplace(line.substr(first + 1, last - first - 1),
                          std::stoll(line.substr(last + 1)));
    }
    return found;
}

// The line reads like "VmHWM:   1234 kB"; std::stoll skips the spaces and stops at " kB". Returns
// nothing when the file cannot be read or has no such line.
std::optional<long long> peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return std::nullopt;
}

std::string tail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // Keeps only the last 2000 characters of the log for the error message.
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

long long monotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

LaunchResult runLaunch(const LaunchRequest& request) {
    std::filesystem::remove(request.milestones);
    std::vector<std::string> environment;
    // Drops every inherited variable whose name starts with QUORVALE_MILESTONES, which also covers
    // QUORVALE_MILESTONES_ORIGIN, so the child sees only the two set here.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QUORVALE_MILESTONES", 0) != 0)
            environment.emplace_back(*e);
    environment.push_back("QUORVALE_MILESTONES=" + request.milestones.string());
    // An empty slot held for the origin, which is filled just before the spawn.
    environment.emplace_back();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, request.log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard output shares the log file opened on standard error.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : request.command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The origin is read as late as possible: everything after it belongs to the launch.
    environment.back() = "QUORVALE_MILESTONES_ORIGIN=" + std::to_string(monotonicMicroseconds());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // argv[0] is used as a path; posix_spawn does not search PATH.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + request.command[0]);

    const auto deadline = std::chrono::steady_clock::now() + request.limit;
    LaunchResult result;
    for (;;) {
        result.milestones = readMilestones(request.milestones);
        if (result.milestones.contains(request.waitFor))
            break;
        int status = 0;
        const bool ended = waitpid(pid, &status, WNOHANG) == pid;
        const bool late = std::chrono::steady_clock::now() > deadline;
        if (ended || late) {
            if (!ended) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            throw std::runtime_error(request.command[0] + (ended ? " ended" : " ran out of time") +
                                     " before \"" + request.waitFor + "\"; its log:\n" +
                                     tail(request.log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (request.peakMemoryAfter) {
        std::this_thread::sleep_for(*request.peakMemoryAfter);
        result.peakResidentKiB = peakResidentKiB(pid);
        result.milestones = readMilestones(request.milestones);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}
