// Indexed bundles: checking the table of 10,000 modules, opening the bundle, reading one module.

#include "../launch/SyntheticBundles.h"

#include <Host/IndexedBundle.h>
#include <Host/IndexedBundleLayout.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// A bundle of `modules` modules in a temporary file, removed at the end of the benchmark.
class TemporaryBundle {
public:
    // The process id and module count in the name keep concurrent processes, and the two sizes,
    // from sharing a file.
    explicit TemporaryBundle(std::uint32_t modules)
        : path_(std::filesystem::temp_directory_path() /
                ("quorvale-bench-" + std::to_string(::getpid()) + "-" + std::to_string(modules) +
                 ".jsbundle")) {
        SyntheticBundles::writeIndexed(path_, modules);
    }
    // The file is removed when the benchmark function returns.
    ~TemporaryBundle() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }
    std::string bytes() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::filesystem::path path_;
};

void BM_CheckTable(benchmark::State& state) {
    const auto modules = static_cast<std::uint32_t>(state.range(0));
    const TemporaryBundle bundle(modules);
    const std::string bytes = bundle.bytes();
    // Only the header and entry table are handed over, together with the file's full size, so the
    // timing covers checking the table and not reading the bodies.
    const std::string_view table(bytes.data(),
                                 indexedBundleHeaderSize + indexedBundleEntrySize * modules);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIndexedBundleLayout(bundle.path(), table, bytes.size()));
    // Items are modules, so the reported rate is entries checked per second.
    state.SetItemsProcessed(state.iterations() * modules);
}
BENCHMARK(BM_CheckTable)->Arg(10)->Arg(10000);

void BM_OpenBundle(benchmark::State& state) {
    const TemporaryBundle bundle(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(IndexedBundle::open(bundle.path()));
}
BENCHMARK(BM_OpenBundle)->Arg(10)->Arg(10000);

void BM_ReadModule(benchmark::State& state) {
    const TemporaryBundle bundle(10000);
    // Opened once, outside the loop, so only module reads are timed.
    const auto opened = IndexedBundle::open(bundle.path());
    std::uint32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(opened->readModule(id));
        // 7919 and 10000 share no factor, so the ids 0, 7919, 5838 and onward visit all 10000
        // modules, spread over the file, before repeating.
        id = (id + 7919) % 10000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadModule);

} // namespace
