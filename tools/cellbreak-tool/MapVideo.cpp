// "mapvideo": a slow pan over a map's main floor, drawn through the game's renderer, as a clip.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MapScene.h"
#include "ToolCommand.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/video/OgvWriter.h"
#include "engine/xml/XmlConvert.h"

namespace {

// Renders a pan over one floor of a map off screen and encodes it as a video with an optional
// sound bed. Run checks the words, then starts the application, builds the scene, sets up the
// camera and fills the encoder's options, with Bed making the sound. The encoder calls back for
// each picture: the callback moves the camera, steps the application once and copies the rendered
// screen out. The application has to exist before the scene is built, and the output is written
// only once encoding has succeeded.
const char* const kUsage =
    "usage: cellbreak-tool mapvideo FILE.tmx OUT.ogv [--night] [--seconds S] [--sound RESOURCE]\n"
    "  a pan along the middle of the main floor, 640x360 at 30 frames a second, 8 s unless told;\n"
    "  --night tints it as by night; the sound bed is a generated sound (Music/FreeTime unless told,\n"
    "  none with --sound \"\")\n";

// kRate sets both the application's frame step and the clip's rate, so a second of game time fills
// a second of video.
constexpr int kWidth = 640, kHeight = 360, kRate = 30;
constexpr float kFadeSeconds = 0.5f;

// The sound bed: the clip's samples repeated to the length, faded in and out, at 60%.
std::vector<int16_t> Bed(const engine::AudioClip& clip, int64_t frames, int& channels) {
    const auto& s = clip.GetSamples();
    channels = s->channels;
    std::vector<int16_t> out;
    // An empty clip gives an empty bed, with `channels` already set; going on would take a
    // remainder by zero in the loop below.
    if (s->frames == 0) return out;
    out.resize(static_cast<size_t>(frames) * channels);
    const auto fade = static_cast<int64_t>(kFadeSeconds * engine::AudioClip::kSampleRate);
    for (int64_t i = 0; i < frames; ++i) {
        // Distance in sample frames to the nearer end, as a share of the fade: 0 at the first and
        // last frame, 0.5 halfway through the fade (gain 0.3), and 1 between the fades, where
        // `fade` is the smallest of the three.
        const float edge = static_cast<float>(std::min({i, frames - 1 - i, fade})) / static_cast<float>(fade);
        const float gain = 0.6f * std::clamp(edge, 0.0f, 1.0f);
        // Samples are interleaved, so frame i starts at i * channels. The remainder wraps the
        // source back to its first frame when the bed is longer than the clip.
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(i * channels + c)] =
                static_cast<int16_t>(s->data[static_cast<size_t>((i % s->frames) * channels + c)] * gain);
    }
    return out;
}

int Run(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool night = false;
    float seconds = 8.0f;
    std::string sound = "Music/FreeTime";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--night") {
            night = true;
        } else if (args[i] == "--seconds" && i + 1 < args.size()) {
            // Written as !(seconds >= 1) so that a NaN, which fails every comparison, is refused
            // as well. The index has already moved on, so args[i] in the message is the value
            // given.
            if (!engine::XmlConvert::TryParse(std::string_view(args[++i]), seconds) || !(seconds >= 1.0f) ||
                seconds > 60.0f) {
                std::fprintf(stderr, "cellbreak-tool mapvideo: --seconds wants 1 to 60, not \"%s\"\n",
                             args[i].c_str());
                return 2;
            }
        } else if (args[i] == "--sound" && i + 1 < args.size()) {
            sound = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& out = words[1];

    // Declared before the scene, so it is running when Build needs it and is destroyed after the
    // scene.
    tool::QuietApplication quiet(1.0 / kRate);
    engine::Application& app = quiet.App();
    tool::MapScene scene;
    const engine::Color tint =
        night ? engine::Color{0.30f, 0.36f, 0.58f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Build prints its own message, so only the exit code is left to give here.
    if (!scene.Build("mapvideo", words[0], "1", false, tint)) return 1;
    const Pellan::Map& map = scene.map;

    // Tiles drawn at their own size; the view pans from the left of the floor to its right.
    const float ppu = static_cast<float>(std::max(map.TileWidth, 1));
    // Half the view in tiles, one tile being one unit: with 16-pixel tiles it is 20 by 11.25.
    const float halfW = kWidth / ppu / 2.0f, halfH = kHeight / ppu / 2.0f;
    // The camera's centre stops half a view short of each side. With halfW 20, a map 100 wide pans
    // from 20 to 80; one 30 wide gives 15 for both ends, so the view stays on its middle.
    const float x0 = std::min(halfW, map.Width / 2.0f);
    const float x1 = std::max(static_cast<float>(map.Width) - halfW, x0);
    const float y =
        std::clamp(map.Height / 2.0f, std::min(halfH, map.Height / 2.0f), static_cast<float>(map.Height));
    // The draw callback takes only pictures of exactly this size.
    engine::RenderModule::Get()->SetScreenSize(kWidth, kHeight);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, which makes one tile pixel one screen
    // pixel.
    camera->SetOrthographicSize(halfH);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x101218ff));

    engine::OgvOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frameRate = kRate;
    o.frameCount = static_cast<int>(std::lround(seconds * kRate));
    if (!sound.empty()) {
        const auto* clip = engine::Resources::Load<engine::AudioClip>(sound);
        if (!clip) {
            std::fprintf(stderr, "cellbreak-tool mapvideo: no sound %s in the data roots\n", sound.c_str());
            return 1;
        }
        // The bed's length in sample frames matches the clip's. Multiplying before dividing keeps
        // the rounding loss below one sample frame.
        o.sound = Bed(*clip, static_cast<int64_t>(o.frameCount) * engine::AudioClip::kSampleRate / kRate,
                      o.channels);
    }
    const int frames = o.frameCount;
    auto draw = [&](int i, uint32_t* argb) {
        // Eased at both ends, so the pan starts and stops gently.
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 0.0f;
        // Smoothstep: its slope is zero at both ends. At t = 0.25 it gives 0.0625 * 2.5 = 0.156,
        // at t = 0.5 exactly 0.5.
        const float e = t * t * (3.0f - 2.0f * t);
        // Map rows count downward while the scene's y points up, hence -y.
        cam->GetTransform()->SetPosition({x0 + (x1 - x0) * e, -y, -10.0f});
        app.Frame(1.0 / kRate);
        const engine::Image image = engine::RenderModule::Get()->RenderScreenToImage();
        if (image.Width() != kWidth || image.Height() != kHeight) return;
        const uint8_t* p = image.Bytes().data();
        // Four bytes a pixel, red first, packed as ARGB with alpha forced to opaque: bytes 10 12
        // 18 (hex) become 0xFF101218.
        for (int k = 0; k < kWidth * kHeight; ++k, p += 4)
            argb[k] =
                0xFF000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    };
    std::vector<uint8_t> bytes;
    std::string error;
    // The short circuit keeps a failed encoding from touching the output file; either step leaves
    // its reason in `error`.
    if (!engine::EncodeOgv(o, draw, bytes, error) || !engine::Files::WriteBytes(out, bytes, &error)) {
        std::fprintf(stderr, "cellbreak-tool mapvideo: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%d frames, %dx%d, %s, %s)\n", out.c_str(), frames, kWidth, kHeight,
                night ? "night" : "day", sound.empty() ? "no sound" : sound.c_str());
    return 0;
}

}  // namespace

TOOL_COMMAND(mapvideo, "mapvideo",
             "  mapvideo FILE.tmx OUT.ogv [--night] [--seconds S] [--sound RESOURCE]\n"
             "                                          a pan over a map's main floor as a video clip\n",
             Run)
