// POSIX implementation of bounded reads (Linux and Android).
#include "engine/os/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine::os {
namespace {

// Loads a file's bytes into a string or byte vector under a size cap and refuses anything but a
// regular file. The public functions all go through the ReadInto template and differ in the
// container and in whether a file over the cap is refused or cut short. ReadInto looks at the
// path, opens it, looks again at what was really opened, then reads until the end or the cap.
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// "" for a regular file, else why it is not one.
std::string WhyNotRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder";
    return "it is not a regular file (a device, pipe or socket)";
}

// With wholeFile, a file beyond maxBytes is refused; without, its first maxBytes bytes are read.
template <class Container>
bool ReadInto(const std::string& path, size_t maxBytes, bool wholeFile, Container& out, std::string& error) {
    // Cleared first because the early returns below happen before fail exists, and they too must
    // leave out empty.
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot open " + Quoted(path) + " for reading: " + std::strerror(errno);
        return false;
    }
    if (std::string why = WhyNotRegular(st.st_mode); !why.empty()) {
        error = "cannot read " + Quoted(path) + ": " + why;
        return false;
    }
    const std::string tooLarge = "cannot read " + Quoted(path) + ": it holds more than the " +
                                 std::to_string(maxBytes) + " bytes such a file may have";
    if (wholeFile && static_cast<uintmax_t>(st.st_size) > maxBytes) {
        error = "cannot read " + Quoted(path) + ": it is " + std::to_string(st.st_size) +
                " bytes, more than the " + std::to_string(maxBytes) + " such a file may have";
        return false;
    }
    // Non-blocking, so that whatever replaced the file since the look above never makes us wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + Quoted(path) + " for reading: " + std::strerror(errno);
        return false;
    }
    // From here on a descriptor is open, so each failure has to pass through this lambda to close
    // it. Callers build the reason first, which reads errno before close can change it.
    auto fail = [&](std::string reason) {
        ::close(fd);
        out.clear();
        error = std::move(reason);
        return false;
    };
    // The path may name something else by now. fstat describes the file that was opened, so its
    // type and size are judged afresh.
    if (::fstat(fd, &st) != 0) return fail("cannot read " + Quoted(path) + ": " + std::strerror(errno));
    if (std::string why = WhyNotRegular(st.st_mode); !why.empty())
        return fail("cannot read " + Quoted(path) + ": " + why);
    if (wholeFile && static_cast<uintmax_t>(st.st_size) > maxBytes) return fail(tooLarge);
    // One byte more than the limit shows a file that grew past it.
    const size_t want = !wholeFile || maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    // The spare byte lets a file of the reported size end without growing the buffer: 100 bytes
    // get a buffer of 101, and after 100 are read the next call still has room to return 0. At
    // SIZE_MAX want has no extra byte, as adding 1 would wrap to 0.
    out.resize(std::min<uintmax_t>(want, static_cast<uintmax_t>(st.st_size) + 1));
    size_t have = 0;
    while (have < want) {
        // Reached when the file is longer than fstat said: 101 grows to 101 * 2 + 4096 = 4298, or
        // to want if that is less. The new size is always above have, so read is not asked for 0
        // bytes, which would look like the end.
        if (have == out.size()) out.resize(std::min(want, out.size() * 2 + 4096));
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + have, out.size() - have);
        if (n < 0) {
            // A signal arrived before any byte was read, so the same request is repeated.
            if (errno == EINTR) continue;
            return fail("error while reading " + Quoted(path) + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (wholeFile && have > maxBytes) return fail(tooLarge);
    out.resize(have);
    ::close(fd);
    return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    return ReadInto(path, maxBytes, true, out, error);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, true, out, error);
}

bool ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>& out, std::string& error) {
    return ReadInto(path, count, false, out, error);
}

}  // namespace engine::os
