#include "HostTestSupport.h"

namespace {

struct FailureCase {
    const char* name;
    // Bytes of main.jsbundle; none leaves the location unanswered.
    std::optional<std::string> script;
    // What the ERROR line must say besides the file.
    const char* reason;
    // Whether the host reports that the script failed to load (as opposed to a start failure).
    bool loadFailure = true;
    bool directory = false;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

std::string le32(std::uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

class HostFailure : public HostFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HostFailure, LaunchSucceedsThenTheHostReportsLogsAndEndsWithStatusOne) {
    const auto& c = GetParam();
    auto delegate = std::make_shared<RecordingAppDelegate>();
    std::string path = (folder_ / "main.jsbundle").string();
    if (c.directory)
        std::filesystem::create_directories(path);
    if (c.script)
        write("main.jsbundle", *c.script);
    if (c.script || c.directory)
        delegate->location = NSURL::fileURLWithPath(path);
    delegate->setModuleName(NSString::stringWithString("quorvale"));

    EXPECT_TRUE(launch(delegate)) << "failures never interrupt the launch";
    ASSERT_TRUE(runUntil([&] { return application_->isTerminating(); }));
    EXPECT_EQ(application_->terminationStatus(), 1);
    EXPECT_FALSE(failureSeenDuringLaunch_) << "reported only after the launch was answered";
    const auto& reason = delegate->bridgeSeen->failureReason();
    if (c.script || c.directory) {
        EXPECT_NE(reason.find(path), std::string::npos) << reason;
    }
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    const char* expected =
        c.loadFailure ? HostJavaScriptDidFailToLoadNotification : HostJavaScriptDidLoadNotification;
    EXPECT_EQ(notifications_, std::vector<std::string>{expected});
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "sourceURLForBridge"), 1)
        << "no second attempt";
}

const std::string kRoot = "host.registerRoot('quorvale', function () {});";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFailure,
    ::testing::Values(
        FailureCase{"noLocation", std::nullopt, "gave no location"},
        FailureCase{"directory", std::nullopt, "directory", true, true},
        FailureCase{"empty", std::string(), "shorter than the 12 bytes"},
        FailureCase{"elevenBytes", std::string("01234567890"), "shorter than the 12 bytes"},
        FailureCase{"tableOutsideFile", le32(0xFB0BD1E5) + le32(1) + le32(0) + le32(0) + le32(100),
                    "module 0"},
        FailureCase{"hugeModuleCount", le32(0xFB0BD1E5) + le32(0xFFFFFFFF) + le32(0), "module"},
        FailureCase{"syntaxError", std::string("host.registerRoot('quorvale', function ( {"),
                    "SyntaxError"},
        FailureCase{"topLevelThrow", std::string("\n\nthrow new TypeError('bad start');"),
                    ":3: TypeError: bad start"},
        FailureCase{"noRoot", std::string("host.registerRoot('somethingElse', function(){});"),
                    "\"quorvale\"", false},
        FailureCase{"startThrows",
                    std::string("host.registerRoot('quorvale', function () {\n throw new "
                                "Error('start failed'); });"),
                    "Error: start failed", false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
