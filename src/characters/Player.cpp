// The player's creation and start, its flags, followers, floor layers and next-tile highlight.
#include "characters/Player.h"

#include <algorithm>

#include "ai/AIMinion.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/BasePanel.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "jobs/eJobEnum.h"
#include "regime/ProximityDetector.h"
#include "tutorial/ChainedHints.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"
#include "world/VedudevedaPhysics2D.h"

// Brings the player into a running level and keeps what the rest of the game reads about it.
// Waking publishes the single instance and fills in component links; starting then looks up the
// world and UI objects, resets the routine, equipment and context state, and subscribes to the
// events that destruction unsubscribes from. Followers and team mates are held as handles that can
// outlive their objects, so the list code here has to cope with empty entries. The floor code ties
// the player's drawing and collisions to the world's current floor, and the highlight code decides
// per update whether the tile ahead is marked, and as usable or not.
ENGINE_REGISTER_COMPONENT(Player)

Player* Player::s_Instance = nullptr;

namespace {
constexpr const char* kLog = "Player";
using Op = Player::InteractionOperation;

// Compares by pointer, so a renderer holding its own copy of a floor material does not match.
// Materials and Types are parallel arrays: entry i of one describes entry i of the other.
bool IsFloorTileMaterial(const engine::Material* material) {
    for (const auto& layer : MapMaterials::m_LayerMaterials) {
        for (size_t i = 0; i < layer.Materials.size(); ++i) {
            if (layer.Materials[i].get() == material && layer.Types[i] == MaterialType::MT_TileOrGameObject)
                return true;
        }
    }
    return false;
}

// Spawned on a floor, the player's sprites share that floor's map material, which fades and hides
// with the floor (the prison floor is hidden while he is underground): they take the new floor's.
// Other materials (the torch's light) are left alone.
void MoveFloorMaterials(engine::GameObject* go, const std::string& floorLayer) {
    const std::shared_ptr<engine::Material> target =
        MapMaterials::GetMaterialFromLayer(floorLayer, MaterialType::MT_TileOrGameObject);
    // A floor layer with no tile material leaves the renderers as they were.
    if (!target) return;
    std::vector<engine::Renderer*> renderers;
    go->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        const std::shared_ptr<engine::Material>& material = r->GetSharedMaterial();
        if (material && material != target && IsFloorTileMaterial(material.get()))
            r->SetSharedMaterial(target);
    }
}
}  // namespace

// Indexed by the number of the operation, so the order must follow the InteractionOperation enum:
// entry 16, Pickup_PutdownNPC, is "Context_Drop". A list that is too short still compiles and
// leaves nullptr at the end, so a value inserted in the enum needs its entry at the same place
// here.
const std::array<const char*, static_cast<size_t>(Player::InteractionOperation::Count)>
    Player::m_DefaultInteractionIcons{nullptr,
                                      "Context_Climb",
                                      "Context_Interact",
                                      "Context_Interact",
                                      "Context_Interact",
                                      "Context_Interact",
                                      "Context_Talk",
                                      "Context_Interact",
                                      "Context_Interact",
                                      "Context_ClimbUp",
                                      "Context_Stop",
                                      "Context_Profile",
                                      nullptr,
                                      nullptr,
                                      "Context_Collect",
                                      "Context_Collect",
                                      "Context_Drop",
                                      "Context_Collect",
                                      "Context_Drop",
                                      "Context_Fist",
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      "Context_Talk",
                                      "Context_Stop"};

// Indexed like the icons, and the two must stay in step: entry 24, Discard_RemoveMinion, pairs
// "Context_Stop" with the Dismiss text. Both "" and nullptr occur for operations without a label,
// so a reader has to handle either.
const std::array<const char*, static_cast<size_t>(Player::InteractionOperation::Count)>
    Player::m_DefaultInteractionLabels{"",
                                       "Text.UI.TouchContext.Climb",
                                       "Text.UI.TouchContext.MoveInmate",
                                       "Text.UI.TouchContext.Recruit",
                                       "Text.UI.TouchContext.Orders",
                                       "Text.HUD.Profile",
                                       "text.ui.talk",
                                       "Text.UI.TouchContext.Loot",
                                       "Text.Controls.Use",
                                       "Text.UI.TouchContext.Climb",
                                       "Text.UI.TouchContext.MoveInmate",
                                       "Text.HUD.Profile",
                                       "Text.Controls.Use",
                                       "Text.Controls.Use",
                                       "",
                                       "Text.UI.TouchContext.PickUp",
                                       "Text.UI.TouchContext.PutDown",
                                       "Text.UI.TouchContext.PickUp",
                                       "Text.UI.TouchContext.PutDown",
                                       "text.ui.attack",
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       "text.ui.talk",
                                       "Text.UI.TouchContext.Dismiss"};

// Registers the members that the field table knows by name. The links among them may therefore be
// set before Awake, which is why Awake looks up only the empty ones.
void Player::DescribeFields(engine::FieldTable<Player>& f) {
    ENGINE_FIELD(f, kSingleClickTime);
    ENGINE_FIELD(f, kSingleTapTime);
    ENGINE_FIELD(f, kStuckCheckInterval);
    ENGINE_FIELD(f, kStuckDistance);
    ENGINE_FIELD(f, kTouchRadius);
    ENGINE_FIELD(f, kNPCInteractWaitTime);
    ENGINE_FIELD(f, m_deadZoneValue);
    ENGINE_FIELD(f, TalkingOpinionIncrease);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, combat);
    ENGINE_FIELD(f, MainCollider);
    ENGINE_FIELD(f, m_ValidUseSpriteName);
    ENGINE_FIELD(f, m_InvalidUseSpriteName);
    ENGINE_FIELD(f, KOFadeoutColour);
    ENGINE_FIELD(f, OutfitEquipSound);
}

// ---------------------------------------------------------------- lifecycle

void Player::Awake() {
    // Set before the early return below, so GetInstance works even when the object has no
    // Character.
    s_Instance = this;
    if (!character) character = GetComponent<Character>();
    if (!combat) combat = GetComponent<Combat>();
    if (!MainCollider) MainCollider = GetComponent<engine::CircleCollider2D>();
    if (!AIMover) AIMover = GetComponent<AIMovement>();
    Character* c = character.Get();
    if (!c) return;
    c->role = Character::eRole::Player;
    // Only a new game takes the name and look from the customisation data; otherwise the character
    // keeps what it has.
    if (GameCustomisationData::bNewGame) {
        c->characterName = GameCustomisationData::GetPlayerName();
        c->SetAnimation(GameCustomisationData::GetPlayerAnimation());
    }
}

void Player::Start() {
    if (!character) character = GetComponent<Character>();
    // The object is kept apart from its panel because the logging below treats a bar without a
    // panel as an error and a level without a bar as normal.
    engine::GameObject* bar = engine::GameObject::Find("InventoryUI");
    if (bar) m_InventoryPanel = bar->GetComponent<BasePanel>();
    walkVector = {};
    proximityScript = GetComponent<ProximityDetector>();
    engine::GameObject* world = engine::GameObject::Find("GameWorld");
    gameWorldMan = world ? world->GetComponent<GameWorldManager>() : nullptr;
    // Falls back to the manager's own instance when no object "GameWorld" carries one.
    if (!gameWorldMan) gameWorldMan = GameWorldManager::GetInstance();

    // The player starts out counted as being in the right place and as having attended once, so
    // nothing is held against him before the first place check.
    isInAppropriateRoutineLocation = true;
    wentToAppropriateRoutineLocation = false;
    attendedToAppropriateRoutineLocationOnce = true;
    wentToRollCall = false;
    location = eLocation::PlayerCell;
    // Both subscriptions hold a pointer to this object and must be matched by the ones removed in
    // OnDestroy.
    AIWorldEventMan::RollCall.Subscribe(this, &Player::RollCallStarted);
    AIWorldEventMan::WorldReset.Subscribe(this, &Player::RemoveAllMinions);

    if (Character* c = character.Get()) playersInventory = c->item_inventory;
    // The level goes on without the item bar (the player still walks). A bar's object without its
    // panel is a level set-up fault; a level scene without the object has no item bar yet.
    if (!m_InventoryPanel && bar) {
        engine::Log::Error("No UIPlayersInventoryPanel attached to the Player object in the editor", kLog);
    } else if (!m_InventoryPanel) {
        engine::Log::Debug("the level has no item bar (\"InventoryUI\") yet", kLog);
    }
    if (BasePanel* panel = m_InventoryPanel.Get()) panel->Show(nullptr);
    // Each panel is looked up on its own: one that is absent leaves its link empty and does not
    // stop the others from being found.
    if (engine::GameObject* ui = engine::GameObject::Find("UI Root")) {
        if (engine::Transform* profile = ui->GetTransform()->Find(kProfilePanelName))
            ProfilePanel = profile->GetGameObject()->GetComponent<BasePanel>();
        if (engine::Transform* popUp = ui->GetTransform()->Find(kPersonInteractionPanelName))
            PersonInteractionPanel = popUp->GetGameObject()->GetComponent<BasePanel>();
        if (engine::Transform* picker = ui->GetTransform()->Find(kTargettingPanelName))
            m_TargettingPanel = picker->GetGameObject()->GetComponent<BasePanel>();
    }

    if (engine::Transform* t = GetTransform()->Find("NextTileHighlight")) {
        nextTileObject = t->GetGameObject();
        nextTileObject_Sprite = t->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    }
    // An empty name loads no sprite, and the highlight needs both sprites, so clearing either name
    // turns the highlight off altogether.
    if (!m_ValidUseSpriteName.empty())
        m_ValidUseSprite = engine::ArtLibrary::GetSprite(kHighlightAtlas, m_ValidUseSpriteName);
    if (!m_InvalidUseSpriteName.empty())
        m_InvalidUseSprite = engine::ArtLibrary::GetSprite(kHighlightAtlas, m_InvalidUseSpriteName);

    EquippedItem = nullptr;
    EquippedItem_ItemObject = nullptr;
    timeEnteredShower = TimeStamp();
    NPCMinions.clear();
    NPCTeamMates.clear();

    // A loaded game skips the map's starting job, which would otherwise be handed out again on top
    // of the loaded state.
    if (!GameCustomisationData::bLoadGame) GetStartingJob();

    m_PendingInteractObject = nullptr;
    m_PendingInteractTimer = 0.0f;
    m_PendingInteractions = 0;
    // The slots must be reset before HandleOnControlSchemeChanged runs below, because it reads the
    // Stats slot; with None there, the "OpenNPCStats" button starts hidden.
    m_InteractionOperation.fill(Op::None);
    m_PreviousInteractionOperation.fill(Op::None);
    m_InteractionOperationOnButtonDown.fill(Op::None);

    VirtualInputs::OnControlSchemeChanged.Add(this, &Player::HandleOnControlSchemeChanged);
    // Called once by hand, since the subscription reports only later changes.
    HandleOnControlSchemeChanged();

    m_mainCamera = engine::Camera::GetMain();
    prisonLayerMask = engine::LayerMask::NameToLayer("Prison");
    prisonNPCWalkable = engine::LayerMask::NameToLayer("PrisonNPCWalkable");
    // Until the world shows its first floor the layer "Player" would meet every floor: a player
    // made while the level loads would be pushed about by the walls of the floors above and below.
    if (GameWorldManager::GetInstance()) UpdatePlayersLayer();
}

void Player::OnDestroy() {
    VirtualInputs::OnControlSchemeChanged.Remove(this, &Player::HandleOnControlSchemeChanged);
    AIWorldEventMan::WorldReset.Unsubscribe(this, &Player::RemoveAllMinions);
    AIWorldEventMan::RollCall.Unsubscribe(this, &Player::RollCallStarted);
    // Start does not subscribe to this event. It is awaited only between a roll call and its end,
    // and removing it here covers a player destroyed in that interval.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &Player::RollCallEnded);
    // Another Player may have put itself here in its Awake; clearing without the test would wipe
    // out the newer instance.
    if (s_Instance == this) s_Instance = nullptr;
}

// Works through map, job name, job id and job manager, and gives up without a message at the first
// one that is absent or does not parse. The parser's reason in why is dropped.
void Player::GetStartingJob() {
    GameWorldManager* world = gameWorldMan ? gameWorldMan.Get() : GameWorldManager::GetInstance();
    const Pellan::Map* map = world ? world->GetWorldMap() : nullptr;
    if (!map) return;
    const std::string name = Pellan::MapProperties::Starting_Job.Read(*map);
    if (name.empty()) return;
    eJobEnum id = eJobEnum::None;
    std::string why;
    if (!engine::FieldCodec<eJobEnum>::Parse(name, id, &why)) return;
    const JobManager* jobs = JobManager::GetInstance();
    // The start job is given without the vacancy test.
    if (JobCommon* job = jobs ? jobs->GetJobFromJobID(id) : nullptr) job->InterviewApplicant(character.Get());
}

void Player::HandleOnControlSchemeChanged() {
    if (VirtualInputs* vi = VirtualInputs::Instance())
        vi->ShowButton("OpenNPCStats", m_InteractionOperation[InteractionType_Stats] == Op::Stats_Climb);
    // Runs even without a VirtualInputs instance, so a walk begun under the old scheme does not
    // carry on under the new one.
    CancelTravelToPosition(true);
}

// ---------------------------------------------------------------- routine places and followers

bool Player::AreWeInAppropriateRoutineLocation() const {
    // A finding made for another routine kind does not count: after the period changes to a
    // different kind, this is false until the place has been checked again.
    return m_LastRoutineChecked == RoutineManager::ActiveRoutineType() && isInAppropriateRoutineLocation;
}

bool Player::AmIBeingCarried(const Character* objChar) const {
    // The null test matters: with nobody carried the handle gives null, and asking about a null
    // character would otherwise answer true.
    return objChar && m_CarryingCharacter.Get() == objChar;
}

bool Player::AddTeamMate(engine::GameObject* teamMateInQuestion) {
    if (!teamMateInQuestion || IsTeamMate(teamMateInQuestion)) return false;
    NPCTeamMates.emplace_back(teamMateInQuestion);
    return true;
}

bool Player::RemoveTeamMate(engine::GameObject* teamMateInQuestion, bool /*playerRequested*/) {
    // A null argument is refused, so entries whose object is gone cannot be removed through here;
    // RemoveAllTeamMates clears those at its end.
    if (!teamMateInQuestion || !IsTeamMate(teamMateInQuestion)) return false;
    std::erase_if(NPCTeamMates,
                  [teamMateInQuestion](const auto& t) { return t.Get() == teamMateInQuestion; });
    return true;
}

void Player::RemoveAllTeamMates() {
    // Counts down with an unsigned index: the test comes before the decrement, so three entries
    // give 2, 1, 0 and an empty list gives no pass. Going backwards keeps the lower indices valid
    // while entries are erased.
    for (size_t i = NPCTeamMates.size(); i-- > 0;) {
        if (i < NPCTeamMates.size()) RemoveTeamMate(NPCTeamMates[i].Get(), false);
    }
    // Drops the entries that RemoveTeamMate refused because their object no longer exists.
    NPCTeamMates.clear();
}

bool Player::IsTeamMate(const engine::GameObject* teamMateInQuestion) const {
    if (!teamMateInQuestion) return false;
    for (const auto& t : NPCTeamMates) {
        if (t.Get() == teamMateInQuestion) return true;
    }
    return false;
}

// Counts live handles instead of taking the list's size, because a const method cannot prune:
// three entries with one destroyed give 2.
int Player::GetNumMinions() const {
    return static_cast<int>(std::count_if(NPCMinions.begin(), NPCMinions.end(),
                                          [](const auto& m) { return static_cast<bool>(m); }));
}

void Player::PruneMinions() {
    std::erase_if(NPCMinions, [](const auto& m) { return !m; });
}

bool Player::IsMinion(const engine::GameObject* minionInQuestion) const {
    return minionInQuestion &&
           std::any_of(NPCMinions.begin(), NPCMinions.end(),
                       [minionInQuestion](const auto& m) { return m.Get() == minionInQuestion; });
}

// Does not append to NPCMinions itself; the AIMinion is handed the player's object and told to
// follow. Adding an append here would risk listing a follower twice.
bool Player::AddMinion(engine::GameObject* minionInQuestion, bool bPlayerRequested) {
    PruneMinions();
    AIMinion* minion = minionInQuestion ? minionInQuestion->GetComponent<AIMinion>() : nullptr;
    if (!minion || IsMinion(minionInQuestion)) return false;
    minion->StartFollowing(GetGameObject(), bPlayerRequested);
    // Followers added by the game itself, not at the player's request, do not bring up the
    // tutorial hint.
    if (bPlayerRequested) InmateFollowTutorial::Show();
    return true;
}

void Player::RemoveMinion(engine::GameObject* minionInQuestion, bool playerRequested) {
    PruneMinions();
    AIMinion* minion = minionInQuestion ? minionInQuestion->GetComponent<AIMinion>() : nullptr;
    // The list changes through StopFollowing, not here, so callers looping over NPCMinions must
    // expect it to shrink during this call.
    if (minion && IsMinion(minionInQuestion)) minion->StopFollowing(playerRequested);
}

// Also the handler of the WorldReset event, so it must cope with an empty list.
void Player::RemoveAllMinions() {
    PruneMinions();
    for (size_t i = NPCMinions.size(); i-- > 0;) {
        // The size is tested again on each pass because letting one follower go may take more than
        // one entry out of the list.
        if (i < NPCMinions.size()) RemoveMinion(NPCMinions[i].Get(), false);
    }
    // RemoveMinion leaves an entry in place when its object has no AIMinion; this empties the list
    // regardless.
    NPCMinions.clear();
}

void Player::MinionAttack(engine::GameObject* Target) {
    PruneMinions();
    // RemoveMinion edits the list: the order goes to those following when it was given.
    const std::vector<engine::Ref<engine::GameObject>> followers = NPCMinions;
    for (const auto& ref : followers) {
        engine::GameObject* follower = ref.Get();
        // Handles in the copy can still go empty during the loop if an earlier order destroys a
        // follower.
        if (!follower) continue;
        // A follower who is the target is released and not told to attack himself; the others
        // still get the order.
        if (follower == Target) {
            RemoveMinion(Target, false);
        } else if (AIMinion* minion = follower->GetComponent<AIMinion>()) {
            minion->Attack(Target);
        }
    }
}

void Player::StartPlayerSleeping() {
    // Beds by owner come with the item registry; without a bed nothing happens.
}

// ---------------------------------------------------------------- floors and drawing

void Player::SetPlayersGraphicalLayer(const std::string& strLayer) {
    std::vector<engine::Renderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) r->SetSortingLayerName(strLayer);
}

void Player::UpdatePlayersLayer() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return;
    // With no current floor named yet, the drawing layer and materials stay as they are, but the
    // collision set-up below still runs.
    if (!world->strCurrentFloor.empty()) {
        SetPlayersGraphicalLayer(world->strCurrentFloor);
        MoveFloorMaterials(GetGameObject(), world->strCurrentFloor);
    }
    const int player = engine::LayerMask::NameToLayer("Player");
    // Before the world has shown its first floor the player stands on the start floor.
    const int floor = world->uCurrentFloorIndex >= 0 ? world->uCurrentFloorIndex : world->uStartFloorIndex;
    if (player >= 0) {
        for (int i = 0; i < static_cast<int>(world->Floors.size()); ++i) {
            const std::string name = world->Floors[static_cast<size_t>(i)]->GetLayerName();
            const bool current = i == floor;
            // A floor named "Prison" gives "Prison", "PrisonTriggers" and "PrisonNPCWalkable". A
            // name that is not in the layer table yields a negative number and is skipped.
            for (const std::string& layerName : {name, name + "Triggers", name + "NPCWalkable"}) {
                const int layer = engine::LayerMask::NameToLayer(layerName);
                // The last argument means ignore, hence the negation. It is written for the
                // current floor too, which turns collisions back on for a floor that was ignored
                // earlier.
                if (layer >= 0) engine::Physics2D::IgnoreLayerCollision(player, layer, !current);
            }
        }
    }
    // Both writes are needed: setting 1 over an existing 1 would change nothing. The pair also
    // means that any other scale on the player ends up as 1.
    GetTransform()->SetLocalScale({0.999f, 0.999f, 0.999f});
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// ---------------------------------------------------------------- next-tile highlight

void Player::DisableNextTileHighlight() {
    m_bShowEqiupBox = false;
    // Hides the box at once, whereas EnableNextTileHighlight only sets the flag and the box
    // appears with the next update.
    UpdateNextTileHighlightVisualState();
}

void Player::UpdateNextTileHighlight() {
    // Must come first, because it sets the shown flag tested on the next line; a hidden box is not
    // moved.
    UpdateNextTileHighlightVisualState();
    if (!m_bEqiupBoxCurrentlyShown || !nextTileObject || !character) return;
    if (GameWorldManager* world = GameWorldManager::GetInstance()) {
        world->AlignObjectToTile(character->GetTilePositionInfrontOfCharacter(), nextTileObject.Get());
    }
}

bool Player::FacingTileEmpty() const {
    const Character* c = character.Get();
    return c && c->IsFacingTileEmpty();
}

// Starts from the request flag and lets each condition veto it, then refreshes sprite and layer
// while the box is wanted, and finally switches the renderer if the outcome differs from last
// time.
void Player::UpdateNextTileHighlightVisualState() {
    if (!nextTileObject) return;
    Character* c = character.Get();
    bool wanted = m_bShowEqiupBox;
    // By the frame order given in the header, the highlight comes before the walk vector is
    // rebuilt, so unless a hold has cleared it this reads the previous frame's vector.
    if (m_bEqiupBoxHideWhenMoving && (walkVector.SqrMagnitude() > 0.0f || IsTravelling())) wanted = false;
    if (c && c->isAsleep) wanted = false;
    if (!m_ValidUseSprite || !m_InvalidUseSprite) wanted = false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    const bool onSomething = c && c->IsCharacterStandingOnSomething(false);
    // Standing on something, the player aims at the floor above, so the box also needs a current
    // floor whose upper neighbour can be peeked into.
    if (onSomething) wanted = wanted && floor && floor->IsFloorAbovePeekable();
    engine::SpriteRenderer* sprite = nextTileObject_Sprite.Get();
    if (wanted && sprite) {
        // An equipped item decides before a carried object does; with neither, the tile counts as
        // valid. While the box is hidden, m_bEqiupBoxIsValid keeps its last value and should not
        // be read as current.
        bool valid = true;
        if (ItemObject* item = EquippedItem_ItemObject.Get()) {
            valid = item->IsUseFunctionalityValid();
        } else if (c && c->isCarryingObject) {
            valid = FacingTileEmpty();
        }
        m_bEqiupBoxIsValid = valid;
        sprite->SetSprite(valid ? m_ValidUseSprite : m_InvalidUseSprite);
        std::string layer = world ? world->strCurrentFloor : std::string();
        if (onSomething && world) {
            // Standing on something on floor 1, the box is drawn on floor 2's layer so that it
            // shows up there; without a floor above, the current floor's layer stays.
            if (GameFloor* above = world->GetFloor(world->uCurrentFloorIndex + 1))
                layer = above->GetLayerName();
        }
        if (!layer.empty()) sprite->SetSortingLayerName(layer);
    }
    // The renderer is touched only on a change, so code that enables or disables the sprite
    // directly gets out of step with this flag and is not corrected until the next change.
    if (wanted != m_bEqiupBoxCurrentlyShown) {
        if (sprite) sprite->SetEnabled(wanted);
        m_bEqiupBoxCurrentlyShown = wanted;
    }
}
