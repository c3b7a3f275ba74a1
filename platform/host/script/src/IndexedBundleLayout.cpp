/*
 * Decodes the bundle's header and table from a byte buffer and checks each range against a given
 * file size, raising ScriptLoadError on the first range that does not fit. The header parse runs
 * first and bounds the table by the file size. The layout parse repeats it, then requires the
 * buffer to hold the whole table before decoding entries. The two helpers read fixed-width
 * little-endian fields and format the magic number for messages.
 */
#include <Host/IndexedBundleLayout.h>

#include <Host/ScriptLoadError.h>

#include <algorithm>
#include <cstdio>

namespace {

// Assembles four bytes with the lowest byte first, so the bytes 01 02 00 00 give 0x201; the caller
// must ensure that at + 4 does not pass bytes.size().
std::uint32_t readLittleEndian32(std::string_view bytes, std::uint64_t at) {
    auto byte = [&](std::uint64_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::string hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace

bool hasIndexedBundleMagic(std::string_view bytes) {
    return bytes.size() >= 4 && readLittleEndian32(bytes, 0) == indexedBundleMagic;
}

IndexedBundleHeader parseIndexedBundleHeader(const std::string& path, std::string_view bytes,
                                             std::uint64_t fileSize) {
    // The smaller of the two sizes is reported, so 12 bytes passed in for a 5-byte file read "5 of
    // 12 bytes".
    if (bytes.size() < indexedBundleHeaderSize || fileSize < indexedBundleHeaderSize)
        throw ScriptLoadError(path + ": the indexed bundle header is truncated (" +
                              std::to_string(std::min<std::uint64_t>(bytes.size(), fileSize)) +
                              " of 12 bytes)");
    const std::uint32_t magic = readLittleEndian32(bytes, 0);
    if (magic != indexedBundleMagic)
        throw ScriptLoadError(path + ": not an indexed bundle (magic " + hex32(magic) +
                              ", expected " + hex32(indexedBundleMagic) + ")");

    IndexedBundleHeader header;
    header.moduleCount = readLittleEndian32(bytes, 4);
    header.startupLength = readLittleEndian32(bytes, 8);
    // Both sums stay far below 2^64: at most 12 + 8 * (2^32 - 1) + (2^32 - 1).
    if (header.startupOffset() > fileSize)
        throw ScriptLoadError(path + ": the module table of " + std::to_string(header.moduleCount) +
                              " entries ends at byte " + std::to_string(header.startupOffset()) +
                              ", past the end of the file (" + std::to_string(fileSize) +
                              " bytes)");
    // With N = 2, S = 100 and a 120-byte file, the table ends at 28 and passes the check above,
    // but the startup code would end at 128, so this check fails.
    if (header.modulesOffset() > fileSize)
        throw ScriptLoadError(path + ": the startup code (offset " +
                              std::to_string(header.startupOffset()) + ", length " +
                              std::to_string(header.startupLength) + ") lies outside the file (" +
                              std::to_string(fileSize) + " bytes)");
    return header;
}

IndexedBundleLayout parseIndexedBundleLayout(const std::string& path, std::string_view bytes,
                                             std::uint64_t fileSize) {
    IndexedBundleLayout layout;
    layout.header = parseIndexedBundleHeader(path, bytes, fileSize);
    const IndexedBundleHeader& header = layout.header;
    // The header check bounds the table by the file size, so this allocation is bounded too.
    if (bytes.size() < header.startupOffset())
        throw ScriptLoadError(path + ": the module table is truncated (" +
                              std::to_string(bytes.size()) + " of " +
                              std::to_string(header.startupOffset()) + " bytes)");
    layout.entries.reserve(header.moduleCount);
    for (std::uint32_t i = 0; i < header.moduleCount; ++i) {
        const std::uint64_t at = indexedBundleHeaderSize + indexedBundleEntrySize * i;
        IndexedBundleEntry entry{readLittleEndian32(bytes, at), readLittleEndian32(bytes, at + 4)};
        // Entries of length 0 skip the range check because they are never read; otherwise, with
        // modules at 128, an offset of 10 and a length of 50 need a file of at least 188 bytes.
        if (entry.length != 0 && header.modulesOffset() + entry.offset + entry.length > fileSize)
            throw ScriptLoadError(path + ": module " + std::to_string(i) + " (offset " +
                                  std::to_string(entry.offset) + ", length " +
                                  std::to_string(entry.length) + ") lies outside the file");
        layout.entries.push_back(entry);
    }
    return layout;
}
