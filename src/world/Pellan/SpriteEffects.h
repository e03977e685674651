// The flips a map cell or tile object applies to its tile's picture, from the GID's top bits.
#pragma once

#include <cstdint>

namespace Pellan {

// Bit flags. FlipDiagonally is Tiled's anti-diagonal flip (an x/y swap of the picture, applied
// before the other two); tiles rotated in the editor carry it.
enum class SpriteEffects : uint8_t { None = 0, FlipHorizontally = 1, FlipVertically = 2, FlipDiagonally = 4 };

constexpr SpriteEffects operator|(SpriteEffects a, SpriteEffects b) {
    return static_cast<SpriteEffects>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(SpriteEffects set, SpriteEffects flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// The GID bits of a cell or tile object: bit 31 horizontal, 30 vertical, 29 diagonal flip, 28 the
// hexagonal 120° turn (cleared, unused here). The tile record is looked up with all four cleared.
struct Gid {
    static constexpr uint32_t kFlipHorizontally = 0x80000000u;
    static constexpr uint32_t kFlipVertically = 0x40000000u;
    static constexpr uint32_t kFlipDiagonally = 0x20000000u;
    static constexpr uint32_t kRotateHexagonal = 0x10000000u;
    static constexpr uint32_t kFlagBits =
        kFlipHorizontally | kFlipVertically | kFlipDiagonally | kRotateHexagonal;

    static constexpr int Id(uint32_t raw) { return static_cast<int>(raw & ~kFlagBits); }
    static constexpr SpriteEffects Effects(uint32_t raw) {
        return static_cast<SpriteEffects>(((raw & kFlipHorizontally) ? 1 : 0) |
                                          ((raw & kFlipVertically) ? 2 : 0) |
                                          ((raw & kFlipDiagonally) ? 4 : 0));
    }
};

}  // namespace Pellan
