/*
 * Exposes a NativeModule to scripts through the runtime and checks the bridge between them:
 * constants appear on host.modules, each method call returns a promise, and the module's answers,
 * failures, exceptions and silence settle it. TestModule's queue is the main loop, which the test
 * serves while it waits, so invoke runs there while scripts run on the JavaScript thread. The
 * fixture makes the runtime with the module in SetUp and destroys it before dropping the module.
 */
#include "ScriptTestSupport.h"

#include <Host/NativeModule.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A module whose methods run on the queue it is given and answer in the ways a module may.
class TestModule final : public NativeModule {
public:
    explicit TestModule(RunLoop& queue) : queue_(queue) {}
    // Joins the threads that echo starts, so none of them outlives the module.
    ~TestModule() override {
        for (std::thread& thread : threads_)
            thread.join();
    }

    std::string moduleName() const override { return "Test"; }
    RunLoop& methodQueue() override { return queue_; }
    std::vector<std::string> methodNames() const override {
        return {"echo", "failWithCode", "throwing", "forget", "keep", "deep"};
    }
    std::shared_ptr<const NSDictionary> constantsToExport() override {
        return NSDictionary::dictionaryWithEntries(
            {{"answer", 42},
             {"name", "test"},
             {"nested",
              NSDictionary::dictionaryWithEntries({{"list", NSArray::arrayWithItems({1, "x"})}})}});
    }

    void invoke(const std::string& method, std::shared_ptr<const NSArray> arguments,
                Promise promise) override {
        // Counted before the method is chosen, so every call adds one, forget and keep included.
        ++calls;
        // callsOffQueue stays 0 only if the runtime calls invoke on the loop methodQueue()
        // returns.
        if (!queue_.isCurrent())
            ++callsOffQueue;
        if (method == "echo") {
            // Answered from a thread of its own; the second answer must be ignored.
            threads_.emplace_back([promise, arguments] {
                promise.resolve(Value(arguments));
                promise.reject("E_LATE", "a second answer");
            });
        } else if (method == "failWithCode") {
            promise.reject("E_TEST", "it failed: " + (*arguments)[0].stringValue());
        } else if (method == "throwing") {
            // The tests expect this to reach the script as a rejection with code E_EXCEPTION and
            // the exception's message.
            throw std::runtime_error("native trouble");
        } else if (method == "keep") {
            // A copy of the promise is kept unsettled so a test can settle it later, after the
            // runtime is gone.
            kept = std::make_unique<Promise>(promise);
        } else if (method == "deep") {
            Value value = "bottom";
            // 150 levels of arrays, past the 100-level limit the script sees reported, so this
            // answer cannot cross back.
            for (int i = 0; i < 150; ++i)
                value = NSArray::arrayWithItems({value});
            promise.resolve(value);
        }
        // "forget" lets its promise go unsettled.
    }

    std::atomic<int> calls{0};
    std::atomic<int> callsOffQueue{0};
    std::unique_ptr<Promise> kept; // set and used on the queue's thread

private:
    RunLoop& queue_;
    std::vector<std::thread> threads_;
};

class NativeModuleTest : public scripttest::JSThreadTest {
protected:
    void SetUp() override {
        JSThreadTest::SetUp();
        // Because the queue is the main loop, the module's methods run only while a test serves
        // that loop, as waitForLog does.
        module_ = std::make_shared<TestModule>(RunLoop::main());
        // The host reads the constants on the main thread, before the runtime is made.
        makeRuntime({{module_, module_->constantsToExport()}});
    }
    void TearDown() override {
        // The runtime goes first; releasing the module afterwards joins any thread echo started.
        destroyRuntime();
        module_.reset();
        JSThreadTest::TearDown();
    }
    std::shared_ptr<TestModule> module_;
};

// Four calls reach the module; echo's function and undefined arguments come back as null, and
// forget's promise, never settled by the module, rejects with E_UNSETTLED.
TEST_F(NativeModuleTest, MethodsRunOnTheModuleQueueAndSettleTheirPromisesInTheScript) {
    ASSERT_EQ(evaluate(R"(
        const T = host.modules.Test;
        console.log("constants", T.answer, T.name, JSON.stringify(T.nested));
        const p = T.echo(1, "two", {three: [true, null]}, () => 1, undefined);
        console.log("returns a promise", p instanceof Promise);
        p.then(v => console.log("echo", JSON.stringify(v)));
        T.failWithCode("x").catch(e => console.log("failed", e.code, e.message, e instanceof Error));
        T.throwing().catch(e => console.log("threw", e.code, e.message));
        T.forget().catch(e => console.log("forgot", e.code));
    )"),
              std::nullopt);
    ASSERT_TRUE(waitForLog("forgot E_UNSETTLED"));
    ASSERT_TRUE(waitForLog(R"(echo [1,"two",{"three":[true,null]},null,null])"));
    EXPECT_TRUE(waitForLog("failed E_TEST it failed: x true"));
    EXPECT_TRUE(waitForLog("threw E_EXCEPTION native trouble"));
    EXPECT_TRUE(log_.contains(R"(constants 42 test {"list":[1,"x"]})"));
    EXPECT_TRUE(log_.contains("returns a promise true"));
    EXPECT_EQ(module_->calls, 4);
    EXPECT_EQ(module_->callsOffQueue, 0);
}

TEST_F(NativeModuleTest, ARuntimeMadeBeforeItsModulesShowsThemOnceTheyAreSet) {
    // The host starts the engine before the modules' constants are read, then hands them over.
    destroyRuntime();
    // Made with its run loop alone, the runtime shows an empty host.modules until setModules runs
    // on the same thread.
    onJSThread([&] { runtime_ = std::make_unique<JSRuntime>(jsThread_->runLoop()); });
    ASSERT_EQ(evaluate("console.log('before', JSON.stringify(host.modules));"), std::nullopt);
    onJSThread([&] { runtime_->setModules({{module_, module_->constantsToExport()}}); });
    ASSERT_EQ(evaluate(R"(
        host.modules.Test.failWithCode("late").catch(e => console.log("after", e.code, e.message,
                                                                      host.modules.Test.answer));
    )"),
              std::nullopt);
    EXPECT_TRUE(waitForLog("after E_TEST it failed: late 42"));
    EXPECT_TRUE(log_.contains("before {}"));
    EXPECT_EQ(module_->calls, 1);
}

// The cyclic object and the throwing getter fail on the way in, so echo never runs for them;
// deep's answer fails on the way back, and its message carries no method name.
TEST_F(NativeModuleTest, ValuesThatCannotCrossRejectTheCallInsteadOfCrashing) {
    ASSERT_EQ(evaluate(R"(
        const T = host.modules.Test;
        const cyclic = {}; cyclic.self = cyclic;
        T.echo(cyclic).catch(e => console.log("cyclic", e.name, e.message));
        T.echo({get bad() { throw new Error("from a getter"); }})
            .catch(e => console.log("getter", e.message));
        T.deep().catch(e => console.log("deep", e.name, e.message));
    )"),
              std::nullopt);
    EXPECT_TRUE(waitForLog("cyclic TypeError Test.echo: a value is nested more than 100 levels "
                           "deep (is it cyclic?)"));
    EXPECT_TRUE(waitForLog("getter from a getter"));
    EXPECT_TRUE(
        waitForLog("deep TypeError a value is nested more than 100 levels deep (is it cyclic?)"));
    // Only the call whose arguments crossed reached the module.
    EXPECT_EQ(module_->calls, 1);
}

TEST_F(NativeModuleTest, SettlingAfterTheRuntimeHasGoneIsHarmless) {
    ASSERT_EQ(evaluate("host.modules.Test.keep().then(() => console.log('settled late'));"),
              std::nullopt);
    // keep runs on the main loop, so that loop must be served until the promise has been stored.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return module_->kept != nullptr; }, scripttest::watchdog));
    destroyRuntime();
    // Settled from another thread after the runtime is destroyed, the promise must count as
    // settled without reaching the script that is gone.
    std::thread([promise = *module_->kept] { promise.resolve(true); }).join();
    EXPECT_TRUE(module_->kept->isSettled());
    serveJSThreadFor(10ms);
    EXPECT_FALSE(log_.contains("settled late"));
}

} // namespace
