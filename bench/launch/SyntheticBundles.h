#pragma once
// The bundles the launch benchmark runs, written from nothing but a size or a module count, so
// every machine measures the same scripts.
//
// Each one registers the root "quorvale" with a start function that does almost nothing, so the
// time to "root component started" is the time to read and run the bundle. The code is ASCII.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace SyntheticBundles {

// A plain script of at least `bytes` bytes (a few hundred more at most): module factories, of
// which the first ten run, then the registration.
void writePlain(const std::filesystem::path& file, std::size_t bytes);

// An indexed bundle of `modules` modules of about 500 bytes each; its startup code loads modules
// 0 to 9 (those that exist), then registers the root.
void writeIndexed(const std::filesystem::path& file, std::uint32_t modules);

} // namespace SyntheticBundles
