/*
 * Drives a JSRuntime on the fixture's JavaScript thread and checks what scripts see and report:
 * roots started by runApplication, errors that name the file and line, modules loaded from an
 * indexed bundle, console output by log level, timers, and teardown. Most tests write their script
 * to a file through evaluate, so lastPath_ holds the path that errors must begin with. Output is
 * captured by the fixture's LogCapture and awaited on the main loop with waitForLog, because the
 * runtime's callbacks run on the JavaScript thread.
 */
#include "ScriptTestSupport.h"

#include <Host/JSRuntime.h>
#include <Host/ScriptFile.h>

#include <Foundation/NSException.h>

namespace {

using scripttest::makeBundle;

using namespace std::chrono_literals;

class JSRuntimeTest : public scripttest::JSThreadTest {
protected:
    // Keeps the captured messages of one severity in the order they were logged, so console levels
    // can be checked apart.
    std::vector<std::string> messagesAt(google::LogSeverity severity) const {
        std::vector<std::string> out;
        for (const auto& line : log_.lines())
            if (line.severity == severity)
                out.push_back(line.message);
        return out;
    }
};

// Only the root registered under the requested name may start; the expected JSON shows the whole
// parameters dictionary reaching it, keys in sorted order and the nested array's true, null and
// 2.5 intact.
TEST_F(JSRuntimeTest, RunApplicationPassesRootTagAndInitialPropsToTheRegisteredStart) {
    ASSERT_EQ(evaluate(R"(
        host.registerRoot("other", () => console.log("wrong root"));
        host.registerRoot("quorvale", (p) => console.log("started", JSON.stringify(p)));
    )"),
              std::nullopt);
    const auto props = NSDictionary::dictionaryWithEntries(
        {{"user", "ada"}, {"flags", NSArray::arrayWithItems({true, nullptr, 2.5})}});
    const auto parameters =
        NSDictionary::dictionaryWithEntries({{"rootTag", 11}, {"initialProps", props}});
    ASSERT_EQ(runApplication("quorvale", parameters), std::nullopt);
    EXPECT_TRUE(waitForLog(
        R"(started {"initialProps":{"flags":[true,null,2.5],"user":"ada"},"rootTag":11})"));
    // The root registered under the other name must never have been started.
    EXPECT_FALSE(log_.contains("wrong root"));
}

// One row of the table below: a script, an optional root to run after it, and the error text
// expected after the script's path.
struct FailureCase {
    const char* name;
    std::string code;
    // Run this root after evaluating (empty: the evaluation itself must fail).
    std::string root;
    // What follows "<path>" in the error.
    std::string expected;
    // True when `expected` is only the start of the error (engine wording follows).
    bool prefixOnly = false;

    // Lets gtest print a row by its name instead of dumping its bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class JSRuntimeFailureTest : public scripttest::JSThreadTest,
                             public testing::WithParamInterface<FailureCase> {};

// Either the evaluation fails, or, when a root is named, the evaluation must succeed and the error
// comes from runApplication with an empty parameters dictionary.
TEST_P(JSRuntimeFailureTest, ErrorNamesTheFileTheLineAndTheError) {
    const FailureCase& c = GetParam();
    std::optional<std::string> error = evaluate(c.code);
    if (!c.root.empty()) {
        ASSERT_EQ(error, std::nullopt);
        error = runApplication(c.root, NSDictionary::dictionary());
    }
    ASSERT_TRUE(error.has_value());
    // Every error starts with the path the fixture wrote the script to.
    const std::string expected = lastPath_ + c.expected;
    // rfind from position 0 returns 0 only when `expected` is a prefix, so any engine wording
    // after it is ignored.
    if (c.prefixOnly)
        EXPECT_EQ(error->rfind(expected, 0), 0u) << *error;
    else
        EXPECT_EQ(*error, expected);
}

// The UTF-8 byte counts start from 0: in the first such row the bad lead byte follows the nine
// characters "var s = '" at offsets 0 to 8; in the second it follows the 13 bytes of the first
// line, its newline and a quote. A thrown string carries no line number, so its row expects only a
// colon after the path.
INSTANTIATE_TEST_SUITE_P(
    Table, JSRuntimeFailureTest,
    testing::Values(
        FailureCase{"topLevelThrow", "var a = 1;\n\nthrow new Error('boom');\n", "",
                    ":3: Error: boom"},
        FailureCase{"topLevelTypeError", "var x = 1;\nnull.f();", "", ":2: TypeError: ", true},
        FailureCase{"syntaxError", "var ok = 1;\nvar = ;\n", "", ":2: SyntaxError: ", true},
        FailureCase{"thrownString", "throw 'just a string';", "", ": Uncaught just a string"},
        FailureCase{"invalidUtf8", "var s = '\xC3\x28';", "",
                    ": invalid UTF-8 at byte 9 of the file"},
        FailureCase{"overlongUtf8", "var s = 'ok';\n'\xC0\xAF';", "",
                    ": invalid UTF-8 at byte 15 of the file"},
        FailureCase{"missingRoot", "host.registerRoot('other', () => {});", "quorvale",
                    ": no root registered under \"quorvale\""},
        FailureCase{"startThrows",
                    "host.registerRoot('quorvale', () => {\n  throw new RangeError('no');\n});",
                    "quorvale", ":2: RangeError: no"},
        FailureCase{
            "registerRootWithoutFunction", "host.registerRoot('quorvale', 42);", "",
            ":1: TypeError: host.registerRoot: the start of \"quorvale\" must be a function"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Module 0 is loaded twice but must run once; ids that are not non-negative integers (including
// the string "0" and 4294967296) get a TypeError, an empty entry and an id past the count get an
// Error naming the bundle, and a module's own throw reaches the caller with its line.
TEST_F(JSRuntimeTest, LoadModuleRunsEachModuleOnceAndRejectsBadIds) {
    const std::string startup = R"(
        host.loadModule(0);
        host.loadModule(0);
        for (const id of [-1, 1.5, "0", null, 1, 3, 4294967296]) {
            try { host.loadModule(id); console.log("loaded", id); }
            catch (e) { console.log(e.name + ": " + e.message); }
        }
        try { host.loadModule(2); } catch (e) { console.log("module 2 threw:", e.message, e.line); }
        console.log("startup done");
    )";
    const std::string path =
        writeFile("main.jsbundle", makeBundle(startup, {"console.log('module 0 ran');", "",
                                                        "\nthrow new Error('from module 2');"}));
    // The bundle is read and evaluated directly, so lastPath_ is not set; the expected errors use
    // `path` instead.
    ASSERT_EQ(evaluateSource(ScriptFile::read(path)), std::nullopt);
    ASSERT_TRUE(waitForLog("startup done"));

    // The whole log must match in order, so module 0 running a second time would show up here.
    const std::vector<std::string> expected = {
        "module 0 ran",
        "TypeError: host.loadModule: the module id must be a non-negative integer, got -1",
        "TypeError: host.loadModule: the module id must be a non-negative integer, got 1.5",
        "TypeError: host.loadModule: the module id must be a non-negative integer, got 0",
        "TypeError: host.loadModule: the module id must be a non-negative integer, got null",
        "Error: " + path + ": module 1 is empty (length 0 means no module)",
        "Error: " + path + ": there is no module 3 (the bundle has 3 modules)",
        "TypeError: host.loadModule: the module id must be a non-negative integer, got "
        "4294967296",
        "module 2 threw: from module 2 2",
        "startup done",
    };
    EXPECT_EQ(log_.messages(), expected);
}

// A plain script has no module table, so loadModule throws an error naming the script; the catch
// keeps it from failing the evaluation.
TEST_F(JSRuntimeTest, LoadModuleInAPlainScriptThrowsAClearError) {
    ASSERT_EQ(evaluate("try { host.loadModule(0); } catch (e) { console.log(e.message); }"),
              std::nullopt);
    EXPECT_TRUE(waitForLog("host.loadModule(0): " + lastPath_ +
                           " is a plain script, not an indexed bundle"));
}

TEST_F(JSRuntimeTest, ScriptTextIsTakenWholeWhetherPlainAsciiOrNot) {
    // Plain ASCII, then a two-byte character, then a NUL byte inside a string and a comment:
    // each must reach the engine whole and unchanged.
    ASSERT_EQ(evaluate("console.log('ascii', 'abc'.length);"), std::nullopt);
    // The two-byte character counts as one, so the length is 4.
    ASSERT_EQ(evaluate("console.log('caf\xC3\xA9', 'caf\xC3\xA9'.length);"), std::nullopt);
    const char withNul[] = "console.log('nul', '\0'.length); // \0 after\n";
    // sizeof counts the terminating NUL, so subtracting one keeps exactly the two embedded NULs; a
    // script cut at the first NUL would never log "nul 1".
    ASSERT_EQ(evaluate(std::string(withNul, sizeof withNul - 1)), std::nullopt);
    ASSERT_TRUE(waitForLog("nul 1"));
    EXPECT_EQ(messagesAt(google::GLOG_INFO),
              (std::vector<std::string>{"ascii 3", "caf\xC3\xA9 4", "nul 1"}));
}

// Arguments become strings the way JavaScript converts them, an object as [object Object] and an
// array as its items joined by commas; log and info go to INFO, warn to WARNING and error to
// ERROR, and a bound console.log still works.
TEST_F(JSRuntimeTest, ConsoleWritesEachLevelWithArgumentsJoinedBySpaces) {
    ASSERT_EQ(evaluate(R"(
        console.log("log", 1, {a: 1}, null, undefined, [1, 2]);
        console.info("info", true);
        console.warn("warn", 2.5);
        console.error("error", "\ud800 lone");
        const log = console.log.bind(console);
        log("bound");
    )"),
              std::nullopt);
    ASSERT_TRUE(waitForLog("bound"));
    EXPECT_EQ(messagesAt(google::GLOG_INFO),
              (std::vector<std::string>{"log 1 [object Object] null undefined 1,2", "info true",
                                        "bound"}));
    EXPECT_EQ(messagesAt(google::GLOG_WARNING), std::vector<std::string>{"warn 2.5"});
    // The lone surrogate does not reach the log unchanged; it arrives as the three-byte sequence
    // shown.
    EXPECT_EQ(messagesAt(google::GLOG_ERROR), std::vector<std::string>{"error \xEF\xBF\xBD lone"});
}

// Expected order by deadline: "a" at 0 ms, the throwing timer at 20, "b" at 60, which clears the
// 100 ms timer, then "c" at 140; clearing a timer twice or passing a string to clearTimeout must
// be ignored, because the evaluation succeeds.
TEST_F(JSRuntimeTest, TimersFireInDeadlineOrderWithTheirArgumentsAndClearedOnesNever) {
    ASSERT_EQ(evaluate(R"(
        setTimeout(() => console.log("c"), 140);
        setTimeout((x, y) => console.log("a", x, y), 0, "one", 2);
        const never = setTimeout(() => console.log("never"), 5);
        clearTimeout(never);
        clearTimeout(never);
        clearTimeout("nonsense");
        setTimeout(() => {
            console.log("b");
            clearTimeout(later);
        }, 60);
        const later = setTimeout(() => console.log("cleared from a callback"), 100);
        setTimeout(() => {
            null.boom();
        }, 20);
    )",
                       "timers.js"),
              std::nullopt);
    // "c" is due last, so every other timer has fired or been cleared by then.
    ASSERT_TRUE(waitForLog("c"));
    const std::vector<std::string> messages = log_.messages();
    ASSERT_EQ(messages.size(), 4u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0], "a one 2");
    EXPECT_EQ(messages[1].rfind(lastPath_ + ":14: TypeError: ", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "b");
    EXPECT_EQ(messages[3], "c");
    // That exception is the only line logged at ERROR.
    EXPECT_EQ(messagesAt(google::GLOG_ERROR).size(), 1u);
}

TEST_F(JSRuntimeTest, SetTimeoutWithoutAFunctionThrowsATypeError) {
    const std::optional<std::string> error = evaluate("setTimeout('code as a string', 0);");
    EXPECT_EQ(error,
              lastPath_ + ":1: TypeError: setTimeout: the first argument must be a function");
}

TEST_F(JSRuntimeTest, DestroyingTheRuntimeDropsPendingTimers) {
    ASSERT_EQ(evaluate("setTimeout(() => console.log('too late'), 30);"), std::nullopt);
    destroyRuntime();
    // The loop is served for twice the timer's 30 ms delay after the runtime is gone, so a timer
    // that survived would have fired.
    serveJSThreadFor(60ms);
    EXPECT_FALSE(log_.contains("too late"));
}

TEST_F(JSRuntimeTest, MadeOffItsThreadTheRuntimeRefusesToStart) {
    // Built on the test thread instead of on the JavaScript thread's loop, the constructor throws.
    EXPECT_THROW(JSRuntime(jsThread_->runLoop(), {}), NSException);
}

} // namespace
