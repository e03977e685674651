// The clip resource and its loader.
#include "engine/video/VideoClip.h"

#include "engine/core/Files.h"

namespace engine {
namespace {
std::unique_ptr<VideoClip> LoadVideoClip(const ResourceFile& file, std::string&) {
    return VideoClip::FromFile(file.resourcePath, file.filePath);
}
[[maybe_unused]] const bool s_VideoLoader = Resources::RegisterLoader<VideoClip>({".ogv"}, &LoadVideoClip);
}  // namespace

std::unique_ptr<VideoClip> VideoClip::FromFile(std::string name, std::string file) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<VideoClip> clip(new VideoClip());
    clip->m_Name = std::move(name);
    clip->m_File = std::move(file);
    return clip;
}

std::unique_ptr<VideoClip> VideoClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    std::unique_ptr<VideoClip> clip(new VideoClip());
    clip->m_Name = std::move(name);
    clip->m_Bytes = std::move(bytes);
    return clip;
}

bool VideoClip::ReadBytes(std::vector<uint8_t>& out, std::string& error) const {
    // An empty m_File marks a clip held in memory; both branches apply the same size limit.
    if (m_File.empty()) {
        if (m_Bytes.size() > kMaxFileBytes) {
            error = "the clip is too large";
            return false;
        }
        out = m_Bytes;
        return true;
    }
    return Files::ReadBytes(m_File, out, kMaxFileBytes, &error);
}

}  // namespace engine
