// The script's `console`: each method writes one line to the host's log at its own severity;
// the line is the arguments' String() forms joined by single spaces.

#include "JSRuntimeImpl.h"
#include "JSStrings.h"

#include <glog/logging.h>

namespace {

// Each argument goes through stringForm, so console.log("a", 1, null) writes the line "a 1 null",
// and a call with no arguments writes an empty line.
std::string joinArguments(JSContextRef ctx, std::span<const JSValueRef> arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += stringForm(ctx, arguments[i]);
    }
    return line;
}

} // namespace

JSObjectRef JSRuntime::Impl::makeConsoleObject() {
    struct Method {
        const char* name;
        google::LogSeverity severity;
    };
    // debug and info share log's INFO severity, while warn and error map to glog's WARNING and
    // ERROR.
    constexpr Method methods[] = {{"log", google::GLOG_INFO},
                                  {"info", google::GLOG_INFO},
                                  {"debug", google::GLOG_INFO},
                                  {"warn", google::GLOG_WARNING},
                                  {"error", google::GLOG_ERROR}};
    JSObjectRef console = JSObjectMake(context_, nullptr, nullptr);
    for (const Method& method : methods) {
        // The severity is copied out of the array element, so each lambda captures its own value.
        const google::LogSeverity severity = method.severity;
        setProperty(context_, console, method.name,
                    functionClass_.make(
                        context_, method.name, [severity](JSContextRef ctx, auto arguments) {
                            google::LogMessage(__FILE__, __LINE__, severity).stream()
                                << joinArguments(ctx, arguments);
                            // A null result reaches the script as undefined.
                            return nullptr;
                        }));
    }
    return console;
}
