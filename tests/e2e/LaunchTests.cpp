// The built application, run as a process.

#include "AppProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = 20s;

TEST(Application, RunsTheShippedBundleAsQuorvaleUntilTerminated) {
    AppProcess app;
    app.start();
    // The root is started with concurrentRoot set to false, and the exact JSON text is checked,
    // not just the key.
    ASSERT_TRUE(app.waitForOutput(R"(with initial properties {"concurrentRoot":false})", kLimit))
        << app.output();
    EXPECT_NE(app.output().find(R"(started "quorvale")"), std::string::npos) << app.output();
    // An error line begins with E right after a newline; none may appear in the 200 ms after the
    // properties line.
    EXPECT_FALSE(app.waitForOutput("\nE", 200ms)) << "no error while running:\n" << app.output();
    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(kLimit), 0) << app.output();
}

TEST(Application, SigintEndsItCleanlyToo) {
    AppProcess app;
    app.start();
    ASSERT_TRUE(app.waitForOutput("initial properties", kLimit)) << app.output();
    app.signal(SIGINT);
    EXPECT_EQ(app.waitForExit(kLimit), 0) << app.output();
}

TEST(Application, WithoutItsBundleItEndsWithStatusOneAndOneClearErrorLine) {
    AppProcess app;
    // Deleting the shipped script forces the load failure that must end the process with status 1.
    std::filesystem::remove(app.bundle() / "main.jsbundle");
    app.start();
    EXPECT_EQ(app.waitForExit(kLimit), 1) << app.output();
    auto errors = app.linesStartingWith("E");
    ASSERT_EQ(errors.size(), 1u) << app.output();
    EXPECT_NE(errors[0].find("could not load the script"), std::string::npos) << errors[0];
    // The one error line must name the bundle's folder, so the missing file can be found.
    EXPECT_NE(errors[0].find(app.bundle().string()), std::string::npos) << errors[0];
}

} // namespace
