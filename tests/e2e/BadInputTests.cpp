// The built application given bad input: each case ends the process by itself with status 1,
// within a bounded time, not by a signal, with exactly one line that names the file at fault and
// what is wrong with it, and no sanitizer report.

#include "AppProcess.h"
#include "BundleBytes.h"
#include "SanitizerReports.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto kLimit = 30s;
constexpr const char* kUncaught = "Terminating app due to uncaught exception: ";

// Who reports the fault: the host, through one glog ERROR line, or the platform's application
// loop, which does not log through glog and writes one line for an uncaught exception.
enum class Reporter { host, applicationLoop };

struct BadInput {
    const char* name;
    // Spoils the copied application folder.
    std::function<void(const fs::path& app)> spoil;
    // The file the line must name, inside the application folder; empty names the folder.
    const char* file;
    // What the line must say is wrong.
    const char* reason;
    Reporter reporter = Reporter::host;
    // The fault is a file this process may not read, which root may read all the same.
    bool reliesOnPermissions = false;

    friend void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }
};

void writeScript(const fs::path& app, const std::string& bytes) {
    e2e::writeFile(app / "main.jsbundle", bytes);
}

std::function<void(const fs::path&)> script(std::string bytes) {
    return [bytes](const fs::path& app) { writeScript(app, bytes); };
}

std::function<void(const fs::path&)> storyboard(std::string bytes) {
    return [bytes](const fs::path& app) { e2e::writeFile(app / "BootSplash.storyboard", bytes); };
}

const char* const kStoryboardWithoutInitialController = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="storyboard" version="3.0">
    <scenes>
        <scene sceneID="s1">
            <objects>
                <viewController id="vc1" sceneMemberID="viewController">
                    <view key="view" id="v1">
                        <rect key="frame" x="0.0" y="0.0" width="390" height="844"/>
                    </view>
                </viewController>
            </objects>
        </scene>
    </scenes>
</document>
)";

std::vector<BadInput> badInputs() {
    using e2e::indexedBundle;
    return {
        {"noBundle", [](const fs::path& app) { fs::remove(app / "main.jsbundle"); }, "",
         "gave no location"},
        {"emptyFile", script(""), "main.jsbundle",
         "it is 0 bytes long, shorter than the 12 bytes a script needs"},
        {"elevenBytes", script("var x = 1; "), "main.jsbundle",
         "it is 11 bytes long, shorter than the 12 bytes a script needs"},
        // Twelve bytes are enough for a plain script: this one runs and registers no root.
        {"twelveBytesOfPlainText", script("var x = 1;  "), "main.jsbundle",
         "no root registered under \"quorvale\""},
        {"hugeModuleCount", script(indexedBundle(0xFFFFFFFFu, 0, {}, "")), "main.jsbundle",
         "the module table of 4294967295 entries ends at byte 34359738372, past the end of the "
         "file (12 bytes)"},
        {"tableEntryPastTheEnd", script(indexedBundle(2, 1, {{0, 1}, {1, 5}}, "sAB")),
         "main.jsbundle", "module 1 (offset 1, length 5) lies outside the file"},
        {"offsetPlusLengthOverflows32Bits", script(indexedBundle(1, 1, {{4294967290u, 100}}, "s")),
         "main.jsbundle", "module 0 (offset 4294967290, length 100) lies outside the file"},
        {"startupLengthPastTheEnd", script(indexedBundle(0, 1000, {}, "short")), "main.jsbundle",
         "the startup code (offset 12, length 1000) lies outside the file (17 bytes)"},
        {"directory",
         [](const fs::path& app) {
             fs::remove(app / "main.jsbundle");
             fs::create_directory(app / "main.jsbundle");
         },
         "main.jsbundle", "it is a directory"},
        {"unreadable",
         [](const fs::path& app) { fs::permissions(app / "main.jsbundle", fs::perms::none); },
         "main.jsbundle", "cannot be opened: Permission denied", Reporter::host, true},
        {"invalidUtf8", script("var s = '\xC3\x28';\nhost.registerRoot('quorvale', f);"),
         "main.jsbundle", "invalid UTF-8 at byte 9 of the file"},
        // In a bundle the offset counts from the start of the file, not of the startup code.
        {"invalidUtf8InBundleStartup", script(indexedBundle(0, 4, {}, "'\xFF';")), "main.jsbundle",
         "invalid UTF-8 at byte 13 of the file"},
        {"syntaxError", script("host.registerRoot('quorvale', function ( {"), "main.jsbundle",
         ":1: SyntaxError"},
        {"topLevelThrow", script("\n\nthrow new TypeError('bad start');"), "main.jsbundle",
         ":3: TypeError: bad start"},
        {"noRootUnderQuorvale", script("host.registerRoot('somethingElse', function () {});"),
         "main.jsbundle", "no root registered under \"quorvale\""},
        {"startThrows",
         script("host.registerRoot('quorvale', function () {\n  throw new Error('start failed');"
                "\n});"),
         "main.jsbundle", ":2: Error: start failed"},
        {"missingStoryboard",
         [](const fs::path& app) { fs::remove(app / "BootSplash.storyboard"); },
         "BootSplash.storyboard", "no such file in the bundle", Reporter::applicationLoop},
        {"malformedStoryboard", storyboard("<document><scenes>\n"), "BootSplash.storyboard",
         "malformed XML", Reporter::applicationLoop},
        {"storyboardWithoutInitialViewController", storyboard(kStoryboardWithoutInitialController),
         "BootSplash.storyboard", "no initialViewController attribute", Reporter::applicationLoop},
    };
}

// True when this process may read a file whatever its permission bits say (root, say).
bool permissionsDoNotBite(const fs::path& unreadable) {
    const int fd = ::open(unreadable.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::vector<std::string> linesContaining(const std::string& output, const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        std::string line = output.substr(start, end - start);
        if (line.find(text) != std::string::npos)
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {
protected:
    AppProcess app_;
};

TEST_P(BadInputTest, EndsWithStatusOneAndOneLineNamingTheFileAndTheFault) {
    const BadInput& c = GetParam();
    c.spoil(app_.bundle());
    const fs::path file = *c.file ? app_.bundle() / c.file : app_.bundle();
    if (c.reliesOnPermissions && permissionsDoNotBite(file))
        GTEST_SKIP() << "this process reads " << file
                     << " despite mode 000 (it runs as root or with CAP_DAC_OVERRIDE)";

    app_.start();
    const std::optional<int> status = app_.waitForExit(kLimit);
    const std::string& output = app_.output();
    ASSERT_FALSE(app_.endedBySignal()) << output;
    ASSERT_EQ(status, 1) << "ended by itself with status 1 within " << kLimit.count() << " s\n"
                         << output;
    EXPECT_EQ(e2e::firstSanitizerReport(output), "") << output;

    const std::vector<std::string> errors = app_.linesStartingWith("E");
    const std::vector<std::string> uncaught = linesContaining(output, kUncaught);
    const std::vector<std::string>& reported = c.reporter == Reporter::host ? errors : uncaught;
    EXPECT_EQ(errors.size() + uncaught.size(), 1u) << "one line reports the fault\n" << output;
    ASSERT_EQ(reported.size(), 1u) << output;
    EXPECT_NE(reported[0].find(file.string()), std::string::npos)
        << "names " << file << ": " << reported[0];
    EXPECT_NE(reported[0].find(c.reason), std::string::npos)
        << "says \"" << c.reason << "\": " << reported[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(badInputs()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
