// The data folders and the move-in of external files.
#include "framework/PlatformDataPath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace {
using engine::Files;
using engine::Log;

// Answers where the game's files lie and brings files from the external folder into the internal
// one. MoveAllFromExternalToInternal filters the folder's entries by extension and hands each
// match to MoveFromExternalToInternal, which compares write times, copies, and renames the source.
// Both ask for the folders anew, so a changed preference takes effect on the next call.
constexpr const char* kLogTag = "[PlatformDatapath::MoveFromExternalToInternal] ";

// The dot is part of the result: "a.tar.gz" gives ".gz", and a name without a dot gives empty
// text. Listed extensions therefore need their leading dot.
std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// equivalent compares the folders themselves, so two spellings of one folder, or a link to it,
// match. With the error code passed in, a missing path gives false instead of throwing.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}
}  // namespace

std::string PlatformDataPath::Path() {
    return GetPath();
}

std::string PlatformDataPath::GetPath() {
    return AndroidGetFilesDir();
}

std::string PlatformDataPath::AndroidExternalPath() {
    return AndroidGetExternalFilesDir();
}

std::string PlatformDataPath::AndroidGetFilesDir() {
    return Files::DataFolder();
}

std::string PlatformDataPath::AndroidGetExternalFilesDir() {
    return engine::PreferenceStore::GetString(kExternalFolderKey, "");
}

bool PlatformDataPath::MoveAllFromExternalToInternal(const std::vector<std::string>& fileExtensions) {
    const std::string external = AndroidExternalPath();
    if (external.empty() || !Files::IsFolder(external)) return false;
    const std::string internal = Path();
    if (SameFolder(external, internal)) {
        Log::Warning("the external data folder \"" + external +
                     "\" is the data folder itself; nothing moved");
        return false;
    }
    // The listing is complete before the first move, so the ".backup" files made below are not met
    // in the same pass.
    std::vector<engine::FolderEntry> entries;
    if (!Files::List(external, entries)) return false;
    int moved = 0;
    for (const engine::FolderEntry& e : entries) {
        if (e.isFolder) continue;
        const std::string ext = Extension(e.name);
        if (std::find(fileExtensions.begin(), fileExtensions.end(), ext) == fileExtensions.end()) continue;
        if (MoveFromExternalToInternal(e.name)) ++moved;
    }
    return moved > 0;
}

bool PlatformDataPath::MoveFromExternalToInternal(const std::string& file) {
    const std::string external = AndroidExternalPath();
    const std::string internal = Path();
    if (external.empty() || internal.empty()) return false;
    const std::string source = Files::Join(external, file);
    const std::string target = Files::Join(internal, file);
    if (!Files::IsFile(source)) return false;
    Log::Info(std::string(kLogTag) + "Existing data found: " + source);
    if (Files::Exists(target)) {
        Log::Info(std::string(kLogTag) + "Existing data also found: '" + target + "'");
        auto targetTime = Files::LastWriteTime(target);
        auto sourceTime = Files::LastWriteTime(source);
        // Without both times nothing shows which copy is newer, so neither is overwritten.
        if (!targetTime || !sourceTime) {
            Log::Error(std::string(kLogTag) + "cannot compare the times of '" + source + "' and '" + target +
                       "'; both are left as they are");
            return false;
        }
        // The internal copy wins when it is as new as the external one or newer.
        if (*targetTime >= *sourceTime) {
            Files::Rename(source, source + ".backup");
            return false;
        }
    }
    Log::Info(std::string(kLogTag) + "Moving from '" + source + "' to '" + target + "'");
    if (!Files::CreateFolders(internal) || !Files::Copy(source, target)) return false;
    // Renamed only after the copy succeeded, so the source keeps its name for another try when
    // copying fails.
    Files::Rename(source, source + ".backup");
    return true;
}
