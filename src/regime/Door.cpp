// Door: who may pass, the per-step sweep of touching characters, opening, closing and locks.
#include "regime/Door.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/Character.h"
#include "characters/CharacterAccessories.h"
#include "characters/PlayerCellTrigger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/JobManager.h"
#include "regime/WorldTime.h"
#include "world/LocationManager.h"

// Collects the characters touching a door and settles once per physics step whether it is drawn
// and solid. Users come from the contact callbacks and from a sweep over character bounds that all
// doors share. FixedUpdate sweeps first, then UpdateUsers drops whoever was not marked since the
// last pass and calls OpenDoor or CloseDoor. The player must pass the lock rules and then turns
// the collider into a trigger; other characters only hide the sprite. Update runs the timed locks
// on frame time.
ENGINE_REGISTER_COMPONENT(Door)

const std::array<std::string, Door::iSize> Door::sOpenTags{"Player", "Inmate", "Guard", "Visitor"};
// In the order of KeysEnum, whose value is the index: Yellow = 3 picks "YellowKey".
const std::array<std::string, 5> Door::sKeyItemNames{"RedKey", "GreenKey", "CyanKey", "YellowKey",
                                                     "PurpleKey"};

namespace {
engine::SpriteRenderer* RendererOf(const Door& d) {
    return d.GetGameObject()->GetComponent<engine::SpriteRenderer>();
}

void ShowSprite(const Door& d, const std::shared_ptr<engine::Sprite>& sprite) {
    // Without a sprite the renderer keeps the picture it shows.
    if (!sprite) return;
    if (engine::SpriteRenderer* r = RendererOf(d)) r->SetSprite(sprite);
}

// Where the characters' colliders lie, worked out again only after a shape moved or the cast
// changed. A door's sweep can only take a character whose own collider lies in its box, so a door
// tests the colliders of the characters whose bounds come near it, and no others.
struct CharacterBounds {
    struct Box {
        float x0, y0, x1, y1;
    };
    // The physics world's generation numbers that the cached boxes and collider list were built
    // from.
    uint64_t shapes = 0;
    uint64_t colliders = 0;
    // The physics step whose cast was compared last: the doors of one step compare it once.
    uint64_t castComparedAt = ~0ull;
    std::vector<Character*> characters;
    // The colliders with shapes on each character's own object: those of characters[i] run
    // from first[i] to first[i + 1].
    std::vector<engine::Collider2D*> found;
    std::vector<size_t> first;
    // By index into characters; empty (x0 > x1) for one without shapes in the world.
    std::vector<Box> boxes;
    // The characters with a box, by the left side of their boxes, and the widest box: a door
    // looks only at the boxes whose left side can reach it.
    std::vector<size_t> byLeft;
    float widest = 0.0f;
    std::vector<engine::Collider2D*> scratch;

    void Refresh() {
        // Comes before the generation numbers are read, so that a change applied by the flush
        // counts in this refresh and not in the next.
        if (auto* w = engine::PhysicsWorld::Get()) w->Flush();
        const uint64_t shapesNow = engine::PhysicsWorld::GetShapeGeneration();
        const uint64_t collidersNow = engine::PhysicsWorld::GetColliderGeneration();
        const uint64_t step = engine::Application::Current().GetFixedStepCount();
        // The collider generation is compared on each call, the whole character list only on the
        // first call of a step. Later doors of that step stop at the step number.
        const bool sameCast =
            collidersNow == colliders && (step == castComparedAt || characters == Character::allCharacters);
        castComparedAt = step;
        if (sameCast && shapesNow == shapes) return;
        shapes = shapesNow;
        if (!sameCast) {
            colliders = collidersNow;
            characters = Character::allCharacters;
            found.clear();
            first.clear();
            for (const Character* c : characters) {
                first.push_back(found.size());
                scratch.clear();
                c->GetGameObject()->GetComponents<engine::Collider2D>(scratch);
                for (engine::Collider2D* collider : scratch)
                    if (collider->HasShapes()) found.push_back(collider);
            }
            // The closing entry gives the last character an end too. Two characters with 2 and 1
            // colliders give first = {0, 2, 3}.
            first.push_back(found.size());
        }
        boxes.clear();
        for (size_t i = 0; i < characters.size(); ++i) {
            // Starts inverted (1 > 0), so the first collider replaces the box and only later ones
            // are merged into it.
            Box box{1.0f, 1.0f, 0.0f, 0.0f};
            for (size_t k = first[i]; k < first[i + 1]; ++k) {
                const engine::Rect r = found[k]->GetBounds();
                if (box.x0 > box.x1) {
                    box = {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
                } else {
                    box = {std::min(box.x0, r.xMin()), std::min(box.y0, r.yMin()), std::max(box.x1, r.xMax()),
                           std::max(box.y1, r.yMax())};
                }
            }
            boxes.push_back(box);
        }
        byLeft.clear();
        widest = 0.0f;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A character without shapes stays out of byLeft, so ForEachNear does not visit him.
            if (boxes[i].x0 > boxes[i].x1) continue;
            byLeft.push_back(i);
            widest = std::max(widest, boxes[i].x1 - boxes[i].x0);
        }
        std::sort(byLeft.begin(), byLeft.end(),
                  [this](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
    }

    // Calls f(i) for each character on the layer whose colliders' bounds come within reach of
    // the box.
    template <class F>
    void ForEachNear(int layer, engine::Vector2 center, engine::Vector2 half, F&& f) const {
        // Far more than the exact test's touching distance.
        constexpr float kSlack = 0.05f;
        const float x0 = center.x - half.x - kSlack, x1 = center.x + half.x + kSlack;
        const float y0 = center.y - half.y - kSlack, y1 = center.y + half.y + kSlack;
        // A box that reaches x0 cannot start further left than x0 minus the widest box. For a door
        // at x = 10 with half width 0.55, x0 is 9.4 and x1 is 10.6; with a widest box of 1 the
        // search begins at left sides of 8.35 and ends past 10.6.
        auto it = std::lower_bound(byLeft.begin(), byLeft.end(), x0 - widest - kSlack,
                                   [this](size_t i, float x) { return boxes[i].x0 < x; });
        for (; it != byLeft.end() && boxes[*it].x0 <= x1; ++it) {
            const Box& b = boxes[*it];
            // The sorted range only limits the left sides; the right side and the height are still
            // to be tested.
            if (b.x1 < x0 || b.y0 > y1 || b.y1 < y0) continue;
            // The layer is read live, not cached, so a character who changes floor counts on the
            // new one without a rebuild.
            if (characters[*it]->GetGameObject()->GetLayer() == layer) f(*it);
        }
    }
};

CharacterBounds& SweepBounds() {
    // One cache for all doors: the first sweep of a step does the work and the next ones reuse it
    // while nothing moved. It holds plain pointers, so Refresh has to run before ForEachNear in
    // each sweep.
    static CharacterBounds bounds;
    return bounds;
}

bool OnScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::GetMain();
    // Without a main camera the position counts as off screen, and the door stays silent.
    if (!camera) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    const engine::Rect r = camera->GetPixelRect();
    return r.Contains({s.x, s.y});
}
}  // namespace

void Door::LockDoor(int iAutoUnlockIn) {
    ShowSprite(*this, LockedSprite);
    bLocked = true;
    // With 0 the timer fields are left as they are. ApplyLoadedState relies on this to keep a
    // countdown just read from a save.
    if (iAutoUnlockIn > 0) {
        fAutoUnlock = WorldTime::ConvertGameTimeToSeconds(0, iAutoUnlockIn, 0);
        bTimeLocked = true;
    }
}

void Door::UnlockDoor() {
    ShowSprite(*this, UnLockedSprite);
    bLocked = false;
}

void Door::SetDoorJob(eJobEnum job) {
    // None is refused because ShouldDoorOpen takes a character's job as None when there is no
    // JobManager; a job door owned by None would then let him pass.
    if (job == eJobEnum::None) return;
    bJobDoor = true;
    eDoorJobOwner = job;
}

void Door::SetOutfitDoor(OutfitEnum outfit) {
    if (outfit == OutfitEnum::None) return;
    bOutfitDoor = true;
    UnlockOutfit = outfit;
}

std::string Door::GetSID() const {
    const engine::Vector3 p = GetTransform()->GetPosition();
    // A door at (12.7, -3.2) gives "Door_12_-3". Doors whose positions differ only in the fraction
    // get the same id.
    return "Door_" + std::to_string(static_cast<int>(std::trunc(p.x))) + "_" +
           std::to_string(static_cast<int>(std::trunc(p.y)));
}

bool Door::HasCorrectKey(Character* player) {
    // INVALID and NumKeys are no index into sKeyItemNames, so they are turned away before the cast
    // below.
    if (UnlockKey == KeysEnum::INVALID || UnlockKey == KeysEnum::NumKeys || !player) return false;
    const ItemContainer* container = player->inventory.Get();
    if (!container) return false;
    const std::string& key = sKeyItemNames[static_cast<size_t>(UnlockKey)];
    const std::string plastic = key + "Plastic";
    bool found = false;
    ItemObject* plasticKey = nullptr;
    for (engine::GameObject* item : container->GetItems()) {
        if (!item) continue;
        const std::string& name = item->GetName();
        // The match is on a part of the name, so "RedKeyPlastic" counts as a "RedKey" as well. The
        // loop goes on after a match to find a plastic copy, and the first one is remembered for
        // the wear.
        if (name.find(key) == std::string::npos) continue;
        found = true;
        if (!plasticKey && name.find(plastic) != std::string::npos)
            plasticKey = item->GetComponent<ItemObject>();
    }
    if (found && plasticKey) plasticKey->ApplyDecay(true, true);
    return found;
}

bool Door::ShouldDoorOpen(Character* player) {
    if (!player) return false;
    const JobManager* jobs = JobManager::GetInstance();
    // Worked out even for an unlocked door, because it also decides at the end whether the
    // character is watched for leaving the job area.
    const bool inLastJobArea = bJobDoor && jobs && jobs->InLastJobArea(player);
    // The order of the two tests matters: HasCorrectKey wears a plastic key, so it must not run
    // for a door that is unlocked.
    bool pass = !bLocked || HasCorrectKey(player);
    if (!pass && bJobDoor)
        pass = (jobs ? jobs->GetCharactersJobId(player) : eJobEnum::None) == eDoorJobOwner || inLastJobArea;
    // Accessories, a worn outfit and its ItemObject are all needed; if one is missing, this rule
    // gives no pass.
    if (!pass && bOutfitDoor) {
        const CharacterAccessories* acc = player->GetComponent<CharacterAccessories>();
        const engine::GameObject* outfit = acc ? acc->GetOutfit() : nullptr;
        const ItemObject* item = outfit ? outfit->GetComponent<ItemObject>() : nullptr;
        pass = item && item->GetOutfit() == UnlockOutfit;
    }
    // At night a locked door lets the player in while he is outside his cell, but not out again.
    // FindCellTrigger looks up the trigger only for a door marked by SetIsPlayerDoor, so other
    // doors gain nothing from this rule.
    if (!pass && WorldTime::IsPastBedTime()) {
        FindCellTrigger();
        const PlayerCellTrigger* cell = m_playerCellTrigger.Get();
        pass = cell && !cell->bPlayerInCell;
    }
    // A locked door of this owner still opens to a player who is outdoors, so he can come back in
    // without a key.
    if (!pass && OwnerID == "Purple") {
        const LocationManager* locations = LocationManager::GetInstance();
        pass = locations && locations->GetPlayersLocation() == LocationTypeEnum::Outdoors;
    }
    if (pass && inLastJobArea) player->checkForLeftJobArea = true;
    return pass;
}

bool Door::ProcessPlayer(Character* player) {
    if (!player) return false;
    const engine::GameObject* carried = player->isCarryingObject ? player->CarriedObject() : nullptr;
    if (carried && !carried->GetComponent<Character>()) return false;
    return ShouldDoorOpen(player);
}

bool Door::ProcessNPC(const engine::GameObject* npc) {
    if (!npc) return false;
    // The warden, the medic and the prison worker are tagged Staff: they open doors as visitors do.
    if (!npc->CompareTag("Inmate") && !npc->CompareTag("Guard") && !npc->CompareTag("Visitor") &&
        !npc->CompareTag("Staff"))
        return false;
    const Character* c = npc->GetComponent<Character>();
    // An object without a Character passes by its tag alone, but TrackUser does not put such an
    // object on the list.
    return !(c && c->isKnockedOut);
}

bool Door::SetDoorDrawn(bool drawn) {
    // The result lets OpenDoor play its sound on a real change only, not on each step.
    if (m_DoorDrawn == drawn) return false;
    m_DoorDrawn = drawn;
    if (engine::SpriteRenderer* r = RendererOf(*this)) r->SetEnabled(drawn);
    return true;
}

void Door::SetDoorCollider(bool solid) {
    if (m_DoorColliderOn == solid) return;
    m_DoorColliderOn = solid;
    if (auto* box = GetGameObject()->GetComponent<engine::BoxCollider2D>()) {
        box->SetIsTrigger(!solid);
        // A size of 1 x 2 becomes 1.1 x 2.2 when open. A character stopped at the solid edge then
        // lies within the trigger, so OnTriggerStay2D can go on reporting him.
        box->SetSize(solid ? m_ColliderSize : m_ColliderSize * 1.1f);
    }
    // The swap can interrupt the contact reports, so the next pass of UpdateUsers must not take a
    // missing mark for a departure.
    m_WaitAFrame = true;
}

// Sets collider and renderer directly, since SetDoorCollider and SetDoorDrawn return early on an
// unchanged flag and a loaded size would then not be applied.
void Door::ApplyLoadedState(engine::Vector2 colliderSize, bool drawn, bool colliderOn, bool locked) {
    m_ColliderSize = colliderSize;
    m_DoorColliderOn = colliderOn;
    if (auto* box = GetGameObject()->GetComponent<engine::BoxCollider2D>()) {
        box->SetIsTrigger(!colliderOn);
        box->SetSize(colliderOn ? colliderSize : colliderSize * 1.1f);
    }
    m_DoorDrawn = drawn;
    if (engine::SpriteRenderer* r = RendererOf(*this)) r->SetEnabled(drawn);
    if (locked) {
        LockDoor(0);
    } else {
        UnlockDoor();
    }
}

void Door::OpenDoor() {
    // Nothing is left to open when the door is neither drawn nor solid. A door hidden for an NPC
    // is still solid, so the loop runs on and the player can be let through as well.
    if (!m_DoorDrawn && !m_DoorColliderOn) return;
    // Each pass decides afresh: if no user hides the door, it is drawn again even while someone
    // touches it, for example a knocked-out inmate.
    bool draw = true;
    for (DoorUsingCharacter& user : m_DoorUsingCharacters) {
        engine::GameObject* go = user.m_User.Get();
        if (!go) continue;
        if (!user.m_Player) {
            // The collider stays as it is for an NPC; only the player turns it into a trigger.
            if (ProcessNPC(go)) draw = false;
        } else if (!user.m_HaveInformedOfUsingDoor) {
            Character* player = go->GetComponent<Character>();
            if (ProcessPlayer(player)) {
                // Once set, later passes skip the lock rules for him, so a plastic key wears once
                // per passage and not on each step.
                user.m_HaveInformedOfUsingDoor = true;
                SetDoorCollider(false);
                player->SetIsUsingDoor(true);
                draw = false;
            }
        }
    }
    // The sound plays for hiding and for drawing again here.
    if (SetDoorDrawn(draw)) {
        engine::AudioSource* sound = GetGameObject()->GetComponent<engine::AudioSource>();
        if (sound && OnScreen(GetTransform()->GetPosition())) sound->Play();
    }
}

void Door::CloseDoor() {
    if (!m_DoorUsingCharacters.empty() || m_DoorDrawn) return;
    // Closing is silent, as the result is not used.
    SetDoorDrawn(true);
    SetDoorCollider(true);
}

int Door::SweepFloorLayer() {
    const int layer = GetGameObject()->GetLayer();
    const uint32_t names = engine::LayerMask::GetNamesVersion();
    if (layer == m_SweepForLayer && names == m_SweepNamesVersion) return m_SweepFloor;
    m_SweepForLayer = layer;
    m_SweepNamesVersion = names;
    // -1 is remembered too, so a door on an ordinary layer does not look at the layer names again
    // until its layer or the names change.
    m_SweepFloor = -1;
    // On a floor's NPC-walkable layer the floor's characters pass through without a contact.
    const std::string_view layerName = engine::LayerMask::LayerToName(layer);
    constexpr std::string_view kSuffix = "NPCWalkable";
    // A layer called "FloorNPCWalkable" would lead to the layer "Floor". A name that is only the
    // suffix is left out, as nothing would remain to look up.
    if (layerName.ends_with(kSuffix) && layerName.size() > kSuffix.size())
        m_SweepFloor = engine::LayerMask::NameToLayer(layerName.substr(0, layerName.size() - kSuffix.size()));
    return m_SweepFloor;
}

void Door::TrackWalkingNPCs() {
    const int floorLayer = SweepFloorLayer();
    if (floorLayer < 0) return;
    const engine::Vector3 p = GetTransform()->GetPosition();
    // The size of the open trigger, used whether the door is open or solid at the moment.
    const engine::Vector2 size = m_ColliderSize * 1.1f;
    CharacterBounds& near = SweepBounds();
    near.Refresh();
    // Only a character's own colliders make it a user, so the near characters' colliders are each
    // tested as the box query over the floor layer would test them.
    near.ForEachNear(
        floorLayer, {p.x, p.y}, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, [&](size_t i) {
            for (size_t k = near.first[i]; k < near.first[i + 1]; ++k) {
                engine::Collider2D* c = near.found[k];
                // The player is left to the contact callbacks.
                if (c->IsTrigger() || c->GetGameObject()->CompareTag("Player")) continue;
                if (!engine::Physics2D::ColliderOverlapsBox(*c, {p.x, p.y}, size, 0.0f, 1u << floorLayer))
                    continue;
                TrackUser(c->GetGameObject());
                // One touching collider is enough. This leaves the test of this character only,
                // and the sweep goes on with the next.
                return;
            }
        });
}

// TrackUser sets the mark and this pass takes it away, so a user who is not marked again by the
// next pass is dropped. Contacts reported after FixedUpdate in one step are therefore used in the
// following step.
void Door::UpdateUsers() {
    for (DoorUsingCharacter& user : m_DoorUsingCharacters) {
        if (user.m_UsedThisFrame || m_WaitAFrame) {
            user.m_UsedThisFrame = false;
            continue;
        }
        // Only a player who was let through has something to undo. The door becomes solid again
        // even when his object is gone or NPCs are still in it.
        if (user.m_Player && user.m_HaveInformedOfUsingDoor) {
            if (engine::GameObject* go = user.m_User.Get()) {
                if (Character* player = go->GetComponent<Character>()) player->SetIsUsingDoor(false);
            }
            SetDoorCollider(true);
        }
        user.m_Remove = true;
    }
    std::erase_if(m_DoorUsingCharacters, [](const DoorUsingCharacter& u) { return u.m_Remove; });
    // Cleared before OpenDoor and CloseDoor, whose collider change sets it again for the next
    // pass. When the change came from the loop above, it has spared the users later in the list.
    m_WaitAFrame = false;
    if (!m_DoorUsingCharacters.empty()) {
        OpenDoor();
    } else {
        CloseDoor();
    }
}

void Door::TrackUser(engine::GameObject* other) {
    if (!other || !other->GetComponent<Character>()) return;
    // One entry per object: a second one would lose the note that the player was already let
    // through, and the lock rules would run again.
    for (DoorUsingCharacter& user : m_DoorUsingCharacters) {
        if (user.m_User.Get() == other) {
            user.m_UsedThisFrame = true;
            return;
        }
    }
    DoorUsingCharacter user;
    user.m_User = other;
    user.m_Player = other->CompareTag("Player");
    user.m_UsedThisFrame = true;
    m_DoorUsingCharacters.push_back(std::move(user));
}

void Door::OnCollisionStay2D(const engine::Collision2D& collision) {
    TrackUser(collision.gameObject);
}

void Door::OnTriggerStay2D(engine::Collider2D* other) {
    // While the door is solid OnCollisionStay2D does the reporting, so trigger contacts count only
    // when it is open.
    if (!m_DoorColliderOn && !other->IsTrigger()) TrackUser(other->GetGameObject());
}

void Door::Start() {
    if (engine::SpriteRenderer* r = RendererOf(*this)) {
        // A sprite that was not set falls back to the one on the renderer at start.
        if (!LockedSprite) LockedSprite = r->GetSprite();
        if (!UnLockedSprite) UnLockedSprite = r->GetSprite();
    }
    FindCellTrigger();
    if (auto* box = GetGameObject()->GetComponent<engine::BoxCollider2D>()) {
        // Kept as the base for the enlarged trigger, so repeated opening does not make the door
        // grow.
        m_ColliderSize = box->GetSize();
        box->SetIsTrigger(!m_DoorColliderOn);
    }
}

void Door::FindCellTrigger() {
    if (!m_bGetTrigger || m_playerCellTrigger) return;
    if (engine::GameObject* cell = engine::GameObject::Find("PlayerCellTrigger"))
        m_playerCellTrigger = cell->GetComponent<PlayerCellTrigger>();
}

void Door::FixedUpdate() {
    // Must come before UpdateUsers: swept characters may have no contact to mark them, and without
    // a fresh mark they would be dropped.
    TrackWalkingNPCs();
    UpdateUsers();
}

void Door::Update() {
    if (!bLocked || !bTimeLocked) return;
    fAutoUnlock -= engine::Time::DeltaTime();
    if (fAutoUnlock < 0.0f) {
        UnlockDoor();
        // Has to end with the lock. Left set beside the expired time, it would make the next
        // LockDoor(0) end in the following Update.
        bTimeLocked = false;
    }
}
