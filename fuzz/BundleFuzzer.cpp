// Feeds arbitrary bytes to the script opener, as the file main.jsbundle. The contract under test:
// - parseIndexedBundleLayout either answers a table whose every entry lies inside the bytes, or
//   raises ScriptLoadError naming the file;
// - ScriptFile::peek and ScriptFile::read agree with it: a plain script is read whole, an indexed
//   bundle opens exactly when its table parses, and every read (startup code, each module) gives
//   back exactly the bytes the table points at; a bad module id raises;
// - the startup code either decodes as strict UTF-8 and encodes back to the same bytes, or the
//   decoder names a byte inside it.
// Anything else (a crash, a sanitizer report, another exception, a disagreement) is a fault.
//
// The bytes live in a memory file reached through /proc/self/fd, so the opener does real reads
// without touching the disk.

#include "Utf8.h"

#include <Host/IndexedBundle.h>
#include <Host/IndexedBundleLayout.h>
#include <Host/ScriptFile.h>
#include <Host/ScriptLoadError.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Ends the run with a message; libFuzzer keeps the input that got here.
[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "BundleFuzzer: %s\n", what.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

void require(bool condition, const char* what) {
    if (!condition)
        fault(what);
}

// Runs `action`; answers whether it raised ScriptLoadError. The error must name `path` first.
template <typename Action> bool raises(const std::string& path, Action action) {
    try {
        action();
        return false;
    } catch (const ScriptLoadError& error) {
        const std::string_view message = error.what();
        if (message.rfind(path + ": ", 0) != 0)
            fault("an error that does not start with the file: " + std::string(message));
        return true;
    }
}

// The memory file that holds the current input, and a path that opens it.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("main.jsbundle", MFD_CLOEXEC)) {
        require(fd_ >= 0, "memfd_create failed");
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    void write(std::string_view bytes) {
        require(::ftruncate(fd_, 0) == 0, "ftruncate failed");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            require(n > 0, "pwrite failed");
            done += static_cast<std::size_t>(n);
        }
    }
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

std::optional<IndexedBundleLayout> parsedLayout(const std::string& path, std::string_view bytes) {
    std::optional<IndexedBundleLayout> layout;
    raises(path, [&] { layout = parseIndexedBundleLayout(path, bytes, bytes.size()); });
    if (layout)
        for (const IndexedBundleEntry& entry : layout->entries)
            if (entry.length != 0)
                require(layout->header.modulesOffset() + entry.offset + entry.length <=
                            bytes.size(),
                        "a parsed entry lies outside the bytes");
    return layout;
}

void checkModules(const std::string& path, std::string_view bytes, const IndexedBundle& bundle,
                  const IndexedBundleLayout& layout) {
    require(bundle.moduleCount() == layout.entries.size(), "the module count differs");
    for (std::uint32_t id = 0; id < layout.entries.size(); ++id) {
        const IndexedBundleEntry& entry = layout.entries[id];
        require(bundle.hasModule(id) == (entry.length != 0), "hasModule disagrees with the table");
        std::string code;
        const bool failed = raises(path, [&] { code = bundle.readModule(id); });
        if (entry.length == 0) {
            require(failed, "an empty entry was read");
            continue;
        }
        require(!failed, "a module inside the file could not be read");
        require(code == bytes.substr(layout.header.modulesOffset() + entry.offset, entry.length),
                "a module's bytes differ from the file's");
    }
    const auto count = static_cast<std::uint32_t>(layout.entries.size());
    require(!bundle.hasModule(count), "hasModule past the table");
    require(raises(path, [&] { (void)bundle.readModule(count); }), "a module past the table");
}

void checkDecoding(std::string_view code) {
    std::u16string utf16;
    if (const std::optional<std::size_t> badAt = decodeUtf8Strict(code, utf16)) {
        require(*badAt < code.size(), "a bad byte outside the code");
        return;
    }
    require(encodeUtf8(utf16) == code, "well-formed UTF-8 does not round-trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.path();
    file.write(bytes);

    const std::optional<IndexedBundleLayout> layout = parsedLayout(path, bytes);
    const bool tooShort = size < indexedBundleHeaderSize;
    const bool indexed = !tooShort && hasIndexedBundleMagic(bytes);

    std::optional<ScriptKind> kind;
    require(raises(path, [&] { kind = ScriptFile::peek(path); }) == tooShort,
            "peek fails exactly on files shorter than a header");
    if (kind)
        require((*kind == ScriptKind::indexedBundle) == indexed, "peek misjudges the kind");

    std::optional<ScriptSource> source;
    const bool readFailed = raises(path, [&] { source = ScriptFile::read(path); });
    if (tooShort || (indexed && !layout)) {
        require(readFailed, "a file that must fail was read");
        return 0;
    }
    require(!readFailed, "a file that must open failed");
    require(source->path == path, "the source names another file");
    if (!indexed) {
        require(source->startupCode == bytes, "a plain script was not read whole");
        require(source->modules == nullptr, "a plain script has modules");
    } else {
        const IndexedBundleHeader& header = layout->header;
        require(source->startupCode == bytes.substr(header.startupOffset(), header.startupLength),
                "the startup code differs from the file's");
        require(source->modules != nullptr, "an indexed bundle without its modules");
        checkModules(path, bytes, *source->modules, *layout);
        // Opened on its own, the bundle serves the same startup code.
        std::shared_ptr<IndexedBundle> reopened;
        require(!raises(path, [&] { reopened = IndexedBundle::open(path); }),
                "the bundle opens through the script file but not on its own");
        require(reopened->readStartupCode() == source->startupCode,
                "the reopened bundle's startup code differs");
    }
    checkDecoding(source->startupCode);
    return 0;
}
