#pragma once
// Opening a script file in two steps, so the main thread never waits for the whole file:
// - peek() takes the first look, on the main thread: it reads at most the first 12 bytes and
//   tells a plain script from an indexed bundle.
// - read() does the rest, off the main thread: a plain script is read whole; an indexed bundle
//   has its table checked and its startup code read, and keeps the file open for its modules.
// Both raise ScriptLoadError with a message naming the file and what is wrong.

#include <Host/ScriptSource.h>

#include <string>

enum class ScriptKind { plain, indexedBundle };

namespace ScriptFile {

// Any thread; meant for the main thread. Reads no more than 12 bytes.
ScriptKind peek(const std::string& path);

// Any thread; meant for a reader thread. Reads the whole script (or the bundle's startup code).
ScriptSource read(const std::string& path);

} // namespace ScriptFile
