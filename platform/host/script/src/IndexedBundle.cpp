/*
 * Opens an indexed bundle by reading its 12-byte header, checking it against the file's size, then
 * reading the table and checking its entries. It keeps the descriptor so the startup code and
 * single modules can be fetched later by positioned reads. The parsed layout does not change after
 * open, and the readers below only consult it.
 */
#include <Host/IndexedBundle.h>

#include "ScriptFileDescriptor.h"

#include <Host/ScriptLoadError.h>

std::shared_ptr<IndexedBundle> IndexedBundle::open(const std::string& path) {
    return open(std::make_unique<ScriptFileDescriptor>(ScriptFileDescriptor::open(path)));
}

std::shared_ptr<IndexedBundle> IndexedBundle::open(std::unique_ptr<ScriptFileDescriptor> file) {
    const std::string& path = file->path();
    // A short read here is caught by the header parse, which requires 12 bytes.
    const std::string header = file->readAt(0, indexedBundleHeaderSize, "the header");
    // The header check bounds the table by the file's size before the table is read.
    const IndexedBundleHeader checked = parseIndexedBundleHeader(path, header, file->size());
    // The header is put in front so the table parse sees offsets counted from the file's start;
    // for N = 3 it gets 12 + 24 = 36 bytes.
    const std::string table =
        header + file->readExactlyAt(indexedBundleHeaderSize, checked.tableSize(), "the table");
    IndexedBundleLayout layout = parseIndexedBundleLayout(path, table, file->size());
    return std::shared_ptr<IndexedBundle>(new IndexedBundle(std::move(file), std::move(layout)));
}

IndexedBundle::IndexedBundle(std::unique_ptr<ScriptFileDescriptor> file, IndexedBundleLayout layout)
    : file_(std::move(file)), layout_(std::move(layout)) {}

IndexedBundle::~IndexedBundle() = default;

const std::string& IndexedBundle::path() const {
    return file_->path();
}

bool IndexedBundle::hasModule(std::uint32_t id) const {
    return id < layout_.entries.size() && layout_.entries[id].length != 0;
}

std::string IndexedBundle::readStartupCode() const {
    return file_->readExactlyAt(layout_.header.startupOffset(), layout_.header.startupLength,
                                "the startup code");
}

std::string IndexedBundle::readModule(std::uint32_t id) const {
    const std::string what = "module " + std::to_string(id);
    if (id >= layout_.entries.size())
        throw ScriptLoadError(path() + ": there is no " + what + " (the bundle has " +
                              std::to_string(layout_.entries.size()) + " modules)");
    const IndexedBundleEntry& entry = layout_.entries[id];
    if (entry.length == 0)
        throw ScriptLoadError(path() + ": " + what + " is empty (length 0 means no module)");
    // With N = 2 and S = 100, modules begin at 12 + 16 + 100 = 128, so an entry at offset 10 is
    // read from byte 138.
    return file_->readExactlyAt(layout_.header.modulesOffset() + entry.offset, entry.length, what);
}
