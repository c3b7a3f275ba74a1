#include <Foundation/MilestoneRecorder.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The fields after the
// command name (which may hold spaces and parentheses) start after its last ')'.
std::optional<unsigned long long> startTicksSinceBoot() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After ')' comes field 3 (state); field 22 is the 20th from there.
    for (int i = 3; i < 22; ++i)
        fields >> field;
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return std::nullopt;
    return ticks;
}

std::chrono::microseconds clockReading(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::nanoseconds(now.tv_nsec));
}

} // namespace

std::unique_ptr<MilestoneRecorder> MilestoneRecorder::open(const char* destination,
                                                           Clock::time_point origin) {
    if (!destination || !*destination)
        return nullptr;
    std::unique_ptr<MilestoneRecorder> recorder;
    if (std::strcmp(destination, "stderr") == 0) {
        recorder.reset(new MilestoneRecorder(STDERR_FILENO, false, origin));
    } else {
        const int fd =
            ::open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return nullptr;
        recorder.reset(new MilestoneRecorder(fd, true, origin));
    }
    recorder->mark("process start", origin);
    return recorder;
}

MilestoneRecorder::Clock::time_point MilestoneRecorder::processStart(const char* launcherOrigin) {
    if (launcherOrigin && *launcherOrigin) {
        char* end = nullptr;
        const long long micros = std::strtoll(launcherOrigin, &end, 10);
        if (*end == '\0' && micros > 0)
            return Clock::time_point(std::chrono::microseconds(micros));
    }
    // The kernel counts the start from boot; steady_clock (CLOCK_MONOTONIC) leaves out time
    // spent suspended, so the difference of the two clocks now converts one to the other.
    const Clock::time_point now = Clock::now();
    const auto sinceBoot = clockReading(CLOCK_BOOTTIME);
    const auto ticks = startTicksSinceBoot();
    if (!ticks)
        return now;
    const auto startSinceBoot = std::chrono::microseconds(static_cast<long long>(
        *ticks * 1'000'000ULL / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK))));
    return now - (sinceBoot - startSinceBoot);
}

MilestoneRecorder::MilestoneRecorder(int fd, bool ownsFd, Clock::time_point origin)
    : fd_(fd), ownsFd_(ownsFd), origin_(origin) {}

MilestoneRecorder::~MilestoneRecorder() {
    if (ownsFd_)
        ::close(fd_);
}

void MilestoneRecorder::mark(const char* name) const noexcept {
    mark(name, Clock::now());
}

void MilestoneRecorder::mark(const char* name, Clock::time_point when) const noexcept {
    const long long micros =
        std::chrono::duration_cast<std::chrono::microseconds>(when - origin_).count();
    char line[256];
    const int length = std::snprintf(line, sizeof line, "milestone\t%s\t%lld\n", name, micros);
    if (length <= 0)
        return;
    auto size = static_cast<std::size_t>(length);
    if (size >= sizeof line) {
        size = sizeof line - 1;
        line[size - 1] = '\n';
    }
    // One write per line; a short write is not retried, so a line is whole or missing.
    [[maybe_unused]] const ssize_t written = ::write(fd_, line, size);
}
