/*
 * Finds the earliest of five sanitizer markers in a process's output and returns the full line
 * that holds it.
 */
#include "SanitizerReports.h"

#include <algorithm>
#include <array>

namespace e2e {

std::string firstSanitizerReport(const std::string& output) {
    static constexpr std::array<const char*, 5> markers = {
        "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
        "runtime error:", "WARNING: ThreadSanitizer", "ERROR: ThreadSanitizer"};
    std::size_t first = std::string::npos;
    for (const char* marker : markers)
        first = std::min(first, output.find(marker));
    if (first == std::string::npos)
        return {};
    const std::size_t lineStart = output.rfind('\n', first);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    // With no newline after the marker, the line runs to the end of the output.
    return output.substr(from, output.find('\n', first) - from);
}

} // namespace e2e
