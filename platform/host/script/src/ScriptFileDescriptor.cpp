/*
 * Opens a script path read-only, uses fstat to require a regular file, and records its size at
 * that moment; readAt and readExactlyAt then read by position with pread. Every failure becomes a
 * ScriptLoadError whose message starts with the path and, for reads, names what was being read. A
 * move leaves the source holding -1, so only one object ever closes a descriptor.
 */
#include "ScriptFileDescriptor.h"

#include <Host/ScriptLoadError.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string describeErrno(int error) {
    if (error == ENOENT)
        return "no such file";
    if (error == EISDIR)
        return "it is a directory";
    return std::strerror(error);
}

} // namespace

ScriptFileDescriptor ScriptFileDescriptor::open(const std::string& path) {
    if (path.empty())
        throw ScriptLoadError("(empty path): no script file was named");
    // Non-blocking, so that a named pipe cannot stall the opener; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // errno is saved at once, because building the message below could overwrite it.
        const int error = errno;
        if (error == ENOENT || error == EISDIR)
            throw ScriptLoadError(path + ": " + describeErrno(error));
        throw ScriptLoadError(path + ": cannot be opened: " + describeErrno(error));
    }
    // The object exists before the checks, so a throw below still closes fd through the
    // destructor.
    ScriptFileDescriptor file(path, fd, 0);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw ScriptLoadError(path + ": cannot be examined: " + describeErrno(errno));
    if (S_ISDIR(status.st_mode))
        throw ScriptLoadError(path + ": it is a directory, not a script file");
    if (!S_ISREG(status.st_mode))
        throw ScriptLoadError(path + ": it is not a regular file");
    file.size_ = static_cast<std::uint64_t>(status.st_size);
    return file;
}

ScriptFileDescriptor::ScriptFileDescriptor(ScriptFileDescriptor&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), size_(other.size_) {
    other.fd_ = -1;
}

ScriptFileDescriptor::~ScriptFileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string ScriptFileDescriptor::readAt(std::uint64_t offset, std::uint64_t length,
                                         const std::string& what) const {
    constexpr auto maxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    // Rejects a range whose end would not fit in off_t, for example the largest offset with length
    // 1, before offset + done is cast to off_t.
    if (offset > maxOffset || length > maxOffset - offset)
        throw ScriptLoadError(path_ + ": " + what + " lies beyond the largest file offset");
    // The callers have checked `length` against the file's size, so this allocation is bounded.
    std::string bytes(length, '\0');
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // A read interrupted by a signal is retried from the same position.
            if (errno == EINTR)
                continue;
            throw ScriptLoadError(path_ + ": " + what + " cannot be read: " + describeErrno(errno));
        }
        // Zero bytes means the end of the file, and the string is then cut down to what was read.
        if (n == 0)
            break;
        done += static_cast<std::uint64_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::string ScriptFileDescriptor::readExactlyAt(std::uint64_t offset, std::uint64_t length,
                                                const std::string& what) const {
    std::string bytes = readAt(offset, length, what);
    // For a file that has shrunk, the message gives the byte where reading stopped and the size
    // seen at open.
    if (bytes.size() != length)
        throw ScriptLoadError(path_ + ": " + what + " cannot be read: the file ends at byte " +
                              std::to_string(offset + bytes.size()) + ", it was " +
                              std::to_string(size_) + " bytes long when opened");
    return bytes;
}
