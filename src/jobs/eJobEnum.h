// The prison jobs; None is no job. The names are also used in map properties and save ids.
#pragma once

#include "engine/core/FieldCodec.h"

enum class eJobEnum {
    Laundry = 0,
    MetalShop = 1,
    WoodShop = 2,
    Janitor = 3,
    Gardener = 4,
    Kitchen = 5,
    Unloading = 6,
    MailMan = 7,
    Librarian = 8,
    OutfitMaking = 9,
    KitchenNoelaII = 10,
    None = 11,
};
ENGINE_ENUM_NAMES(eJobEnum, Laundry, MetalShop, WoodShop, Janitor, Gardener, Kitchen, Unloading, MailMan,
                  Librarian, OutfitMaking, KitchenNoelaII, None)
