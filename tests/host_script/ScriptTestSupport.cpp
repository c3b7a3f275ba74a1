/*
 * Implements the shared fixtures: a temporary folder per test, byte builders for indexed bundles,
 * a glog sink that records every line, and a JavaScript thread whose runtime is made, used and
 * destroyed only through onJSThread. The test thread serves the main loop while it waits, and
 * whatever the JavaScript thread reports back arrives as a task dispatched to that loop, so each
 * wait ends once its condition holds or the watchdog runs out.
 */
#include "ScriptTestSupport.h"

#include <Host/ScriptFile.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>

namespace scripttest {

void TemporaryFolderTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "host_script.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; on failure the ASSERT returns early and folder_ stays
    // empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

void TemporaryFolderTest::TearDown() {
    std::error_code ignored;
    // Errors are ignored so that a failed removal does not fail the test.
    std::filesystem::remove_all(folder_, ignored);
}

std::string TemporaryFolderTest::writeFile(const std::string& name,
                                           const std::string& bytes) const {
    const std::filesystem::path path = folder_ / name;
    // Binary mode and trunc write the bytes exactly as given, NULs included, over any earlier file
    // of that name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

namespace {

// Lowest byte first: 11 becomes the bytes 0B 00 00 00.
void appendLittleEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

} // namespace

// Layout: magic word, module count, startup length, an offset and a length for each entry, then
// `rest`; nothing checks that the count matches the entries, so tests can build broken tables.
std::string bundleBytes(std::uint32_t moduleCount, std::uint32_t startupLength,
                        const std::vector<BundleEntry>& entries, const std::string& rest) {
    std::string out;
    appendLittleEndian32(out, 0xFB0BD1E5);
    appendLittleEndian32(out, moduleCount);
    appendLittleEndian32(out, startupLength);
    for (const BundleEntry& entry : entries) {
        appendLittleEndian32(out, entry.offset);
        appendLittleEndian32(out, entry.length);
    }
    return out + rest;
}

std::string makeBundle(const std::string& startup, const std::vector<std::string>& modules) {
    std::vector<BundleEntry> entries;
    std::string code;
    for (const std::string& module : modules) {
        // Offsets count from the start of the module code, which follows the startup code; for
        // example, modules "ab", "" and "c" get entries (0,2), (0,0) and (2,1).
        entries.push_back({module.empty() ? 0u : static_cast<std::uint32_t>(code.size()),
                           static_cast<std::uint32_t>(module.size())});
        code += module;
    }
    return bundleBytes(static_cast<std::uint32_t>(modules.size()),
                       static_cast<std::uint32_t>(startup.size()), entries, startup + code);
}

LogCapture::LogCapture() {
    google::AddLogSink(this);
}

LogCapture::~LogCapture() {
    google::RemoveLogSink(this);
}

void LogCapture::send(google::LogSeverity severity, const char*, const char*, int,
                      const google::LogMessageTime&, const char* message,
                      std::size_t messageLength) {
    {
        std::lock_guard lock(mutex_);
        lines_.push_back({severity, std::string(message, messageLength)});
    }
    // The empty task wakes the main loop so a runUntil waiting there checks the log again; the
    // lock has already been released.
    RunLoop::main().dispatch([] {});
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so callers read the lines without holding the lock.
    return lines_;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    for (const Line& line : lines())
        out.push_back(line.message);
    return out;
}

bool LogCapture::contains(const std::string& message) const {
    const std::vector<std::string> all = messages();
    return std::find(all.begin(), all.end(), message) != all.end();
}

std::size_t LogCapture::count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

void JSThreadTest::SetUp() {
    TemporaryFolderTest::SetUp();
    jsThread_ = std::make_unique<RunLoopThread>("js-test");
}

void JSThreadTest::TearDown() {
    // The runtime is destroyed on its own thread before that thread is stopped.
    destroyRuntime();
    jsThread_.reset();
    TemporaryFolderTest::TearDown();
}

void JSThreadTest::onJSThread(const std::function<void()>& task) {
    bool done = false;
    std::exception_ptr failure;
    // An exception from the task is caught on the JavaScript thread and rethrown on the test
    // thread.
    jsThread_->runLoop().dispatch([&] {
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        // done is set by a task on the main loop, so only the test thread ever touches it.
        RunLoop::main().dispatch([&] { done = true; });
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, watchdog))
        << "the JavaScript thread did not finish its task in time";
    if (failure)
        std::rethrow_exception(failure);
}

void JSThreadTest::makeRuntime(std::vector<JSRuntime::Module> modules) {
    onJSThread(
        [&] { runtime_ = std::make_unique<JSRuntime>(jsThread_->runLoop(), std::move(modules)); });
}

void JSThreadTest::destroyRuntime() {
    if (runtime_)
        onJSThread([&] { runtime_.reset(); });
}

std::optional<std::string> JSThreadTest::evaluate(const std::string& code,
                                                  const std::string& name) {
    lastPath_ = writeFile(name, code);
    return evaluateSource(ScriptFile::read(lastPath_));
}

std::optional<std::string> JSThreadTest::evaluateSource(const ScriptSource& source) {
    // A runtime without modules is made on first use.
    if (!runtime_)
        makeRuntime();
    std::optional<std::string> error;
    onJSThread([&] { error = runtime_->evaluate(source); });
    return error;
}

std::optional<std::string> JSThreadTest::runApplication(const std::string& module,
                                                        const Value& parameters) {
    std::optional<std::string> error;
    // No runtime is made here, so a script must have been evaluated first.
    onJSThread([&] { error = runtime_->runApplication(module, parameters); });
    return error;
}

void JSThreadTest::serveJSThreadFor(std::chrono::milliseconds duration) {
    bool fired = false;
    std::unique_ptr<RunLoop::Timer> timer;
    onJSThread([&] {
        // The timer reports back through the main loop; once it has fired it is released on the
        // JavaScript thread.
        timer = jsThread_->runLoop().scheduleTimer(
            duration, [&] { RunLoop::main().dispatch([&] { fired = true; }); });
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired; }, watchdog));
    onJSThread([&] { timer.reset(); });
}

bool JSThreadTest::waitForLog(const std::string& message) {
    // Relies on LogCapture::send waking the main loop for each new line.
    return RunLoop::main().runUntil([&] { return log_.contains(message); }, watchdog);
}

} // namespace scripttest
