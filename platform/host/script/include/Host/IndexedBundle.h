#pragma once
// An opened indexed bundle: its checked table and the file kept open, so module code is read
// only when asked for. Opening reads the header and the table, never module code; the startup
// code is read by readStartupCode().
//
// Threads: open on any thread (the reader thread); afterwards the const members may be called
// from any thread, at the same time (each read is a positioned read of its own). Shared-owned;
// the file closes with the last owner.

#include <Host/IndexedBundleLayout.h>

#include <cstdint>
#include <memory>
#include <string>

class ScriptFileDescriptor;

class IndexedBundle final {
public:
    // Opens `path` and checks its table against the file's size. Raises ScriptLoadError.
    static std::shared_ptr<IndexedBundle> open(const std::string& path);
    // The same, on a file the caller has already opened (internal to the script layer).
    static std::shared_ptr<IndexedBundle> open(std::unique_ptr<ScriptFileDescriptor> file);

    ~IndexedBundle();
    IndexedBundle(const IndexedBundle&) = delete;
    IndexedBundle& operator=(const IndexedBundle&) = delete;

    const std::string& path() const;
    const IndexedBundleLayout& layout() const { return layout_; }
    std::uint32_t moduleCount() const { return layout_.header.moduleCount; }
    // True when `id` is in the table and its length is not 0.
    bool hasModule(std::uint32_t id) const;

    // The startup code (S bytes). Raises ScriptLoadError.
    std::string readStartupCode() const;
    // Module `id`'s code. Raises ScriptLoadError for an id out of range, an empty entry or a
    // read error, naming the file and the module.
    std::string readModule(std::uint32_t id) const;

private:
    IndexedBundle(std::unique_ptr<ScriptFileDescriptor> file, IndexedBundleLayout layout);

    std::unique_ptr<ScriptFileDescriptor> file_;
    IndexedBundleLayout layout_;
};
