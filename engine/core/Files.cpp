// Bounded whole-file reads, durable writes and folder operations.
#include "engine/core/Files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/os/BoundedRead.h"
#include "engine/os/DurableFile.h"
#include "engine/os/Folders.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kAppFolder = "cellbreak";

struct FilesState {
    std::string dataOverride;
    std::string configOverride;
    std::string picturesOverride;
    Files::WriteFaultHook faultHook;
};
// Built on first use, so it is ready even for calls made during static initialisation. Its members
// are read and written without a lock, so overrides and the hook must not change while another
// thread is using Files.
FilesState& State() {
    static FilesState s;
    return s;
}
}  // namespace

std::string Files::DataFolder() {
    const FilesState& s = State();
    if (!s.dataOverride.empty()) return s.dataOverride;
    // There may be no running application, and an empty dataDir counts as not given. The choice is
    // made afresh on each call, so the result can change once an application starts or an override
    // is set.
    if (const Application* app = Application::CurrentOrNull(); app && !app->GetOptions().dataDir.empty())
        return app->GetOptions().dataDir;
    return os::UserDataFolder(kAppFolder);
}

void Files::SetDataFolderOverride(std::string path) {
    State().dataOverride = std::move(path);
}

std::string Files::ConfigFolder() {
    const FilesState& s = State();
    if (!s.configOverride.empty()) return s.configOverride;
    // The same option DataFolder uses, so without overrides both functions then return the same
    // folder.
    if (const Application* app = Application::CurrentOrNull(); app && !app->GetOptions().dataDir.empty())
        return app->GetOptions().dataDir;
    return os::UserConfigFolder(kAppFolder);
}

void Files::SetConfigFolderOverride(std::string path) {
    State().configOverride = std::move(path);
}

std::string Files::PicturesFolder() {
    const FilesState& s = State();
    if (!s.picturesOverride.empty()) return s.picturesOverride;
    // With dataDir "/tmp/run" this gives "/tmp/run/Pictures/cellbreak".
    if (const Application* app = Application::CurrentOrNull(); app && !app->GetOptions().dataDir.empty())
        return Join(Join(app->GetOptions().dataDir, "Pictures"), kAppFolder);
    return os::UserPicturesFolder(kAppFolder);
}

void Files::SetPicturesFolderOverride(std::string path) {
    State().picturesOverride = std::move(path);
}

bool Files::ReadBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                      std::string* error) {
    // error may be null, so the reason is collected in a local string first and FailWith decides
    // whether to store or log it.
    std::string reason;
    if (os::ReadRegularFile(path, maxBytes, out, reason)) return true;
    return FailWith(error, reason);
}

bool Files::ReadText(const std::string& path, std::string& out, size_t maxBytes, std::string* error) {
    std::string reason;
    if (os::ReadRegularFile(path, maxBytes, out, reason)) return true;
    return FailWith(error, reason);
}

bool Files::ReadStart(const std::string& path, size_t count, std::vector<uint8_t>& out, std::string* error) {
    std::string reason;
    if (os::ReadFileStart(path, count, out, reason)) return true;
    return FailWith(error, reason);
}

bool Files::WriteBytes(const std::string& path, std::span<const uint8_t> data, std::string* error) {
    // The view carries an explicit length, so zero bytes in the data do not cut it short.
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

bool Files::WriteText(const std::string& path, std::string_view text, std::string* error) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (path.empty() || path.back() == '/')
        return FailWith(error, "cannot write \"" + path + "\": not a file name");
    std::string reason;
    const auto& hook = State().faultHook;
    // Turns the hook's yes or no into the reason text WriteDurably takes. The hook is tested
    // before the call because calling an empty std::function throws. It is given the destination
    // path; the lambda's own argument is ignored.
    auto beforeRename = [&](const std::string&) -> std::string {
        return hook && hook(path) ? "simulated failure before the rename" : "";
    };
    if (!os::WriteDurably(path, text.data(), text.size(), reason, beforeRename))
        return FailWith(error, "cannot write \"" + path + "\": " + reason);
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
    const int removed = os::RemoveStaleTemporaries(folder);
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) + " temporary files of interrupted writes from \"" +
                  folder + "\"");
    return removed;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined gives false, just
    // like a missing one. IsFile and IsFolder work the same way, and all three follow links.
    return fs::exists(path, ec);
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::List(const std::string& folder, std::vector<FolderEntry>& out, std::string* error) {
    out.clear();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return FailWith(error, "cannot list \"" + folder + "\": " + ec.message());
    // On an error increment(ec) turns the iterator into the end iterator, so the loop simply
    // stops. Only the check of ec after the loop tells a broken listing from a complete one; out
    // then holds the entries read so far, unsorted.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec so that an entry whose type cannot be read is listed as a non-folder
        // instead of failing the whole listing.
        std::error_code typeError;
        out.push_back({it->path().filename().string(), it->is_directory(typeError)});
    }
    if (ec) return FailWith(error, "cannot list \"" + folder + "\": " + ec.message());
    // Directory iteration has no defined order. Names compare by character code, so "B" sorts
    // before "a".
    std::sort(out.begin(), out.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

bool Files::Copy(const std::string& from, const std::string& to, std::string* error) {
    std::string data;
    std::string reason;
    // The whole source is held in memory, so one above kDefaultMaxBytes (64 MiB) is refused.
    // Reading finishes before writing starts, so a failed read leaves the destination alone.
    // Passing &reason keeps the inner call from logging, and the failure is reported once.
    if (!ReadText(from, data, &reason)) return FailWith(error, "cannot copy: " + reason);
    if (!WriteText(to, data, &reason)) return FailWith(error, "cannot copy: " + reason);
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    // There is no fallback to copying, so a move between different file systems fails.
    fs::rename(from, to, ec);
    if (ec) return FailWith(error, "cannot rename \"" + from + "\" to \"" + to + "\": " + ec.message());
    return true;
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    // A missing path shows only in the return value, not in ec, which is why the result can be
    // ignored here.
    fs::remove(path, ec);
    if (ec) return FailWith(error, "cannot delete \"" + path + "\": " + ec.message());
    return true;
}

bool Files::CreateFolders(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The return value of create_directories is false for a folder that already exists, so it
    // cannot signal failure. The second test covers a path that is not a folder although ec is
    // clear; ec.message() would then have nothing useful to say.
    if (ec || !fs::is_directory(path)) {
        return FailWith(error,
                        "cannot create folder \"" + path + "\": " + (ec ? ec.message() : "not a folder"));
    }
    return true;
}

std::optional<std::chrono::system_clock::time_point> Files::LastWriteTime(const std::string& path,
                                                                          std::string* error) {
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec) {
        FailWith(error, "cannot read the time of \"" + path + "\": " + ec.message());
        return std::nullopt;
    }
    // The file clock may have another epoch and a finer tick than system_clock, so the time is
    // converted first and then cut to system_clock's duration.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(t));
}

std::string Files::FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // Without this case "/a" would give "", the same answer as for a bare name. Otherwise
    // "a/b.txt" gives "a", and a trailing slash is simply dropped: "a/b/" gives "a/b".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    // Lets the result of FolderOf for a bare name be joined again without gaining a leading "/".
    // It also guarantees that back() below has a character to look at.
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

void Files::SetWriteFaultHook(WriteFaultHook hook) {
    // The hook stays in force for every later write, including those made through WriteBytes and
    // Copy, until it is replaced.
    State().faultHook = std::move(hook);
}

}  // namespace engine
