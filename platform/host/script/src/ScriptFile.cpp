/*
 * Opens a script file and sorts it by its first indexedBundleHeaderSize bytes: with the
 * indexed-bundle magic it goes to IndexedBundle, otherwise it is a plain script read whole. peek
 * only classifies the file, while read returns a ScriptSource holding the path, the startup code
 * and the bundle, or null for a plain script. Both reject a file shorter than the header before
 * testing for the magic.
 */
#include <Host/ScriptFile.h>

#include "ScriptFileDescriptor.h"

#include <Host/ScriptLoadError.h>

namespace {

// Every script, plain or not, is at least as long as a bundle header.
void requireHeaderLength(const std::string& path, std::uint64_t length) {
    if (length < indexedBundleHeaderSize)
        throw ScriptLoadError(path + ": it is " + std::to_string(length) +
                              " bytes long, shorter than the 12 bytes a script needs");
}

} // namespace

ScriptKind ScriptFile::peek(const std::string& path) {
    const ScriptFileDescriptor file = ScriptFileDescriptor::open(path);
    const std::string opening = file.readAt(0, indexedBundleHeaderSize, "the first 12 bytes");
    // readAt stops at the end of the file, so a short file shows up here as a short opening.
    requireHeaderLength(path, opening.size());
    return hasIndexedBundleMagic(opening) ? ScriptKind::indexedBundle : ScriptKind::plain;
}

ScriptSource ScriptFile::read(const std::string& path) {
    ScriptFileDescriptor file = ScriptFileDescriptor::open(path);
    const std::string opening = file.readAt(0, indexedBundleHeaderSize, "the first 12 bytes");
    requireHeaderLength(path, opening.size());
    if (hasIndexedBundleMagic(opening)) {
        // The bundle keeps the file open for its modules.
        std::shared_ptr<IndexedBundle> bundle =
            IndexedBundle::open(std::make_unique<ScriptFileDescriptor>(std::move(file)));
        std::string startup = bundle->readStartupCode();
        return ScriptSource{path, std::move(startup), std::move(bundle)};
    }
    // The plain script is read again from offset 0, up to the size recorded at open; if the file
    // has shrunk, fewer bytes come back without an error.
    return ScriptSource{path, file.readAt(0, file.size(), "the script"), nullptr};
}
