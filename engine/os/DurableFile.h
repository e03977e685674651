// Writing a file so that its bytes are on the device before anyone relies on them, and never
// through a link or over anything but a regular file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine::os {

// Writes size bytes to path: into a new temporary file beside it (a unique name, created
// exclusively and without following links), flushed to the device, then renamed over path, and
// the folder flushed. path must be absent or a regular file: a link, folder, device or pipe there
// is refused before anything is written. beforeRename, when given, runs after the flush with the
// temporary file's path; a non-empty reason from it fails the write there. On any failure path is
// left as it was, the temporary file is removed and error holds a one-line reason.
bool WriteDurably(const std::string& path, const void* data, size_t size, std::string& error,
                  const std::function<std::string(const std::string& temporary)>& beforeRename = {});

// The names WriteDurably gives its temporary files ("<name>.tmp.XXXXXX"), and the plain
// "<name>.tmp" of earlier versions of the game.
bool IsTemporaryName(std::string_view name);
// Removes what interrupted writes left in folder (not its subfolders): entries with a temporary
// name that are regular files or links (a link is removed, never followed). The count removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace engine::os
