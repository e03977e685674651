// Writing a file so that its bytes are on the device before anyone relies on them.
#pragma once

#include <cstddef>
#include <string>

namespace engine::os {

// Creates or truncates path, writes size bytes, flushes them to the device and closes the file.
// On failure returns false with a one-line reason in error; the file may then be partly written.
bool WriteAndSync(const std::string& path, const void* data, size_t size, std::string& error);
// Flushes a folder's entries (after a rename inside it); failures are ignored.
void SyncFolder(const std::string& folder);

}  // namespace engine::os
