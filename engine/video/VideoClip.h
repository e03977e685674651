// A video clip: an Ogg file of Theora pictures and an optional Vorbis sound, read when prepared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

// Loaded by Resources::Load<VideoClip>("Video/Vulmo_Day") from "Video/Vulmo_Day.ogv" in any data
// root or content bundle. Loading only notes the file; a player reads and checks it when it
// prepares the clip, so a broken file fails there (logged), never here.
class VideoClip final : public Resource {
public:
    // Files above this size are refused as broken.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    static std::unique_ptr<VideoClip> FromFile(std::string name, std::string file);
    // A clip held in memory (tests, the tool).
    static std::unique_ptr<VideoClip> FromBytes(std::string name, std::vector<uint8_t> bytes);

    const std::string& GetName() const { return m_Name; }
    // The file it was loaded from; empty for a clip held in memory.
    const std::string& GetFile() const { return m_File; }
    // The clip's bytes; false with error set when the file cannot be read or is too large.
    bool ReadBytes(std::vector<uint8_t>& out, std::string& error) const;

private:
    VideoClip() = default;
    std::string m_Name;
    std::string m_File;
    std::vector<uint8_t> m_Bytes;
};

}  // namespace engine
