#include "engine/Platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ds {

namespace {

// Closes the descriptor whatever path the read leaves by.
class Descriptor {
public:
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

}  // namespace

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    Result result;
    // Non-blocking, so opening a pipe with no writer returns at once and is refused below.
    Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        result.missing = errno == ENOENT;
        result.error = result.missing ? "does not exist" : std::strerror(errno);
        return result;
    }
    // The check is made on the opened file, so it cannot be swapped after the check.
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        // One byte of room past the limit tells a file that grew since fstat.
        if (bytes.size() < filled + 1)
            bytes.resize(std::min(maxBytes + 1, filled + 4096));
        const ssize_t n = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
        if (filled > maxBytes) {
            result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
    }
    bytes.resize(filled);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace ds
