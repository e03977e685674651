// The grades and kinds an item template is authored with; grades are used by their number.
#pragma once

#include "engine/core/FieldCodec.h"

// What an item can be used for; an item lists several, tried in order. Key and ContrabandPouch
// have no use action (doors test keys, a container asks for a pouch).
enum class ItemFunctionEnum {
    None = 0,
    Key = 1,
    Dig = 2,
    Climbup = 3,
    MoltenChoc = 4,
    Plunger = 5,
    CombShiv = 6,
    ToothbrushShiv = 7,
    ContrabandPouch = 8,
    Mop = 9,
    Rake = 10,
    WireCutters = 11,
    BindCharacter = 12,
    Chip = 13,
    FillWallGap = 14,
    Climbdown = 15,
    TunnelBrace = 16,
    WallBlock = 17,
    MedicalKit = 18,
    VentBreaking = 19,
    FillVentGap = 20,
    FillDugHole = 21,
    BedSheet = 22,
    BedDummy = 23,
    Stinger = 24,
    Pillow = 25,
    CoverCamera = 26,
    FillFenceGap = 27,
    EngeryBoost = 28,
};
ENGINE_ENUM_NAMES(ItemFunctionEnum, None, Key, Dig, Climbup, MoltenChoc, Plunger, CombShiv, ToothbrushShiv,
                  ContrabandPouch, Mop, Rake, WireCutters, BindCharacter, Chip, FillWallGap, Climbdown,
                  TunnelBrace, WallBlock, MedicalKit, VentBreaking, FillVentGap, FillDugHole, BedSheet,
                  BedDummy, Stinger, Pillow, CoverCamera, FillFenceGap, EngeryBoost)

// True for the functions aimed at the facing tile (equipping shows the next-tile highlight).
// MoltenChoc is handled apart.
constexpr bool IsTileTargetingFunction(ItemFunctionEnum e) {
    switch (e) {
        case ItemFunctionEnum::None:
        case ItemFunctionEnum::Key:
        case ItemFunctionEnum::MoltenChoc:
        case ItemFunctionEnum::Plunger:
        case ItemFunctionEnum::ContrabandPouch:
        case ItemFunctionEnum::BindCharacter:
        case ItemFunctionEnum::MedicalKit:
        case ItemFunctionEnum::EngeryBoost:
            return false;
        default:
            return true;
    }
}

enum class OutfitEnum { None = 0, Inmate = 1, Guard = 2, Medic = 3 };
ENGINE_ENUM_NAMES(OutfitEnum, None, Inmate, Guard, Medic)

// The spelling of the bad extreme is kept: templates and code name it so.
enum class GiftValueEnum {
    Bad_Extream = -5,
    Bad_VeryHigh = -4,
    Bad_High = -3,
    Bad_Medium = -2,
    Bad_Low = -1,
    None = 0,
    Low = 1,
    Medium = 2,
    High = 3,
    VeryHigh = 4,
    Extreme = 5,
};
ENGINE_ENUM_NAMES(GiftValueEnum, Bad_Extream, Bad_VeryHigh, Bad_High, Bad_Medium, Bad_Low, None, Low, Medium,
                  High, VeryHigh, Extreme)

enum class ItemSpawnChanceEnum {
    None = -1,
    VeryLow = 0,
    Low = 1,
    Medium = 2,
    High = 3,
    VeryHigh = 4,
    Num = 5
};
ENGINE_ENUM_NAMES(ItemSpawnChanceEnum, None, VeryLow, Low, Medium, High, VeryHigh, Num)

// Armour of an outfit, in percent.
enum class ArmorRating { None = 0, Low = 20, Medium = 50, High = 80 };
ENGINE_ENUM_NAMES(ArmorRating, None, Low, Medium, High)

enum class ItemHealingEnum { None = 0, VeryLow = 1, Low = 3, Medium = 5, High = 10, VeryHigh = 15 };
ENGINE_ENUM_NAMES(ItemHealingEnum, None, VeryLow, Low, Medium, High, VeryHigh)

enum class ItemEnergyEnum { None = 0, VeryLow = 1, Low = 3, Medium = 5, High = 10, VeryHigh = 15 };
ENGINE_ENUM_NAMES(ItemEnergyEnum, None, VeryLow, Low, Medium, High, VeryHigh)

enum class ItemConsumeEnum { None = 0, Normal = 1, Edible = 2 };
ENGINE_ENUM_NAMES(ItemConsumeEnum, None, Normal, Edible)

enum class ItemDigEnum {
    None = 0,
    UltraLow = 4,
    VeryLow = 12,
    Low = 15,
    Medium = 20,
    High = 25,
    Cheating = 100
};
ENGINE_ENUM_NAMES(ItemDigEnum, None, UltraLow, VeryLow, Low, Medium, High, Cheating)

enum class ItemChipEnum { None = 0, Low = 10, Medium = 15, High = 20 };
ENGINE_ENUM_NAMES(ItemChipEnum, None, Low, Medium, High)

enum class ItemCutEnum { None = 0, Low = 15, Medium = 20, High = 25 };
ENGINE_ENUM_NAMES(ItemCutEnum, None, Low, Medium, High)

// Seconds a bound character stays bound.
enum class ItemBindEnum { None = 0, Low = 30, Medium = 60, High = 120 };
ENGINE_ENUM_NAMES(ItemBindEnum, None, Low, Medium, High)

enum class ItemDamageEnum { None = 0, Low = 15, Medium = 20, High = 25, Cheating = 100 };
ENGINE_ENUM_NAMES(ItemDamageEnum, None, Low, Medium, High, Cheating)
