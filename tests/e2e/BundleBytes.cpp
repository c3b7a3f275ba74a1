/*
 * Assembles indexed bundles byte by byte for tests and saves them. le32 encodes every header and
 * table field. indexedBundle joins the magic, the two counts, the entries and the trailing bytes
 * in that order, and writeFile stores the result.
 */
#include "BundleBytes.h"

#include <fstream>
#include <stdexcept>

namespace e2e {

std::string le32(std::uint32_t value) {
    // Lowest byte first: 0x01020304 gives the bytes 04 03 02 01.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF),
            static_cast<char>(value >> 16 & 0xFF), static_cast<char>(value >> 24 & 0xFF)};
}

std::string indexedBundle(std::uint32_t moduleCount, std::uint32_t startupLength,
                          const std::vector<BundleTableEntry>& entries, const std::string& rest) {
    std::string bytes = le32(0xFB0BD1E5) + le32(moduleCount) + le32(startupLength);
    for (const BundleTableEntry& entry : entries)
        bytes += le32(entry.offset) + le32(entry.length);
    return bytes + rest;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close, so a failed flush also throws.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace e2e
