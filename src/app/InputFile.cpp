/*
 * Reads a regular file into memory with a size limit. ReadInputFile opens first and then examines
 * the open descriptor, so the file it checked is the file it reads even if the path is replaced in
 * between.
 */
#include "app/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/automation/MessageText.h"

namespace hc {

namespace {
constexpr std::size_t kPathChars = 200;

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Closes the file on whichever return is taken. The error texts are built before that, so close
// cannot disturb the errno they report.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

bool ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    const std::string shown = OneLine(path, kPathChars);
    // Non-blocking, so opening a pipe that nobody writes returns at once and is then refused.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        error = "cannot read " + shown + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        error = "cannot read " + shown + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = shown + " is " + KindOf(info.st_mode) + ", not a file";
        return false;
    }
    const std::string tooBig = shown + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses a large file before reading it; the loop below still counts, as this size is only a
    // snapshot.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = tooBig;
        return false;
    }
    // Failures up to here leave the caller's text untouched; later ones can leave part of the file
    // in it.
    text.clear();
    char buffer[64 * 1024];
    // Reads to the end instead of relying on the reported size, which is 0 for files under /proc
    // that do have content.
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            error = "cannot read " + shown + ": " + std::strerror(errno);
            return false;
        }
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {  // it grew while being read
            error = tooBig;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace hc
