#pragma once
// The table of an indexed bundle, parsed and checked from bytes alone (no file access), so the
// checks can be tested and fuzzed on their own.
//
// Layout (all integers little-endian unsigned 32-bit): magic, N modules, S startup bytes; then N
// entries of (offset, length); then the startup code at 12 + 8N; then module code, each offset
// counted from 12 + 8N + S. Length 0 means "no module". Sums are done in 64 bits, so no entry
// can wrap around.

#include <Host/ScriptLoadError.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t indexedBundleMagic = 0xFB0BD1E5;
inline constexpr std::uint64_t indexedBundleHeaderSize = 12;
inline constexpr std::uint64_t indexedBundleEntrySize = 8;

struct IndexedBundleHeader {
    std::uint32_t moduleCount = 0;
    std::uint32_t startupLength = 0;

    std::uint64_t tableSize() const { return indexedBundleEntrySize * moduleCount; }
    std::uint64_t startupOffset() const { return indexedBundleHeaderSize + tableSize(); }
    std::uint64_t modulesOffset() const { return startupOffset() + startupLength; }
};

struct IndexedBundleEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct IndexedBundleLayout {
    IndexedBundleHeader header;
    std::vector<IndexedBundleEntry> entries;
};

// True when `bytes` starts with the bundle's magic number.
bool hasIndexedBundleMagic(std::string_view bytes);

// Parses the 12-byte header at the start of `bytes` and checks that the table and the startup
// code fit in a file of `fileSize` bytes. Raises ScriptLoadError naming `path`.
IndexedBundleHeader parseIndexedBundleHeader(const std::string& path, std::string_view bytes,
                                             std::uint64_t fileSize);

// Parses header and table from `bytes`, the file's first bytes (at least 12 + 8N of them), and
// checks every entry against `fileSize`. Raises ScriptLoadError naming `path` and the entry.
IndexedBundleLayout parseIndexedBundleLayout(const std::string& path, std::string_view bytes,
                                             std::uint64_t fileSize);
