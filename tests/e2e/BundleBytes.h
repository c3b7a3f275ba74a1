#pragma once
// Bytes of scripts for the application to choke on: indexed bundles written field by field, so a
// test can say exactly which field is wrong.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// `value` as four little-endian bytes.
std::string le32(std::uint32_t value);

// An indexed bundle's header (magic, `moduleCount`, `startupLength`), then each entry as
// (offset, length), then `rest` as it is. No field is checked against another.
struct BundleTableEntry {
    std::uint32_t offset;
    std::uint32_t length;
};
std::string indexedBundle(std::uint32_t moduleCount, std::uint32_t startupLength,
                          const std::vector<BundleTableEntry>& entries, const std::string& rest);

// Writes `bytes` to `path`, replacing what was there.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace e2e
