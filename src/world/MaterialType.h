// What a registered map material is used for; read as MapMaterials::MaterialType.
#pragma once

// MT_Total is the count, not a kind: registering it is refused.
enum class MaterialType : int {
    MT_TileOrGameObject = 0,
    MT_Shadow = 1,
    MT_Light = 2,
    MT_Water = 3,
    MT_Total = 4
};
