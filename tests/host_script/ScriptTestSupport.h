#pragma once
// Shared by the script layer's tests: a temporary folder per test, indexed bundles built from
// parts, the host's log captured, and a JavaScript thread with a runtime on it.

#include <Host/JSRuntime.h>

#include <UIKit/RunLoop.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace scripttest {

using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds watchdog = 5s;

// A test with a fresh folder of its own, removed afterwards.
class TemporaryFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string writeFile(const std::string& name, const std::string& bytes) const;
    std::filesystem::path folder_;
};

// Little-endian bytes of an indexed bundle, written part by part.
struct BundleEntry {
    std::uint32_t offset;
    std::uint32_t length;
};
std::string bundleBytes(std::uint32_t moduleCount, std::uint32_t startupLength,
                        const std::vector<BundleEntry>& entries, const std::string& rest);
// A well-formed bundle: `modules` laid out one after the other; an empty one gets length 0.
std::string makeBundle(const std::string& startup, const std::vector<std::string>& modules);

// Everything logged while it is registered. send() may run on any thread; it wakes the main
// loop so a test waiting there sees the line.
class LogCapture final : public google::LogSink {
public:
    struct Line {
        google::LogSeverity severity;
        std::string message;
    };
    LogCapture();
    ~LogCapture() override;
    using google::LogSink::send;
    void send(google::LogSeverity severity, const char* fullFilename, const char* baseFilename,
              int line, const google::LogMessageTime& time, const char* message,
              std::size_t messageLength) override;
    std::vector<Line> lines() const;
    std::vector<std::string> messages() const;
    bool contains(const std::string& message) const;
    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// A JavaScript thread with a runtime made on it; the test drives it from the main thread.
class JSThreadTest : public TemporaryFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `task` on the JavaScript thread and waits for it on the main loop.
    void onJSThread(const std::function<void()>& task);
    void makeRuntime(std::vector<JSRuntime::Module> modules = {});
    void destroyRuntime();
    // Evaluates a plain script file holding `code`; answers the runtime's error, if any.
    std::optional<std::string> evaluate(const std::string& code,
                                        const std::string& name = "main.js");
    std::optional<std::string> evaluateSource(const ScriptSource& source);
    std::optional<std::string> runApplication(const std::string& module, const Value& parameters);
    // Lets the JavaScript thread's loop serve for `duration` (a timer there ends the wait).
    void serveJSThreadFor(std::chrono::milliseconds duration);
    // Serves the main loop until the log holds `message`, or the watchdog ends the wait.
    bool waitForLog(const std::string& message);

    LogCapture log_;
    std::unique_ptr<RunLoopThread> jsThread_;
    std::unique_ptr<JSRuntime> runtime_;
    std::string lastPath_;
};

} // namespace scripttest
