// The launch benchmark: runs the application against its floors and prints one table of medians
// and ratios. scripts/bench.sh builds it and says where everything is; docs/benchmarks.md says
// what each line measures.
//
// Usage: launch_bench --app <Quorvale.app> --floor-context <exe> --floor-eval <exe>
//                     --work <folder> [--runs N] [--smoke] [--detail]

#include "LaunchRun.h"
#include "SyntheticBundles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Filled by parse, which rejects a missing path or a run count under one; --smoke forces a single
// run.
struct Options {
    fs::path app, floorContext, floorEval, work;
    int runs = 11;
    bool smoke = false;
    bool detail = false;
};

// One program as a comparison runs it, and the span of milestones it is timed over.
struct Side {
    // Also names the run's files under the work folder, runs/<label>.milestones and
    // runs/<label>.log, which every run of this side rewrites, so only the latest run's files are
    // kept.
    std::string label;
    std::vector<std::string> command;
    // The names of two milestones; the time sampled for each run is the difference between them,
    // in milliseconds.
    std::string from, to;
    // The milestone that ends a run (`to` or later).
    std::string waitFor;
    // When set, the run waits 300 ms after waitFor and then records peak resident memory.
    bool peakMemory = false;
};

// What a comparison reports: a ratio of times against a target, or a memory difference.
struct Comparison {
    std::string id, title;
    Side subject, floor;
    // The row shows yes only when the subject's median time divided by the floor's does not exceed
    // this.
    double targetRatio = 0;
    // For memory: the most the subject may exceed the floor by, in MiB.
    std::optional<double> memoryAllowanceMiB;
};

// Gathered over every counted run of one side; milestones holds each name's times in milliseconds
// since the start, one entry per run that wrote it.
struct Samples {
    std::vector<double> milliseconds;
    std::vector<double> peakMiB;
    std::map<std::string, std::vector<double>> milestones;
};

// Takes a copy, so sorting leaves the caller's samples alone; an even count averages the middle
// two, so {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 2.5, and no samples give 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void runSide(const Side& side, const Options& options, Samples& samples) {
    const fs::path base = options.work / "runs" / side.label;
    // Fields in declaration order: command, milestone file, log, waitFor, no memory reading yet,
    // and a two-minute limit.
    LaunchRequest request{side.command,           base.string() + ".milestones",
                          base.string() + ".log", side.waitFor,
                          std::nullopt,           120s};
    if (side.peakMemory)
        request.peakMemoryAfter = 300ms;
    const LaunchResult result = runLaunch(request);
    // Converts a milestone's microseconds to milliseconds, and throws when the run never wrote it,
    // which main reports before ending.
    const auto at = [&](const std::string& name) {
        const auto found = result.milestones.find(name);
        if (found == result.milestones.end())
            throw std::runtime_error(side.label + " wrote no \"" + name + "\" milestone");
        return found->second / 1000.0;
    };
    samples.milliseconds.push_back(at(side.to) - at(side.from));
    // Present only when a memory reading was requested and the status file held a VmHWM line.
    if (result.peakResidentKiB)
        samples.peakMiB.push_back(*result.peakResidentKiB / 1024.0);
    // A milestone missing from some runs simply gets fewer samples.
    for (const auto& [name, micros] : result.milestones)
        samples.milestones[name].push_back(micros / 1000.0);
}

void printDetail(const Side& side, const Samples& samples) {
    std::vector<std::pair<double, std::string>> ordered;
    for (const auto& [name, values] : samples.milestones)
        ordered.emplace_back(median(values), name);
    // Sorting the pairs orders milestones by median time, and by name when two medians tie.
    std::sort(ordered.begin(), ordered.end());
    std::printf("  %s, median milestone times (ms since start):\n", side.label.c_str());
    for (const auto& [ms, name] : ordered)
        std::printf("    %9.2f  %s\n", ms, name.c_str());
}

// A copy of the application bundle whose main.jsbundle is `bundle`.
std::vector<std::string> appWith(const Options& options, const std::string& name,
                                 const std::optional<fs::path>& bundle) {
    const fs::path copy = options.work / "apps" / (name + ".app");
    // Removing the old copy first keeps files from an earlier copy out of this one.
    fs::remove_all(copy);
    fs::create_directories(copy.parent_path());
    fs::copy(options.app, copy, fs::copy_options::recursive);
    // With no bundle, the copy keeps the application's own main.jsbundle.
    if (bundle)
        fs::copy_file(*bundle, copy / "main.jsbundle", fs::copy_options::overwrite_existing);
    // The command is the executable inside the copy, run with no arguments.
    return {(copy / "Quorvale").string()};
}

std::vector<Comparison> comparisons(const Options& options) {
    const fs::path bundles = options.work / "bundles";
    fs::create_directories(bundles);
    // --stay keeps the floor alive after its last milestone, so its memory can be read, and
    // runLaunch then ends it with SIGTERM just as it ends the application.
    const std::vector<std::string> floorContext = {options.floorContext.string(), "--stay"};
    const auto floorEval = [&](const fs::path& bundle) {
        return std::vector<std::string>{options.floorEval.string(), bundle.string(), "--stay"};
    };
    const auto file = [&](const char* name) { return bundles / name; };

    SyntheticBundles::writePlain(file("plain-1k.jsbundle"), 1024);
    // A smoke run writes only the 1 KB bundle, and checks only L1, against that bundle instead of
    // the shipped one.
    if (options.smoke) {
        const auto app = appWith(options, "plain-1k", file("plain-1k.jsbundle"));
        return {{"L1", "exec -> window key and visible, over exec -> context created (1 KB)",
                 Side{"app-1k", app, "process start", "window key and visible",
                      "root component started", true},
                 Side{"floor_context", floorContext, "process start", "context created",
                      "context created", true},
                 1.3, 16.0}};
    }
    // 5 << 20 is 5 MiB, or 5,242,880 bytes; 50 << 20 is 52,428,800 bytes.
    SyntheticBundles::writePlain(file("plain-5m.jsbundle"), 5 << 20);
    SyntheticBundles::writePlain(file("plain-50m.jsbundle"), 50 << 20);
    SyntheticBundles::writeIndexed(file("indexed-10.jsbundle"), 10);
    SyntheticBundles::writeIndexed(file("indexed-10000.jsbundle"), 10000);

    // Each side runs its own copy of the application, and the copies differ only in main.jsbundle.
    const auto shipped = appWith(options, "shipped", std::nullopt);
    const auto plain5m = appWith(options, "plain-5m", file("plain-5m.jsbundle"));
    const auto plain1k = appWith(options, "plain-1k", file("plain-1k.jsbundle"));
    const auto plain50m = appWith(options, "plain-50m", file("plain-50m.jsbundle"));
    const auto indexed10 = appWith(options, "indexed-10", file("indexed-10.jsbundle"));
    const auto indexed10k = appWith(options, "indexed-10000", file("indexed-10000.jsbundle"));

    const std::string start = "process start", root = "root component started";
    // Only L1 carries a memory allowance, so only L1 is followed by the L5 memory row; L3 sets the
    // application against itself, with the 10-module indexed bundle as the floor.
    return {
        {"L1", "exec -> window key and visible (shipped bundle), over exec -> context created",
         Side{"app-shipped", shipped, start, "window key and visible", root, true},
         Side{"floor_context", floorContext, start, "context created", "context created", true},
         1.3, 16.0},
        {"L2", "exec -> root component started, 5 MB plain bundle, over floor_eval on it",
         Side{"app-plain-5m", plain5m, start, root, root},
         Side{"floor_eval-5m", floorEval(file("plain-5m.jsbundle")), start, root, root}, 1.1,
         std::nullopt},
        {"L3", "exec -> root component started, indexed 10,000 modules over 10 modules",
         Side{"app-indexed-10000", indexed10k, start, root, root},
         Side{"app-indexed-10", indexed10, start, root, root}, 1.1, std::nullopt},
        {"L4", "launch delivered -> launch returned (main thread), 50 MB over 1 KB bundle",
         Side{"app-plain-50m", plain50m, "launch delivered", "launch returned", "launch returned"},
         Side{"app-plain-1k", plain1k, "launch delivered", "launch returned", "launch returned"},
         1.1, std::nullopt},
    };
}

Options parse(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the next argument as the value by advancing i, so the loop then skips it.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        // Every flag that takes a value reads it through value(); --runs goes through std::stoi,
        // which throws on text that is not a number, and main reports that like any other error.
        if (arg == "--app")
            options.app = value();
        else if (arg == "--floor-context")
            options.floorContext = value();
        else if (arg == "--floor-eval")
            options.floorEval = value();
        else if (arg == "--work")
            options.work = value();
        else if (arg == "--runs")
            options.runs = std::stoi(value());
        else if (arg == "--smoke")
            options.smoke = true;
        else if (arg == "--detail")
            options.detail = true;
        else
            throw std::runtime_error("unknown argument " + arg);
    }
    if (options.app.empty() || options.floorContext.empty() || options.floorEval.empty() ||
        options.work.empty() || options.runs < 1)
        throw std::runtime_error("usage: launch_bench --app <Quorvale.app> --floor-context <exe> "
                                 "--floor-eval <exe> --work <folder> [--runs N] [--smoke] "
                                 "[--detail]");
    if (options.smoke)
        options.runs = 1;
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = parse(argc, argv);
        // The spawn opens each log file in this folder with O_CREAT, which creates files but not
        // folders.
        fs::create_directories(options.work / "runs");
        const std::vector<Comparison> all = comparisons(options);

        std::printf("%-4s %-78s %4s %10s %10s %8s %8s %s\n", "", "measure", "runs", "subject",
                    "floor", "ratio", "target", "met");
        for (const Comparison& c : all) {
            Samples subject, floor;
            // One run of each side first, left out, so neither meets a cold cache.
            if (!options.smoke) {
                Samples discarded;
                runSide(c.subject, options, discarded);
                runSide(c.floor, options, discarded);
            }
            // Alternating, so a slow spell of the machine touches both sides alike.
            for (int run = 0; run < options.runs; ++run) {
                runSide(c.subject, options, subject);
                runSide(c.floor, options, floor);
            }
            const double s = median(subject.milliseconds), f = median(floor.milliseconds);
            // For example, medians of 13.0 ms and 10.0 ms give 1.300x, which meets a 1.3 target
            // because equality passes.
            const double ratio = s / f;
            std::printf("%-4s %-78s %4d %8.2fms %8.2fms %7.3fx %7.2fx %s\n", c.id.c_str(),
                        c.title.c_str(), options.runs, s, f, ratio, c.targetRatio,
                        ratio <= c.targetRatio ? "yes" : "NO");
            if (c.memoryAllowanceMiB) {
                // Memory uses medians of the same runs; the allowance is an absolute excess in
                // MiB, not a ratio.
                const double sm = median(subject.peakMiB), fm = median(floor.peakMiB);
                const double over = sm - fm;
                std::printf("%-4s %-78s %4d %8.1fMB %8.1fMB %+6.1fMB %+6.0fMB %s\n", "L5",
                            "peak resident memory (VmHWM) at idle after start-up, over "
                            "floor_context",
                            options.runs, sm, fm, over, *c.memoryAllowanceMiB,
                            over <= *c.memoryAllowanceMiB ? "yes" : "NO");
            }
            if (options.detail) {
                printDetail(c.subject, subject);
                printDetail(c.floor, floor);
            }
            // Flushed after each row, so a long benchmark shows each result as soon as it is
            // known.
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& e) {
        // Any failure, from a bad argument to a run that ended early, stops the whole benchmark
        // with status 1.
        std::fprintf(stderr, "launch_bench: %s\n", e.what());
        return 1;
    }
}
