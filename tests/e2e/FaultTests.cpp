// The built application under faults: a termination signal in the middle of its work, a script
// that never returns, and a burst of requests. It never hangs, never crashes, and ends the way
// it promises: status 0 after SIGTERM, status 1 with one ERROR line after a failure.

#include "AppProcess.h"
#include "BundleBytes.h"
#include "SanitizerReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto kLimit = 30s;
// SIGTERM must end the application this soon, whatever it is busy with.
constexpr auto kPromptly = 10s;

// Counts the lines of `output` that contain `text`.
std::size_t countLines(const std::string& output, const std::string& text) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        if (output.substr(start, end - start).find(text) != std::string::npos)
            ++count;
        start = end + 1;
    }
    return count;
}

// A plain script of about `size` bytes, nearly all one comment line: long to read and decode,
// and written in pieces so the test never holds it whole.
void writeLargeScript(const fs::path& path, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string chunk(1 << 20, 'x');
    out << "// ";
    for (std::size_t written = 0; written < size; written += chunk.size())
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out << "\nhost.registerRoot('quorvale', function () { console.log('large script started'); "
           "});\n";
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

class FaultTest : public ::testing::Test {
protected:
    void writeScript(const std::string& code) {
        e2e::writeFile(app_.bundle() / "main.jsbundle", code);
    }

    // Sends SIGTERM and expects the application to end with status 0, promptly and cleanly.
    void terminateAndExpectACleanEnd() {
        app_.signal(SIGTERM);
        const std::optional<int> status = app_.waitForExit(kPromptly);
        EXPECT_FALSE(app_.endedBySignal()) << app_.output();
        EXPECT_EQ(status, 0) << "ended by itself with status 0 within " << kPromptly.count()
                             << " s of SIGTERM\n"
                             << app_.output();
        expectNoErrorAndNoSanitizerReport();
    }

    void expectNoErrorAndNoSanitizerReport() {
        EXPECT_EQ(app_.linesStartingWith("E"), std::vector<std::string>{}) << app_.output();
        EXPECT_EQ(e2e::firstSanitizerReport(app_.output()), "") << app_.output();
    }

    AppProcess app_;
};

// SIGTERM at a moment that a line of output marks.
struct TerminationCase {
    const char* name;
    // Replaces the shipped script, or keeps it when empty.
    std::function<void(const fs::path& script)> prepare;
    // SIGTERM follows as soon as this appears.
    const char* cue;
    // What must not have happened by then: the proof that the signal came in time.
    const char* notYet = nullptr;

    friend void PrintTo(const TerminationCase& c, std::ostream* out) { *out << c.name; }
};

class TerminationTest : public FaultTest, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationTest, SigtermEndsTheApplicationWithStatusZeroPromptly) {
    const TerminationCase& c = GetParam();
    if (c.prepare)
        c.prepare(app_.bundle() / "main.jsbundle");
    app_.start();
    ASSERT_TRUE(app_.waitForOutput(c.cue, kLimit)) << app_.output();
    terminateAndExpectACleanEnd();
    if (c.notYet) {
        EXPECT_EQ(app_.output().find(c.notYet), std::string::npos) << "SIGTERM came before this\n"
                                                                   << app_.output();
    }
}

std::vector<TerminationCase> terminationCases() {
    auto script = [](std::string code) {
        return [code](const fs::path& path) { e2e::writeFile(path, code); };
    };
    return {
        // The keeper shows the launch screen right after the host has handed the file to its
        // reader thread; 64 MiB take the host more than a second to read, decode and run.
        {"whileTheBundleIsRead",
         [](const fs::path& path) { writeLargeScript(path, std::size_t{64} << 20); },
         "launch screen: showing", "large script started"},
        // The shipped script asks for a fading hide right after this line.
        {"whileTheLaunchScreenIsAskedToFade", nullptr, "launch screen visible before hiding: true"},
        {"whileJavaScriptLoopsForever",
         script("host.registerRoot('quorvale', function () {\n"
                "  console.log('spinning');\n"
                "  for (;;) {}\n"
                "});\n"),
         "spinning"},
    };
}

INSTANTIATE_TEST_SUITE_P(Moments, TerminationTest, ::testing::ValuesIn(terminationCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// The hide request goes to the main thread before the script starts its endless loop; the
// keeper's clock runs out there and the launch screen goes, while the script still spins.
TEST_F(FaultTest, AnEndlessLoopInTheScriptDoesNotHoldTheLaunchScreen) {
    writeScript("host.modules.LaunchScreen.hide();\n"
                "console.log('spinning');\n"
                "for (;;) {}\n");
    app_.start();
    ASSERT_TRUE(app_.waitForOutput("spinning", kLimit)) << app_.output();
    EXPECT_TRUE(app_.waitForOutput("launch screen: removed", kLimit)) << app_.output();
    terminateAndExpectACleanEnd();
}

// The script queues an endless loop and then fails: the failure reaches the main thread, which
// removes the launch screen and ends the application, whatever the script's thread is doing.
TEST_F(FaultTest, AFailureWhileTheScriptLoopsForeverStillRemovesTheLaunchScreenAndEnds) {
    writeScript("setTimeout(function () { console.log('spinning'); for (;;) {} }, 0);\n"
                "throw new Error('failed after queuing an endless loop');\n");
    app_.start();
    const std::optional<int> status = app_.waitForExit(kLimit);
    EXPECT_FALSE(app_.endedBySignal()) << app_.output();
    ASSERT_EQ(status, 1) << app_.output();
    EXPECT_EQ(e2e::firstSanitizerReport(app_.output()), "") << app_.output();
    const auto errors = app_.linesStartingWith("E");
    ASSERT_EQ(errors.size(), 1u) << app_.output();
    EXPECT_NE(errors[0].find((app_.bundle() / "main.jsbundle").string() +
                             ":2: Error: failed after queuing an endless loop"),
              std::string::npos)
        << errors[0];
    const std::size_t removed = app_.output().find("launch screen: removed");
    ASSERT_NE(removed, std::string::npos) << app_.output();
    EXPECT_LT(removed, app_.output().find(errors[0])) << "removed before the end";
}

// A thousand hide requests in one burst wait for the one removal and are all answered true.
TEST_F(FaultTest, AThousandHideRequestsAreAllAnsweredTrueOnceTogether) {
    writeScript(R"JS(
host.registerRoot('quorvale', function () {
  var screen = host.modules.LaunchScreen;
  var requests = [];
  for (var i = 0; i < 1000; i++) requests.push(screen.hide());
  Promise.all(requests).then(function (answers) {
    var allTrue = answers.every(function (answer) { return answer === true; });
    console.log('hide answers: ' + answers.length + ', all true: ' + allTrue);
    return screen.isVisible();
  }).then(function (visible) {
    console.log('visible after the answers: ' + visible);
  });
});
)JS");
    app_.start();
    ASSERT_TRUE(app_.waitForOutput("visible after the answers: false", kLimit)) << app_.output();
    terminateAndExpectACleanEnd();
    const std::string& output = app_.output();
    EXPECT_EQ(countLines(output, "hide answers: 1000, all true: true"), 1u) << output;
    EXPECT_EQ(countLines(output, "hide answers:"), 1u) << output;
    EXPECT_EQ(countLines(output, "launch screen: removed"), 1u) << "one removal for all\n"
                                                                << output;
    EXPECT_LT(output.find("launch screen: removed"), output.find("hide answers:"))
        << "no answer before the launch screen is gone";
}

} // namespace
