#pragma once
// A script read into memory and ready to run: the code to evaluate first and, for an indexed
// bundle, the bundle that serves its modules on demand.
//
// Made on the reader thread, then handed whole to the JavaScript thread; the bundle's module
// reader may be used from there.

#include <Host/IndexedBundle.h>

#include <memory>
#include <string>

struct ScriptSource {
    // The file it came from; errors and stack traces name it.
    std::string path;
    // The whole file for a plain script; the startup code for an indexed bundle.
    std::string startupCode;
    // The bundle's modules; null for a plain script.
    std::shared_ptr<const IndexedBundle> modules;
};
