// The floor of running a bundle: start, read the file whole, create one JavaScriptCore context,
// evaluate the file with JSEvaluateScript and call the start function it registered, all on
// the main thread, then exit. The script sees only host.registerRoot, which keeps the function.
//
// Milestones: "main entered", "script read", "context created", "script run",
// "root component started". Usage: floor_eval <bundle> [--stay]

#include "FloorExit.h"

#include <Foundation/Milestones.h>

#include <JavaScriptCore/JavaScript.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kPrelude = "var host = { registerRoot: function (name, start) {"
                             " host.started = start; } };";
const char* const kStart = "host.started({ rootTag: 1, initialProps: {} });";

// The whole file, read with as few system calls as its size allows.
std::optional<std::string> readWhole(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done != bytes.size())
        return std::nullopt;
    return bytes;
}

bool evaluate(JSGlobalContextRef context, const char* code, const char* url) {
    JSStringRef script = JSStringCreateWithUTF8CString(code);
    JSStringRef source = JSStringCreateWithUTF8CString(url);
    JSValueRef exception = nullptr;
    JSEvaluateScript(context, script, nullptr, source, 1, &exception);
    JSStringRelease(source);
    JSStringRelease(script);
    if (exception)
        std::fprintf(stderr, "floor_eval: %s threw\n", url);
    return exception == nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    Milestones::mark("main entered");
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor_eval <bundle> [--stay]\n");
        return 2;
    }
    const std::optional<std::string> code = readWhole(argv[1]);
    if (!code) {
        std::fprintf(stderr, "floor_eval: cannot read %s\n", argv[1]);
        return 1;
    }
    Milestones::mark("script read");

    JSGlobalContextRef context = JSGlobalContextCreate(nullptr);
    Milestones::mark("context created");
    if (!evaluate(context, kPrelude, "prelude") || !evaluate(context, code->c_str(), argv[1]))
        return 1;
    Milestones::mark("script run");
    if (!evaluate(context, kStart, "start"))
        return 1;
    Milestones::mark("root component started");

    const bool stay = floorShouldStay(argc, argv);
    JSGlobalContextRelease(context);
    floorExit(stay);
}
