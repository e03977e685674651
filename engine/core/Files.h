// Files and folders: the game's data and config folders, whole-file reads and atomic writes.
//
// Error convention, shared with the field codecs (FieldCodec.h) and ObjectFormat: a fallible call
// returns bool (or an empty optional) and takes a trailing `std::string* error = nullptr`. Given,
// it gets a one-line reason; left out, the reason is logged as an error (FailWith in Log.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FolderEntry {
    std::string name;  // the entry's own name, no folder part
    bool isFolder = false;
};

// Every call works on plain filesystem paths (outside input is confined by DataRoots or by
// the caller). Failure reasons name the path.
class Files {
public:
    // The player's data folder (saves, screenshots...): the override when set, else the running
    // application's data folder option, else $XDG_DATA_HOME/cellbreak, else
    // ~/.local/share/cellbreak. Not created here.
    static std::string DataFolder();
    // "" clears the override.
    static void SetDataFolderOverride(std::string path);
    // Where the preference store lives: the override, else the running application's data folder
    // option (a run given a data folder writes nothing anywhere else), else
    // $XDG_CONFIG_HOME/cellbreak, else ~/.config/cellbreak.
    static std::string ConfigFolder();
    static void SetConfigFolderOverride(std::string path);
    // Where pictures the player saves go: the override when set, else "Pictures/cellbreak" in the
    // running application's data folder option (a run with its own data folder keeps its pictures
    // there too), else $XDG_PICTURES_DIR/cellbreak, else ~/Pictures/cellbreak; "" where the platform
    // has no such folder. Not created here.
    static std::string PicturesFolder();
    static void SetPicturesFolderOverride(std::string path);

    // Whole-file reads of anything that may come from outside. Only a regular file (or a link to
    // one) is read, and only when it holds at most maxBytes bytes: the size is checked before
    // reading and at most maxBytes + 1 bytes are ever read. A folder, device, pipe or socket is
    // refused at once, without waiting or reading.
    static constexpr size_t kDefaultMaxBytes = size_t{64} << 20;
    static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                          std::string* error = nullptr);
    static bool ReadText(const std::string& path, std::string& out, size_t maxBytes,
                         std::string* error = nullptr);
    static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out, std::string* error = nullptr) {
        return ReadBytes(path, out, kDefaultMaxBytes, error);
    }
    static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr) {
        return ReadText(path, out, kDefaultMaxBytes, error);
    }
    // The first count bytes of a regular file (all of a shorter one), refused like the reads above.
    static bool ReadStart(const std::string& path, size_t count, std::vector<uint8_t>& out,
                          std::string* error = nullptr);

    // Durable: the bytes go to a new temporary file in the same folder (a unique name, created
    // exclusively, never through a link), are flushed to the device and the temporary file is
    // then renamed over path. path must be absent or a regular file: a link, folder, device or
    // pipe there is refused and left alone. On any failure the old file (if any) is left as it
    // was and the temporary file is removed. The folder must exist.
    static bool WriteBytes(const std::string& path, std::span<const uint8_t> data,
                           std::string* error = nullptr);
    static bool WriteText(const std::string& path, std::string_view text, std::string* error = nullptr);
    // Removes the temporary files that interrupted writes left in folder (not in its subfolders);
    // the count removed. Run at start, before anything is written.
    static int RemoveStaleTemporaries(const std::string& folder);

    static bool Exists(const std::string& path);
    static bool IsFile(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Entries sorted by name; false for a missing or unreadable folder.
    static bool List(const std::string& folder, std::vector<FolderEntry>& out, std::string* error = nullptr);
    // Replaces an existing destination, atomically like WriteBytes.
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Replaces an existing destination file.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Removes a file or an empty folder; a missing path is not an error.
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Creates the folder and its missing parents; true when it already exists.
    static bool CreateFolders(const std::string& path, std::string* error = nullptr);
    static std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path,
                                                                              std::string* error = nullptr);

    // The folder part of a path ("" for a bare name), and a path joined with "/".
    static std::string FolderOf(const std::string& path);
    static std::string Join(std::string_view folder, std::string_view name);

    // Test hook: called with the destination path after the temporary file is written and flushed,
    // just before the rename (the temporary file lies in the same folder); returning true makes
    // the write fail there. Empty to remove.
    using WriteFaultHook = std::function<bool(const std::string& path)>;
    static void SetWriteFaultHook(WriteFaultHook hook);
};

}  // namespace engine
