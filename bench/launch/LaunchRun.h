#pragma once
// One timed launch of a program that writes milestones: starts it with QUORVALE_MILESTONES
// pointing at a file and QUORVALE_MILESTONES_ORIGIN holding the time just before the start,
// waits until a given milestone is written, optionally reads the process's peak resident memory
// after a settling pause, then ends it with SIGTERM.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct LaunchRequest {
    // The executable and its arguments.
    std::vector<std::string> command;
    // Where the milestones go (replaced) and where standard output and error go (replaced).
    std::filesystem::path milestones;
    std::filesystem::path log;
    // The run is over once this milestone is written.
    std::string waitFor;
    // When set, VmHWM is read this long after `waitFor`.
    std::optional<std::chrono::milliseconds> peakMemoryAfter;
    std::chrono::seconds limit{120};
};

struct LaunchResult {
    // Microseconds since the start, of each milestone's first occurrence.
    std::map<std::string, long long> milestones;
    // VmHWM in KiB, when asked for.
    std::optional<long long> peakResidentKiB;
};

// Raises std::runtime_error (with the log's tail) when the program ends or runs out of time
// before `waitFor`.
LaunchResult runLaunch(const LaunchRequest& request);
