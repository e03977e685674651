// The level's solitary manager: sending the player to solitary and the register of escape damage
// (dug holes, chipped walls, cut fences, the fillers hiding them, the vent covers and toilets).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "world/LocationTypeEnum.h"

class CameraFade;
class Character;
class DoorManager;
class GenericItemContainerManager;
class ItemContainer;
class SolitaryPanel;
class ToiletInteraction;
class VentCover;
class WorldDayNight;
class WorldTime;

// One on "Managers". A stay runs in three steps: the request (the warden's panel at once when the
// screen is visible, otherwise after the fade back; the fade to black, which waits while the
// panel pauses game time), the move once the screen is black (the prison reset and the player
// into a solitary bed), then the fade back and the player's control. The solitary doors stay
// locked until the next roll call.
//
// Positions are 2D world positions of tile centres as the callers give them.
// Floors: 0 underground, 1 the main prison floor, higher the vents and roofs; "the current floor"
// is the player's (GameWorldManager). The position lists hold no duplicates when filled through
// the Add operations (exact equality).
class SolitaryManager : public BaseManager, public Saveable {
public:
    // Why the player is sent to solitary.
    enum class SolitaryCause : int {
        INVALID = -1,
        Hole = 0,
        Wall = 1,
        Fence = 2,
        Rampage = 3,
        Lockdown = 4,
        ContrabandInCell = 5,
        MissingKey = 6,
        LightsOut = 7,
        SpottedByJeep = 8,
        Vent = 9,
        NumCauses = 10,
    };

    static constexpr const char* kSaveID = "SolitaryManager";
    // The loose evidence items on the main floor.
    static constexpr const char* kSoilItem = "Soil";
    static constexpr const char* kWallBlockItem = "WallBlock";
    static constexpr const char* kFakeFenceItem = "FakeFence";
    static constexpr int kMainFloor = 1;
    // IsHoleAtPos and IsHoleCoveredByDesk: the square distance on each axis, bounds included.
    static constexpr float kHoleReach = 0.25f;
    static constexpr float kDeskReach = 0.125f;

    static constexpr int kCauseCount = static_cast<int>(SolitaryCause::NumCauses);
    // The statistic of days spent in solitary.
    static constexpr int kSolitaryDaysStat = 1019;
    static constexpr int kDaysInSolitary = 3;
    static constexpr float kFadeToBlackSeconds = 2.0f;
    // Below this the screen counts as visible again.
    static constexpr float kVisibleFade = 0.1f;
    // Above this the screen counts as black.
    static constexpr float kBlackFade = 0.99f;
    // The header when a cause has no text key.
    static constexpr const char* kGeneralCauseKey = "Text.Solitary.General";

    // The warden's message headers, by cause (authored; an unset one is logged and the general
    // header shown).
    std::vector<std::string> CauseTextKeys = std::vector<std::string>(kCauseCount);
    // Seconds the screen stays black after the move.
    float SolitaryFadeTime = 2.0f;
    // The level's panel; found as "UI Root/SolitaryPanel" at start when not set. May be absent.
    engine::Ref<SolitaryPanel> m_SolitaryPanel;
    // The cause of the current or last request; INVALID before the first.
    SolitaryCause cause = SolitaryCause::INVALID;
    engine::Ref<WorldTime> worldTime;
    engine::Ref<WorldDayNight> worldDayNight;
    engine::Ref<Character> playerCharacter;
    engine::Ref<ItemContainer> playersDesk;
    engine::Ref<GenericItemContainerManager> desks;
    engine::Ref<CameraFade> camFade;
    engine::Ref<DoorManager> doors;
    // From creation until the manager starts (requests before the level has loaded are
    // ignored), then from an accepted request until the move.
    bool bSendingToSolitary = true;
    float SolitaryFadeTimer = 0.0f;
    bool bWantToFadeBackIn = false;
    bool bFadingBackIn = false;
    // The warden's message waits until the screen is visible again.
    bool bNeedToShowPopUp = false;
    // From the move until the next roll call.
    bool bPlayerInSolitary = false;

    // The level's manager, or null.
    static SolitaryManager* GetInstance() { return s_Instance; }

    // Asks for a stay; ignored while one is on its way and until the player has his control back.
    // Drags are cancelled in any case.
    void SendToSolitary(SolitaryCause solCause);
    bool IsPlayerInSolitary() const { return bPlayerInSolitary; }
    bool IsSendingToSolitary() const { return bSendingToSolitary; }
    // The RollCall handler while the player is in solitary: the solitary doors open and the player
    // counts as present at that roll call.
    void UnlockSolitaryDoors();
    // The warden's panel with the cause's header; nothing without a panel.
    void ShowSolitaryMessageFromWarden();
    // The same message as an Okay box, with a hint and, for damage and keys, the fake that would
    // have hidden it (its name and picture).
    void ShowSolitaryMessage();
    // The localised header of the cause (the general header for an unset key).
    std::string CauseHeader() const;

    // ---- Holes dug down through the main floor.
    void AddHole(engine::Vector2 position);
    // The first equal position.
    void RemoveHole(engine::Vector2 position);
    // Some hole within kHoleReach on both axes.
    bool IsHoleAtPos(engine::Vector2 position) const;
    // Some hole within kDeskReach on both axes, and a solid collider of an object named exactly
    // "Desk" on the main floor's tile holding the position (every layer but 2).
    bool IsHoleCoveredByDesk(engine::Vector2 position) const;
    const std::vector<engine::Vector2>& GetHoles() const { return holes; }
    const std::vector<engine::Vector2>& GetFenceHoles() const { return fenceHoles; }
    const std::vector<engine::Vector2>& GetWallHoles() const { return wallHoles; }
    const std::vector<engine::Vector2>& GetRoofFenceHoles() const { return RoofFenceHoles; }

    // ---- Cut fences and chipped walls.
    // On the main floor a new position marks its 1 x 1 box walkable for path finding and joins
    // the fences; on floor 2 or higher it joins the roof fences (no path change); on floor 0 or for
    // a position held, nothing.
    void AddFenceHole(engine::Vector2 position);
    // Only on the main floor, a new position: the box walkable, joins the walls.
    void AddWallHole(engine::Vector2 position);
    // Exact membership (the roof fences are not asked).
    bool IsWallHole(engine::Vector2 position) const;
    bool IsFenceHole(engine::Vector2 position) const;
    // The box is marked unwalkable (held or not), the position leaves the list, and characters
    // recompute their paths (RecalcPath).
    void RemoveFenceHole(engine::Vector2 position);
    void RemoveWallHole(engine::Vector2 position);

    // ---- Fillers, vent covers and toilets.
    void AddFillerObject(engine::GameObject* object);
    void RemoveFillerObject(engine::GameObject* object);
    // Destroys every filler, last to first, and empties the list.
    void DestroyFillerObjects();
    const std::vector<engine::Ref<engine::GameObject>>& GetFillerObjects() const { return fillerObjects; }
    // Registers a cover once; null is ignored.
    void AddVentCover(VentCover* cover);
    // The registered covers in registration order (a destroyed cover reads as null).
    const std::vector<engine::Ref<VentCover>>& GetVentCovers() const { return ventCovers; }
    // Every cover back to intact.
    void RestoreVents();
    // Registers a toilet once; null is ignored.
    void AddToiletInteraction(ToiletInteraction* toilet);
    // Every toilet unblocked, then emptied.
    void FixToilets();
    // From the last registered back, the first blocked toilet with a container holding
    // contraband; null for none.
    ToiletInteraction* GetBlockedToilet() const;
    // The current floor's tiles at the positions back to full health.
    void RestoreTiles(const std::vector<engine::Vector2>& positions);

    // ---- Evidence.
    // The cause of escape evidence visible at that location type, or INVALID: a loose "Soil",
    // else "WallBlock", else "FakeFence" item on the main floor lying at that location type; any
    // roof fence; a hole, cut fence, chipped wall (in that order) at that location type.
    SolitaryCause GetEvidenceOfEscape(LocationTypeEnum locationType) const;

    // ---- Save record "SolitaryManager". XML: "Fillers" (count "Num") of "FillerObject" Name HP X
    // Y, then "Holes"/"Hole", "WallHoles"/"WallHole", "FenceHoles"/"FenceHole",
    // "RoofFenceHoles"/"RoofFenceHole" with counts "NumHoles", "NumWallHoles", "NumFenceHoles",
    // "NumRoofFenceHoles", entries X Y. Readers take attributes by position and at most the count
    // of the elements present (a count above them is logged). An older layout keeps a filler count
    // as the record's first attribute and the fillers straight in it. Typed text: "Fillers" nodes
    // "FillerObject" {Name, HP, vPos}, then 2D-vector arrays of "Pos". Loading destroys the
    // current fillers, replaces the lists and makes each filler again from its template, placed
    // by force; one that cannot be made or placed leaves nothing behind.
    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override;

    void StartManager() override;
    void UpdateManager() override;
    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<SolitaryManager>& f);

private:
    // The move, with the screen black.
    void MovePlayerToSolitary();
    void MoveToMainFloor(Character& character);
    void ClearLooseItems();
    void RepairMap();
    void EndFadeBack();
    const std::string* CauseKey() const;
    struct SavedFiller {
        std::string name;
        int hp = -1;
        engine::Vector2 pos;
    };
    void DescribeFillers(SaveArchive& record, std::vector<SavedFiller>& fillers, int oldCount);
    void DescribePositions(SaveArchive& record, const char* list, const char* entry, const char* count,
                           std::vector<engine::Vector2>& positions);
    void RestoreFiller(const SavedFiller& saved);
    // The main floor's 1 x 1 box at the position, walkable or not.
    static void SetBoxWalkable(engine::Vector2 position, bool walkable);
    static int CurrentFloor();

    static SolitaryManager* s_Instance;
    std::vector<engine::Vector2> holes;
    std::vector<engine::Vector2> fenceHoles;
    std::vector<engine::Vector2> wallHoles;
    std::vector<engine::Vector2> RoofFenceHoles;
    std::vector<engine::Ref<engine::GameObject>> fillerObjects;
    std::vector<engine::Ref<VentCover>> ventCovers;
    std::vector<engine::Ref<ToiletInteraction>> toilets;
    // A record was read since the last RecordLoaded.
    bool m_RecordRead = false;
    // The record read says the player was in solitary: the stay goes on once every record is in.
    bool m_ResumeStay = false;
    void ResumeStay();
    // A manager made after the level loaded is never started and never moves anybody.
    bool m_Started = false;
};

ENGINE_ENUM_NAMES(SolitaryManager::SolitaryCause, INVALID, Hole, Wall, Fence, Rampage, Lockdown,
                  ContrabandInCell, MissingKey, LightsOut, SpottedByJeep, Vent, NumCauses)
