#pragma once
// Writes launch milestones, one line each, as they happen:
//
//     milestone<TAB><name><TAB><microseconds since the origin><LF>
//
// The first line is "process start" at 0. Each line goes out in one write() to a descriptor
// opened for appending, so lines from different threads never interleave and a reader sees a
// milestone as soon as mark() returns, even if the process ends without unwinding.
//
// Threads: mark() may be called from any thread at any time. The recorder itself is made once
// and never moved.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class MilestoneRecorder final {
public:
    using Clock = std::chrono::steady_clock;

    // A recorder for the platform setting `destination` ("stderr", or a file path, replaced on
    // open), timing from `origin`. Answers none when `destination` is null or empty, or the file
    // cannot be opened.
    static std::unique_ptr<MilestoneRecorder> open(const char* destination,
                                                   Clock::time_point origin);

    // When the process started, on Clock: `launcherOrigin` when it holds a count of microseconds
    // on Clock (the launcher's reading just before it started the process), otherwise the
    // kernel's start time of the process (in clock ticks, 10 ms on most systems).
    static Clock::time_point processStart(const char* launcherOrigin);

    ~MilestoneRecorder();
    MilestoneRecorder(const MilestoneRecorder&) = delete;
    MilestoneRecorder& operator=(const MilestoneRecorder&) = delete;

    // Records `name` (no tabs or line breaks) at the current time.
    void mark(const char* name) const noexcept;
    // Records `name` at `when`.
    void mark(const char* name, Clock::time_point when) const noexcept;

private:
    MilestoneRecorder(int fd, bool ownsFd, Clock::time_point origin);

    int fd_;
    bool ownsFd_;
    Clock::time_point origin_;
};
