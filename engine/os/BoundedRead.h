// Reading a file whole, never more than a limit, and only when it is a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::os {

// Reads all of path into out when it is a regular file (a link to one is followed) of at most
// maxBytes bytes. Its size is checked before anything is read and at most maxBytes + 1 bytes are
// ever read, so a file that grows meanwhile is refused too; a folder, device, pipe or socket is
// refused without being read (a pipe without waiting for a writer). On failure out is empty and
// error holds a one-line reason naming the path.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string& error);
// The first count bytes of a regular file (all of a shorter one), with the same refusals.
bool ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>& out, std::string& error);

}  // namespace engine::os
