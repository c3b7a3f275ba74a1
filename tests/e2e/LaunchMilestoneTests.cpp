// The application's launch milestones, asked for through QUORVALE_MILESTONES.

#include "AppProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace std::chrono_literals;

namespace {

// Each wait gets a generous bound, so a slow machine does not fail a launch that only takes
// longer.
constexpr auto kLimit = 20s;

// The first time of each milestone in `file`, in microseconds.
std::map<std::string, long long> readMilestones(const std::filesystem::path& file) {
    std::map<std::string, long long> times;
    std::ifstream in(file);
    std::string line;
    // Each line reads milestone, tab, name, tab, microseconds. A line with fewer than two tabs or
    // another first field is skipped, while a non-numeric last field makes stoll throw.
    while (std::getline(in, line)) {
        const auto first = line.find('\t');
        const auto last = line.rfind('\t');
        // try_emplace keeps the first time of a repeated name, so a later line with the same name
        // cannot move it.
        if (line.substr(0, first) == "milestone" && first != last)
            times.try_emplace(line.substr(first + 1, last - first - 1),
                              std::stoll(line.substr(last + 1)));
    }
    return times;
}

TEST(LaunchMilestones, AreWrittenToTheNamedFileInTheOrderTheLaunchMakesThem) {
    AppProcess app;
    const auto file = app.bundle().parent_path() / "milestones.txt";
    app.setEnvironment("QUORVALE_MILESTONES", file.string());
    app.start();
    // The launch screen's removal ends the second chain, so by then every checked milestone should
    // be written.
    ASSERT_TRUE(app.waitForOutput("launch screen: removed", kLimit)) << app.output();
    app.signal(SIGTERM);
    ASSERT_EQ(app.waitForExit(kLimit), 0) << app.output();

    const auto times = readMilestones(file);
    // Each chain is ordered by cause; the two chains meet only at the bridge's set-up.
    const std::vector<std::vector<std::string>> chains = {
        {"process start", "UIApplicationMain entered", "launch delivered",
         "bridge asked for the location", "root view created", "window key and visible",
         "launch returned"},
        {"bridge asked for the location", "script read", "script run", "root component started",
         "launch screen removed"},
        {"bridge asked for the location", "JavaScript runtime created", "script run"},
    };
    // Only adjacent pairs are compared, and ties are allowed, so equal microsecond readings pass.
    // The first missing name stops the test.
    for (const auto& chain : chains) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            ASSERT_TRUE(times.contains(chain[i])) << chain[i] << " is missing";
            if (i > 0) {
                EXPECT_LE(times.at(chain[i - 1]), times.at(chain[i]))
                    << chain[i - 1] << " came after " << chain[i];
            }
        }
    }
    // All times count from process start, which the file itself records as zero.
    EXPECT_EQ(times.at("process start"), 0);
    // Milestones do not go to the log when a file is named.
    EXPECT_EQ(app.output().find("milestone\t"), std::string::npos) << app.output();
}

TEST(LaunchMilestones, AreNotWrittenWhenNobodyAsks) {
    AppProcess app;
    app.start();
    // Waiting for the initial properties line lets the launch run past the bridge's set-up, so any
    // milestone it made would already be in the output.
    ASSERT_TRUE(app.waitForOutput("initial properties", kLimit)) << app.output();
    app.signal(SIGTERM);
    ASSERT_EQ(app.waitForExit(kLimit), 0) << app.output();
    EXPECT_EQ(app.output().find("milestone"), std::string::npos) << app.output();
}

} // namespace
