// POSIX implementation of durable writes (Linux and Android).
#include "engine/os/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine::os {
namespace {

// Replaces a file in one step by writing a temporary file next to it, flushing that and renaming
// it over the target, so the path holds either the old bytes or the new ones. It also finds and
// deletes temporaries left by interrupted writes. The mark and suffix length tie both halves
// together: WriteDurably builds names from them and IsTemporaryName takes names apart by them, so
// the two must change together.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr size_t kSuffixLength = 6;
constexpr int kNameTries = 100;

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// "" when path may be replaced: nothing there, or a regular file.
std::string WhyNotReplaceable(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, not its target. Only a missing entry counts as free; another
    // error, such as a folder that may not be searched, refuses the write.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : Reason("cannot look at it");
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "it is a link, not a regular file";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    return "it is not a regular file (a device, pipe or socket)";
}

// Six characters of [a-z0-9], different for every call in this process and unlikely to repeat
// in another one; a name that is taken anyway is tried again.
std::string UniqueSuffix() {
    // Atomic, so threads calling at the same clock reading still draw different numbers.
    static std::atomic<uint64_t> counter{0};
    uint64_t v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    v ^= static_cast<uint64_t>(::getpid()) << 32;
    v += counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    // Spreads the high bits into the low ones, because six base-36 digits keep only v modulo 36^6,
    // about 2.2 billion.
    v ^= v >> 29;
    v *= 0xBF58476D1CE4E5B9ull;
    v ^= v >> 32;
    std::string s(kSuffixLength, '0');
    for (char& c : s) {
        // Lowest digit first: v = 75 gives 75 % 36 = 3, 'd', then 75 / 36 = 2, 'c', then 'a' for
        // the zeros that follow.
        c = "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
        v /= 36;
    }
    return s;
}

// "a/b.txt" gives "a" and "b.txt" gives ".". "/b.txt" needs its own case, since the part before
// its slash is empty.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new name is recorded in the folder, which needs its own flush. A failure is not reported,
// because by then the rename has already taken effect.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, const void* data, size_t size, std::string& error) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("write failed");
            return false;
        }
        // write may take less than offered: of 1000 bytes it may accept 600, and the loop goes on
        // with the other 400.
        p += n;
        size -= static_cast<size_t>(n);
    }
    // Accepted bytes may still be only in memory. Renaming before they reach the device could
    // leave the final name on an incomplete file after a crash.
    if (::fsync(fd) != 0) {
        error = Reason("flush failed");
        return false;
    }
    return true;
}

}  // namespace

bool WriteDurably(const std::string& path, const void* data, size_t size, std::string& error,
                  const std::function<std::string(const std::string& temporary)>& beforeRename) {
    if (error = WhyNotReplaceable(path); !error.empty()) return false;
    std::string temporary;
    int fd = -1;
    for (int i = 0; i < kNameTries && fd < 0; ++i) {
        // Made in the target's own folder because rename cannot move a file between file systems.
        temporary = path + std::string(kTemporaryMark) + "." + UniqueSuffix();
        // O_EXCL fails on a name that exists, even as a link, so nothing is overwritten. EEXIST
        // leads to another suffix, while other errors end the attempt at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            error = Reason("cannot create a temporary file");
            return false;
        }
    }
    if (fd < 0) {
        error = "cannot create a temporary file: every name tried is taken";
        return false;
    }
    // Removes the temporary but does not close fd, so fd must be closed before this is called. The
    // reason is taken by value, which lets error itself be passed in.
    auto fail = [&](std::string reason) {
        ::unlink(temporary.c_str());
        error = std::move(reason);
        return false;
    };
    if (!WriteAll(fd, data, size, error)) {
        ::close(fd);
        return fail(error);
    }
    // Closing can still report a write error, so it is checked before the callback and the rename.
    if (::close(fd) != 0) return fail(Reason("close failed"));
    if (beforeRename) {
        if (std::string reason = beforeRename(temporary); !reason.empty()) return fail(reason);
    }
    // Again: something may have been put there while the bytes were written.
    if (std::string why = WhyNotReplaceable(path); !why.empty()) return fail(why);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(Reason("cannot replace it"));
    SyncFolder(FolderOf(path));
    return true;
}

bool IsTemporaryName(std::string_view name) {
    auto endsWith = [&](std::string_view tail) {
        return name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail;
    };
    if (endsWith(kTemporaryMark)) return true;
    // For "save.tmp.a1b2c3" the tail is 4 + 1 + 6 = 11 of 15 characters. A name made of the tail
    // alone is not accepted, as there is no file name before it.
    const size_t tail = kTemporaryMark.size() + 1 + kSuffixLength;
    if (name.size() <= tail || name.substr(name.size() - tail, kTemporaryMark.size() + 1) != ".tmp.")
        return false;
    for (char c : name.substr(name.size() - kSuffixLength)) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        // An entry that cannot be deleted is passed over and not counted.
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace engine::os
