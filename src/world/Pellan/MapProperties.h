// The property vocabulary of the game's maps: every name the game reads, with where it stands and its type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "world/Pellan/PropertyCollection.h"

namespace Pellan {

// A property name with the type it is read as, hashed at compile time. Read goes through the
// owner's exact, case-sensitive reader, so a missing property reads as "", 0, 0.0f or false:
//   int floors = MapProperties::TotalFloors.Read(map);
template <class T>
struct PropertyName {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string>);
    std::string_view Name;
    int32_t Hash;

    constexpr explicit PropertyName(std::string_view name)
        : Name(name), Hash(PropertyCollection::HashAscii(name)) {}

    // Owner: Map, Layer (and its kinds), MapObject, TileSet or Tile.
    template <class Owner>
    T Read(const Owner& owner) const {
        if constexpr (std::is_same_v<T, int>) {
            return owner.GetPropertyAsInt(Hash);
        } else if constexpr (std::is_same_v<T, float>) {
            return owner.GetPropertyAsFloat(Hash);
        } else if constexpr (std::is_same_v<T, bool>) {
            return owner.GetPropertyAsBoolean(Hash);
        } else {
            return owner.GetPropertyAsString(Hash);
        }
    }
};

namespace MapProperties {

// On the map.
inline constexpr PropertyName<int> TotalFloors{"TotalFloors"};
// The job the player holds at the start of a new game: an eJobEnum name; "" or another text for none.
inline constexpr PropertyName<std::string> Starting_Job{"Starting_Job"};

// On layers.
inline constexpr PropertyName<int> FloorID{"FloorID"};
// "tile", "collision", "objects", "trigger", "shadows", "lights", compared in any case.
inline constexpr PropertyName<std::string> FloorType{"FloorType"};
inline constexpr PropertyName<bool> Peekable{"Peekable"};
inline constexpr PropertyName<bool> CanBeSeenFromAbove{"CanBeSeenFromAbove"};
inline constexpr PropertyName<float> AmbientR{"AmbientR"};
inline constexpr PropertyName<float> AmbientG{"AmbientG"};
inline constexpr PropertyName<float> AmbientB{"AmbientB"};
inline constexpr PropertyName<float> AmbientA{"AmbientA"};
inline constexpr PropertyName<std::string> LightSetting{"LightSetting"};
inline constexpr PropertyName<std::string> SortingLayer{"SortingLayer"};
// Also on map objects and tiles.
inline constexpr PropertyName<std::string> PhysicsLayer{"PhysicsLayer"};
inline constexpr PropertyName<bool> Chippable{"Chippable"};
inline constexpr PropertyName<bool> Cuttable{"Cuttable"};
inline constexpr PropertyName<bool> Jumpable{"Jumpable"};
inline constexpr PropertyName<bool> AutoGenCollision{"AutoGenCollision"};
inline constexpr PropertyName<bool> Electric{"Electric"};

// On map objects. Height is set by a "Jumpable" layer to the object's name in the file (read as
// text or as a number; 0 or no number marks a roof edge).
inline constexpr PropertyName<std::string> Height{"Height"};
inline constexpr PropertyName<float> RotX{"RotX"};
inline constexpr PropertyName<float> RotY{"RotY"};
inline constexpr PropertyName<float> RotZ{"RotZ"};
inline constexpr PropertyName<bool> DetachParent{"detach_parent"};
inline constexpr PropertyName<bool> DetachPrefab{"detach prefab"};
inline constexpr PropertyName<bool> TransferCollider{"transfer collider"};
inline constexpr PropertyName<std::string> BelongsTo{"BelongsTo"};
inline constexpr PropertyName<std::string> AssignedTo{"AssignedTo"};
inline constexpr PropertyName<bool> Priority{"Priority"};
inline constexpr PropertyName<int> PatrolID{"PatrolID"};
inline constexpr PropertyName<int> PatrolOrder{"PatrolOrder"};
// Registration of spawned objects; their readers choose the type (Hash works with any reader).
inline constexpr PropertyName<std::string> ObjectOwner{"ObjectOwner"};
inline constexpr PropertyName<std::string> Owner{"Owner"};
inline constexpr PropertyName<std::string> SitDirection{"SitDirection"};
inline constexpr PropertyName<std::string> NameID{"NameID"};
inline constexpr PropertyName<std::string> PartnerNameID{"PartnerNameID"};
inline constexpr PropertyName<std::string> Facing{"Facing"};
inline constexpr PropertyName<std::string> UniqueId{"UniqueId"};
inline constexpr PropertyName<std::string> DestinationId{"DestinationId"};
inline constexpr PropertyName<std::string> FloorIndex{"FloorIndex"};
inline constexpr PropertyName<std::string> TutorialItem{"TutorialItem"};
// A name for the spawned object in place of its template's (the scene objects the tutorial looks for).
inline constexpr PropertyName<std::string> ObjectName{"ObjectName"};
inline constexpr PropertyName<std::string> InventoryItems{"InventoryItems"};
inline constexpr PropertyName<std::string> InventoryItemsMaxItems{"InventoryItemsMaxItems"};
inline constexpr PropertyName<std::string> CharacterID{"CharacterID"};
inline constexpr PropertyName<std::string> CharacterName{"CharacterName"};
inline constexpr PropertyName<std::string> AssignedCharacter{"AssignedCharacter"};
inline constexpr PropertyName<std::string> TeamMate{"TeamMate"};
inline constexpr PropertyName<std::string> CustomBodyAnimator{"CustomBodyAnimator"};
inline constexpr PropertyName<std::string> AnimatorName{"AnimatorName"};
// A map object type (not a property): the object gets no collider.
inline constexpr std::string_view kNoColliderType = "NoCollider";
// Spawn entries are named by a number and one of these ("1-prefab", "1-prefab path", ...); a
// message name adds a second number ("0-prefab sendmessage 1").
namespace SpawnSuffix {
inline constexpr std::string_view Prefab = "-prefab";
inline constexpr std::string_view Path = "-prefab path";
inline constexpr std::string_view ZDepth = "-prefab z depth";
inline constexpr std::string_view Direction = "-prefab direction";
inline constexpr std::string_view Flip = "-prefab flip";
inline constexpr std::string_view Sprite = "-prefab sprite";
inline constexpr std::string_view AddCollider = "-prefab add collider";
inline constexpr std::string_view SendMessage = "-prefab sendmessage ";
}  // namespace SpawnSuffix
inline constexpr std::string_view kSpawnSuffixes[] = {
    SpawnSuffix::Prefab, SpawnSuffix::Path,   SpawnSuffix::ZDepth,      SpawnSuffix::Direction,
    SpawnSuffix::Flip,   SpawnSuffix::Sprite, SpawnSuffix::AddCollider, SpawnSuffix::SendMessage};
inline std::string SpawnEntryName(int n, std::string_view suffix) {
    return std::to_string(n) + std::string(suffix);
}

// On tilesets. Type: "Ground", "Wall", "Fence", "Shadow", "Lights".
inline constexpr PropertyName<std::string> Type{"Type"};
inline constexpr PropertyName<int> DamagedTileRock{"DamagedTileRock"};
inline constexpr PropertyName<int> DamagedTileBlockedID{"DamagedTileBlockedID"};

// On tiles (some also on their tileset, see the tile's readers).
inline constexpr PropertyName<int> TileHealth{"TileHealth"};
inline constexpr PropertyName<int> MaxTileHealth{"MaxTileHealth"};
inline constexpr PropertyName<bool> NotDiggable{"NotDiggable"};
inline constexpr PropertyName<bool> NotChippable{"NotChippable"};
inline constexpr PropertyName<bool> NotCuttable{"NotCuttable"};
inline constexpr PropertyName<bool> NoVisibleDamage{"NoVisibleDamage"};
inline constexpr PropertyName<int> ReplaceTileID{"ReplaceTileID"};
inline constexpr PropertyName<int> PosterLeft{"PosterLeft"};
inline constexpr PropertyName<int> PosterRight{"PosterRight"};
inline constexpr PropertyName<int> PosterUp{"PosterUp"};
inline constexpr PropertyName<int> FakeH{"FakeH"};
inline constexpr PropertyName<int> FakeV{"FakeV"};
inline constexpr PropertyName<bool> Walkable{"Walkable"};
inline constexpr PropertyName<bool> Earth{"Earth"};
inline constexpr PropertyName<int> TransTileId_UP{"TransTileId_UP"};
inline constexpr PropertyName<int> TransTileId_Down{"TransTileId_Down"};
inline constexpr PropertyName<int> TransTileId_Floor{"TransTileId_Floor"};
// Damage sprites are named "DamagedTileID_" and the damage they show up to ("DamagedTileID_25").
inline constexpr std::string_view kDamagedTileIDPrefix = "DamagedTileID_";

}  // namespace MapProperties
}  // namespace Pellan
