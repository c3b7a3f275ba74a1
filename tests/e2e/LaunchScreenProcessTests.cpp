// The launch screen as the running application shows and removes it.

#include "AppProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = 20s;

// The time of day, in microseconds, of the first log line that contains `text`.
std::optional<long long> loggedAt(const std::string& output, const std::string& text) {
    size_t at = output.find(text);
    if (at == std::string::npos)
        return std::nullopt;
    // Back up to the start of the line that holds the match. A match on the first line has no
    // newline before it, so that line starts at 0.
    size_t lineStart = output.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    // "I20261217 04:36:36.445663 ..."
    int h = 0, m = 0, s = 0, us = 0;
    // Skip the one-letter level, eight date digits and a space to reach the clock. For example,
    // 04:36:36.445663 becomes ((4*60+36)*60+36)*1000000+445663 = 16596445663.
    if (std::sscanf(output.c_str() + lineStart + 10, "%d:%d:%d.%d", &h, &m, &s, &us) != 4)
        return std::nullopt;
    return ((h * 60LL + m) * 60 + s) * 1000000LL + us;
}

TEST(LaunchScreenProcess, ShownAtLaunchThenRemovedAtTheScriptsRequestNotBeforeItsClock) {
    AppProcess app;
    app.start();
    ASSERT_TRUE(app.waitForOutput("launch screen visible after hiding: false", kLimit))
        << app.output();
    const auto& out = app.output();
    EXPECT_NE(out.find("launch screen visible before hiding: true"), std::string::npos) << out;
    auto shown = loggedAt(out, "launch screen: showing \"BootSplash\"");
    auto removed = loggedAt(out, "launch screen: removed after fading");
    ASSERT_TRUE(shown && removed) << out;
    const long long day = 24LL * 3600 * 1000000;
    // Adding a day before the remainder keeps the gap right across midnight. Shown at 86399900000
    // and removed at 300000 gives 400000 µs, which passes the 350000 µs (350 ms) floor.
    EXPECT_GE((*removed - *shown + day) % day, 350000) << "removed before its clock ran out:\n"
                                                       << out;
    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(kLimit), 0) << out;
}

TEST(LaunchScreenProcess, RemovedOnTheFailureReportBeforeTheApplicationEnds) {
    AppProcess app;
    // Without the script the load fails, so this run takes the failure path.
    std::filesystem::remove(app.bundle() / "main.jsbundle");
    app.start();
    EXPECT_EQ(app.waitForExit(kLimit), 1) << app.output();
    const auto& out = app.output();
    size_t removed = out.find("launch screen: removed");
    size_t error = out.find("could not load the script");
    ASSERT_NE(removed, std::string::npos) << out;
    ASSERT_NE(error, std::string::npos) << out;
    // Positions in the output stand for order in time: the removal must print before the error.
    EXPECT_LT(removed, error) << out;
    EXPECT_LT(out.find("launch screen: showing"), removed);
}

} // namespace
