#pragma once
// An open, read-only script file: owns the descriptor and reads from it with errors that name the
// file. Positioned reads (pread) leave no shared file position, so one descriptor may serve
// several threads at once.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>

class ScriptFileDescriptor final {
public:
    // Opens `path` for reading; it must be a regular file. Raises ScriptLoadError.
    static ScriptFileDescriptor open(const std::string& path);

    ScriptFileDescriptor(ScriptFileDescriptor&& other) noexcept;
    ScriptFileDescriptor& operator=(ScriptFileDescriptor&&) = delete;
    ScriptFileDescriptor(const ScriptFileDescriptor&) = delete;
    ScriptFileDescriptor& operator=(const ScriptFileDescriptor&) = delete;
    ~ScriptFileDescriptor();

    const std::string& path() const { return path_; }
    // The size when the file was opened.
    std::uint64_t size() const { return size_; }

    // Up to `length` bytes at `offset`; fewer only at the end of the file. Raises ScriptLoadError
    // naming `what` (for example "module 3").
    std::string readAt(std::uint64_t offset, std::uint64_t length, const std::string& what) const;
    // Exactly `length` bytes at `offset`; a short read means the file shrank since it was opened.
    std::string readExactlyAt(std::uint64_t offset, std::uint64_t length,
                              const std::string& what) const;

private:
    ScriptFileDescriptor(std::string path, int fd, std::uint64_t size)
        : path_(std::move(path)), fd_(fd), size_(size) {}

    std::string path_;
    int fd_;
    std::uint64_t size_;
};
