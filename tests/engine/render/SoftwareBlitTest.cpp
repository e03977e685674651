// The software target draws the common stretches and blends itself: its pixels must be exactly
// those SDL's own software renderer gives for the same draws, whatever the scale, the clip, the
// flips, the alpha of texels and target, and SDL draws mixed in between.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color32;
using engine::IntRect;

// The flags choose which kinds of draw a run may contain, and the seed fixes the random sequence,
// so a failing mix can be repeated with the same draws.
struct DrawMix {
    const char* name;
    unsigned seed;
    int draws;
    bool clips;          // random clip rectangles, some leaving the target
    bool offEdge;        // pictures crossing the target's edges
    bool others;         // tints, additive blends and filled rectangles (SDL draws them)
    bool wholeScales;    // only scales of 1 to 4
    bool tints = false;  // most draws tinted, some only in alpha
};

// Lets GoogleTest name the mix in its output instead of dumping the struct's bytes.
void PrintTo(const DrawMix& m, std::ostream* os) {
    *os << m.name;
}

// Random texels: a third opaque, some clear, the rest partly transparent.
std::shared_ptr<engine::Texture> RandomTexture(std::mt19937& rng, int w, int h, bool opaque) {
    engine::Image img(w, h);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Kind 0 is opaque, kind 1 is one of the two extremes by the low bit of a random byte
            // (7 gives 0, 8 gives 255), and kind 2 takes any alpha. Fully clear and fully opaque
            // texels thus turn up far more often than chance would give them.
            int k = kind(rng);
            uint8_t a = opaque || k == 0 ? 255
                        : k == 1         ? static_cast<uint8_t>(byte(rng) & 1 ? 0 : 255)
                                         : static_cast<uint8_t>(byte(rng));
            // Values in braces are evaluated from left to right, so the channels take their random
            // numbers in a fixed order; as plain function arguments the order would be up to the
            // compiler.
            img.SetPixel(x, y,
                         {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                          static_cast<uint8_t>(byte(rng)), a});
        }
    }
    return engine::Texture::FromImage(img, "random");
}

// Alpha leaves the switch and shares the final return, so every path gives a mode.
SDL_BlendMode ToSDL(BlendMode b) {
    switch (b) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software renderer on its own surface: the reference.
struct Reference {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::vector<SDL_Texture*> textures;

    Reference(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Reference() {
        // Textures go first, since destroying a renderer also frees its textures and they could
        // not be touched afterwards; the surface goes last because the renderer draws into it.
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The bytes are copied as they are, without conversion, so the surface has to be in ARGB8888
    // already.
    SDL_Texture* Upload(SDL_Surface* pixels) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           pixels->w, pixels->h);
        SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch);
        // Nearest sampling takes one texel for each pixel, so a scaled picture holds no mixed
        // colours and can be compared exactly.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        textures.push_back(t);
        return t;
    }
};

class SoftwareBlit : public ::testing::TestWithParam<DrawMix> {};

// Each random draw goes to the device and to the reference with the same arguments, and the two
// pictures are compared at the end. A single wrong pixel in any draw fails the test unless later
// draws cover it.
TEST_P(SoftwareBlit, DrawsExactlyWhatSdlsSoftwareRendererDraws) {
    const DrawMix& mix = GetParam();
    constexpr int kW = 96, kH = 64;
    // One generator feeds the textures, the background and the draws in turn. Adding or dropping a
    // single random call therefore changes everything after it and gives every mix a new picture.
    std::mt19937 rng(mix.seed);
    auto device = engine::SdlRenderDevice::CreateOffscreen(kW, kH);
    ASSERT_NE(device, nullptr);
    Reference ref(kW, kH);
    ASSERT_NE(ref.renderer, nullptr);

    // Two textures with mixed alpha and one fully opaque; 7 x 5 adds odd sizes, which do not
    // divide evenly when scaled.
    std::vector<std::shared_ptr<engine::Texture>> textures = {
        RandomTexture(rng, 16, 16, false), RandomTexture(rng, 24, 16, true), RandomTexture(rng, 7, 5, false)};
    // Each texture with its flips, as the reference draws them: mirrored copies.
    std::vector<std::vector<SDL_Texture*>> uploads;
    for (auto& t : textures) {
        uploads.emplace_back();
        // The number is a pair of bits, 1 for a horizontal flip and 2 for a vertical one, so 3 is
        // both. The mirror index further down is built the same way and has to stay in step.
        for (int flip = 0; flip < 4; ++flip) uploads.back().push_back(ref.Upload(t->GetSurface(flip)));
    }

    std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
    // The background's alpha is random too, so blending onto a target that is not opaque is
    // compared as well.
    const Color32 background{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                             static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng))};
    device->Clear(background);
    SDL_SetRenderDrawBlendMode(ref.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ref.renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(ref.renderer);

    for (int i = 0; i < mix.draws; ++i) {
        // The clip stays in force for later draws until it is changed or lifted, and both sides
        // have to change it at the same point.
        if (mix.clips && percent(rng) < 30) {
            if (percent(rng) < 30) {
                device->SetClip(nullptr);
                SDL_RenderSetClipRect(ref.renderer, nullptr);
            } else {
                // The corner lies from -16 to 79 across and from -16 to 47 down, with sizes from 1
                // up to the whole target, so a clip can start outside the target or run past its
                // far edge.
                IntRect c{byte(rng) % kW - 16, byte(rng) % kH - 16, byte(rng) % kW + 1, byte(rng) % kH + 1};
                device->SetClip(&c);
                SDL_Rect r{c.x, c.y, c.w, c.h};
                SDL_RenderSetClipRect(ref.renderer, &r);
            }
        }
        if (mix.others && percent(rng) < 15) {
            const engine::Rect dst{float(byte(rng) % kW - 8), float(byte(rng) % kH - 8),
                                   float(byte(rng) % 40 + 1), float(byte(rng) % 30 + 1)};
            const Color32 c{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                            static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng))};
            // Filled rectangles also check the hand-over between the two ways of drawing: textures
            // drawn afterwards must blend onto what the rectangle left.
            device->FillRect(dst, c, BlendMode::Alpha);
            SDL_SetRenderDrawBlendMode(ref.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(ref.renderer, c.r, c.g, c.b, c.a);
            const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
            SDL_RenderFillRectF(ref.renderer, &d);
            // A rectangle takes the place of this round's texture draw.
            continue;
        }
        const size_t ti = static_cast<size_t>(byte(rng)) % textures.size();
        engine::Texture& tex = *textures[ti];
        IntRect src{byte(rng) % tex.Width(), byte(rng) % tex.Height(), 0, 0};
        // The size is limited by what is left beside the corner: with x = 10 in a texture 16 wide,
        // the width is 1 to 6, so the source never leaves the texture.
        src.w = 1 + byte(rng) % (tex.Width() - src.x);
        src.h = 1 + byte(rng) % (tex.Height() - src.y);
        // Whole pictures are the usual case, so two in five draws use one in place of the random
        // part.
        if (percent(rng) < 40) src = {0, 0, tex.Width(), tex.Height()};
        // Without whole scales, half the draws use 3.2 and the rest anything from 0.1 to about
        // 6.5, so pictures are shrunk as well as enlarged.
        float scale = mix.wholeScales ? float(1 + byte(rng) % 4)
                                      : (percent(rng) < 50 ? 3.2f : byte(rng) / 40.0f + 0.1f);
        // Sizes are rounded to whole pixels and kept at 1 or more: 2 texels at 0.1 would round to
        // nothing.
        const float w = std::max(1.0f, std::round(src.w * scale));
        // One draw in five is stretched a tenth further in height, so the two axes have different
        // steps: 16 texels at 3.2 are 51 pixels across but 56 down.
        const float h = std::max(1.0f, std::round(src.h * (percent(rng) < 20 ? scale * 1.1f : scale)));
        // With offEdge the left edge runs from -20 to 115 and the top from -20 to 83, so some
        // pictures cross an edge and some miss the target entirely. Without it, they start at 0 to
        // 95 and 0 to 63.
        const int reach = mix.offEdge ? 40 : 0;
        const float x = float(byte(rng) % (kW + reach) - reach / 2),
                    y = float(byte(rng) % (kH + reach) - reach / 2);
        const engine::Rect dst{x, y, w, h};
        // Additive comes up only in mixes with other draws; the rest are split evenly between
        // plain copies and alpha blending.
        const BlendMode blend = mix.others && percent(rng) < 10
                                    ? BlendMode::Additive
                                    : (percent(rng) < 50 ? BlendMode::None : BlendMode::Alpha);
        // White at full alpha changes nothing, so draws that skip both branches below are
        // untinted.
        Color32 tint{255, 255, 255, 255};
        if (mix.others && percent(rng) < 20)
            tint = {200, static_cast<uint8_t>(byte(rng)), 90, static_cast<uint8_t>(byte(rng))};
        if (mix.tints && percent(rng) < 80) {
            // Below 40 only the colour is tinted, from 40 to 59 only the alpha, and from 60 on
            // both, so each of the three combinations gets its share of draws.
            const int kind = percent(rng);
            const auto channel = [&] { return static_cast<uint8_t>(byte(rng)); };
            tint = kind < 40   ? Color32{channel(), channel(), channel(), 255}
                   : kind < 60 ? Color32{255, 255, 255, channel()}
                               : Color32{channel(), channel(), channel(), channel()};
        }
        const bool flipX = percent(rng) < 25, flipY = percent(rng) < 25;
        // The device gets the source rectangle as it lies in the unflipped texture, together with
        // the flags; the reference below needs a mirrored copy and a mirrored rectangle for the
        // same result.
        device->DrawTexture(tex, src, dst, tint, blend, 0.0f, {}, flipX, flipY);

        const int mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
        SDL_Texture* t = uploads[ti][mirror];
        SDL_Rect s{src.x, src.y, src.w, src.h};
        // In a mirrored copy the same texels count from the other side: columns 2 to 6 of 16,
        // which is x = 2 and w = 5, become 16 - 2 - 5 = 9, columns 9 to 13.
        if (flipX) s.x = tex.Width() - src.x - src.w;
        if (flipY) s.y = tex.Height() - src.y - src.h;
        // SDL keeps tint, alpha and blend mode on the texture, so all three are set for every
        // draw; otherwise the last draw's values would carry over.
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_SetTextureBlendMode(t, ToSDL(blend));
        const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderCopyF(ref.renderer, t, &s, &d);
    }

    // SDL gathers draw commands and runs them later, so they have to be flushed before the surface
    // is read directly.
    SDL_RenderFlush(ref.renderer);
    const engine::Image expected = engine::Image::FromSurface(ref.surface);
    const engine::Image actual = device->ReadPixels();
    ASSERT_EQ(actual.Width(), kW);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Equal pixels are skipped; the others are counted, and the first in reading order is
            // kept for the message.
            if (actual.GetPixel(x, y) == expected.GetPixel(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    // GoogleTest builds the message only on failure, when firstX and firstY have been set, so the
    // pixel at -1, -1 is never asked for.
    EXPECT_EQ(differing, 0) << "pixels differ from SDL's, the first at " << firstX << ", " << firstY << ": "
                            << actual.GetPixel(firstX, firstY) << " instead of "
                            << expected.GetPixel(firstX, firstY);
}

// The mixes build on each other: whole scales alone, then any scale over the edges, then clips,
// then draws left to SDL, and tints apart from those. The first one to fail narrows down which
// kind of draw is at fault. Those that do not name tints get its default, false.
INSTANTIATE_TEST_SUITE_P(Mixes, SoftwareBlit,
                         ::testing::Values(DrawMix{.name = "WholeScalesInside",
                                                   .seed = 1,
                                                   .draws = 80,
                                                   .clips = false,
                                                   .offEdge = false,
                                                   .others = false,
                                                   .wholeScales = true},
                                           DrawMix{.name = "AnyScaleOffTheEdges",
                                                   .seed = 2,
                                                   .draws = 120,
                                                   .clips = false,
                                                   .offEdge = true,
                                                   .others = false,
                                                   .wholeScales = false},
                                           DrawMix{.name = "Clipped",
                                                   .seed = 3,
                                                   .draws = 150,
                                                   .clips = true,
                                                   .offEdge = true,
                                                   .others = false,
                                                   .wholeScales = false},
                                           DrawMix{.name = "MixedWithSdlDraws",
                                                   .seed = 4,
                                                   .draws = 200,
                                                   .clips = true,
                                                   .offEdge = true,
                                                   .others = true,
                                                   .wholeScales = false},
                                           DrawMix{.name = "Tinted",
                                                   .seed = 5,
                                                   .draws = 200,
                                                   .clips = true,
                                                   .offEdge = true,
                                                   .others = false,
                                                   .wholeScales = false,
                                                   .tints = true},
                                           DrawMix{.name = "TintedWholeScalesInside",
                                                   .seed = 6,
                                                   .draws = 150,
                                                   .clips = false,
                                                   .offEdge = false,
                                                   .others = false,
                                                   .wholeScales = true,
                                                   .tints = true}),
                         [](const ::testing::TestParamInfo<DrawMix>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
