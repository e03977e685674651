// The player's six context slots: what each button offers for what is around him, what he can
// see, and what a released button does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../ai/AITestUtil.h"
#include "TestGlideState.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIMinion.h"
#include "ai/AIOpinionHandler.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRoot.h"
#include "framework/LoadingManager.h"
#include "hud/TargettingPanel.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/BasePanel.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ClimbableObject.h"
#include "regime/Door.h"
#include "regime/ObjectInteraction.h"
#include "regime/PickUpObject.h"
#include "regime/ProximityDetector.h"
#include "world/MainCamera.h"
#include "world/ObjectCanSeeOver.h"

namespace {

using Op = Player::InteractionOperation;
using Ops = std::array<Op, Player::InteractionType_Count>;

// Joins the operations in slot order with commas, so a failed comparison shows readable names for
// all six slots at once instead of raw enum values.
std::string Names(const Ops& ops) {
    std::string out;
    for (Op op : ops) out += (out.empty() ? "" : ",") + engine::FieldCodec<Op>::Format(op);
    return out;
}

// A panel that only records what it was asked to show.
class RecordingPanel : public BasePanel {
public:
    // Keeps the objects in the order of the calls and opens nothing, so a test can check both how
    // often the panel was asked for and for whom.
    void Show(engine::GameObject* o) override { shown.push_back(o); }
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return false; }
    bool PausesGameTime() override { return false; }
    std::vector<engine::GameObject*> shown;
};

// The player at (0, 0) on the main floor, finding the characters around him by distance (nearby
// 3.5) and those in touch by their touch circles (1 between positions); the people and things of a case stand
// on the x axis or just above him.
class ContextLevel : public aitest::AILevel {
public:
    // The base level comes first because the player is made in it. The detector is then added and
    // handed to the character, and loading is declared finished last, when the player is complete.
    void SetUp() override {
        AILevel::SetUp();
        me = MakePlayer({0.0f, 0.0f});
        TouchCircle(me->GetGameObject(), true);
        player = me->GetComponent<Player>();
        detector = me->GetGameObject()->AddComponent<ProximityDetector>();
        detector->findCharacterByDistance = true;
        me->proximityMan = detector;
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }

    // Makes an idle character on the x axis with a touch circle and remembers it in npc. Opinion
    // and FollowerNow act on that last one, so a case that needs a bystander besides calls MakeAI
    // directly and leaves npc alone.
    Character* Npc(const std::string& name, float x, Character::eRole role = Character::eRole::Inmate) {
        Character* c = MakeAI(name, {x, 0.0f});
        TouchCircle(c->GetGameObject(), false);
        c->role = role;
        npc = c;
        return c;
    }
    // An inmate who could follow the player; his opinion is set once everyone has started.
    Character* Recruitable(float x) {
        // Goes through Npc, so the new inmate is also the one Opinion and FollowerNow work on.
        Character* c = Npc("Inmate", x);
        c->GetGameObject()->AddComponent<AIOpinionHandler>();
        c->GetGameObject()->AddComponent<AIChat>();
        c->GetGameObject()->AddComponent<AIChase>();
        c->GetGameObject()->AddComponent<AIMinion>();
        return c;
    }
    // The handler is used without a null check: the last NPC must come from Recruitable or have
    // been given one by hand.
    void Opinion(float value) { npc->GetComponent<AIOpinionHandler>()->SetOpinion(value); }
    void FollowerNow() {
        // The opinion has to be high before AddMinion is asked. A failed ASSERT leaves only this
        // helper and not the calling test, which would go on without a follower.
        Opinion(95.0f);
        ASSERT_TRUE(player->AddMinion(npc->GetGameObject(), false));
    }
    // A desk the player can climb onto, offered as his interaction target.
    engine::GameObject* Desk(engine::Vector2 at) {
        engine::GameObject* desk = Box("Desk", at, {0.3f, 0.3f});
        desk->AddComponent<ClimbableObject>();
        desk->AddComponent<ObjectInteraction>();
        // The target is set directly, so a case decides what the player is offered without having
        // to walk him up to the desk.
        me->interactionTarget = desk;
        return desk;
    }
    // A loose item lying at the player's feet.
    engine::GameObject* LooseItem() {
        engine::GameObject* item = engine::GameObject::Create("Comb");
        item->SetTag("GameItem");
        item->GetTransform()->SetPosition({0.1f, 0.1f, 0.0f});
        item->AddComponent<ItemObject>();
        // Entered in the detector's list by hand; the item has no collider here that could be
        // found by touch.
        detector->nearbyItems.emplace_back(item);
        return item;
    }
    // An equippable item in the first pocket, selected and equipped.
    engine::GameObject* HeldItem() {
        // The order matters: the item goes into slot 0, that slot is selected, the fist is
        // switched off, and only then is the selected item equipped. EXPECT is used because the
        // fatal ASSERT macros need a function that returns void.
        engine::GameObject* item = engine::GameObject::Create("Spoon");
        item->SetTag("GameItem");
        item->AddComponent<ItemObject>()->bCanEquip = true;
        ItemInventory* pockets = me->item_inventory.Get();
        EXPECT_TRUE(pockets->AddItemToSlot(item, 0));
        pockets->SetCurrentIndex(0);
        player->bFistSelected = false;
        EXPECT_TRUE(player->EquipCurrentlySelectedItem());
        return item;
    }
    // Something the player stands at offers a use; with the tile highlight not valid it would fail.
    void OfferAUse() {
        player->bFistSelected = false;
        // The callback is empty on purpose: what counts for the slots is that one is set, not what
        // it does.
        me->m_UseObjectCallback = [](Character*) {};
    }
    // A released key: one frame down, one frame up.
    void Press(SDL_Keycode key) {
        KeyDown(key);
        KeyUp(key);
    }
    void KeyDown(SDL_Keycode key) { Key(key, true); }
    void KeyUp(SDL_Keycode key) { Key(key, false); }
    void Key(SDL_Keycode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = key;
        engine::InputModule::Get()->Queue(e);
        // Each event gets a frame of its own, so a press and its release are never handled in the
        // same frame. A full Press therefore costs two frames of game time.
        Frames(1);
    }
    // Returns a copy of the slots as they are now; after further frames it has to be called again.
    Ops Slots() const { return player->m_InteractionOperation; }

    Character* me = nullptr;
    Player* player = nullptr;
    // The last NPC made.
    Character* npc = nullptr;
    ProximityDetector* detector = nullptr;
    // Runs after the first frame (the player's start clears the slots).
    std::function<void()> afterStart;
};

// ---------------------------------------------------------------- the six slots

struct SlotCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold only letters, digits or underscores.
    const char* name;
    // Runs before the first frame, so what it creates goes through its start together with the
    // player. Flags that a start resets belong in the next step instead.
    std::function<void(ContextLevel&)> build;
    // After everyone's start (which resets the characters' flags); may be empty.
    std::function<void(ContextLevel&)> then;
    // In the order Action, Stats, Use, Pickup, Fight, Discard, with None for a button that offers
    // nothing.
    Ops slots;
};
// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

// The level is already a test fixture, so only the parameter interface is added to it. The helpers
// are public because the lambdas of the cases call them from outside the class.
class SlotRules : public ContextLevel, public testing::WithParamInterface<SlotCase> {};

// Two frames let everyone start, the case then changes the flags it needs, and three more frames
// let the player work out his slots from the changed scene.
TEST_P(SlotRules, OfferTheOperationsOfTheCase) {
    const SlotCase& c = GetParam();
    c.build(*this);
    Frames(2);
    // Calling an empty std::function would throw, and many cases need no second step.
    if (c.then) c.then(*this);
    Frames(3);
    EXPECT_EQ(Names(Slots()), Names(c.slots));
}

constexpr Op N = Op::None;

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotRules,
    testing::Values(
        SlotCase{.name = "TalkableInmate",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "TalkTimerRunning",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .then = [](ContextLevel& t) { t.npc->talkWaitTimer = 4.0f; },
                 .slots = {Op::Action_TalkToNPC_Invalid, Op::Stats_OpenNPCProfileMenu, N, N,
                           Op::Fight_AttackNPC, N}},
        SlotCase{.name = "InmateBeyondTouchDistance",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 1.5f); },
                 .slots = {N, N, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "SleepingInmate",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .then = [](ContextLevel& t) { t.npc->isAsleep = true; },
                 .slots = {Op::Action_EndNPCInteraction, N, N, N, N, N}},
        SlotCase{.name = "SleepingInmateOnceTheStatsButtonEndsIt",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .then =
                     [](ContextLevel& t) {
                         // Starts from slots in which the Stats button already holds the ending
                         // operation. It must stay there, whereas in the case before, with the
                         // same sleeper, it lands on Action.
                         t.npc->isAsleep = true;
                         t.player->m_InteractionOperation[Player::InteractionType_Action] = N;
                         t.player->m_InteractionOperation[Player::InteractionType_Stats] =
                             Op::Stats_EndNPCInteraction;
                     },
                 .slots = {N, Op::Stats_EndNPCInteraction, N, N, N, N}},
        SlotCase{.name = "KnockedOutInmate",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .then =
                     [](ContextLevel& t) {
                         // The long timer keeps him down during the three frames that follow, so
                         // the slots are not read after he has come round.
                         t.npc->isKnockedOut = true;
                         t.npc->koTimer = 100.0f;
                     },
                 .slots = {Op::Action_LootNPC, N, N, N, N, N}},
        SlotCase{.name = "BoundInmateThatCanBeCarried",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 0.8f); },
                 .then =
                     [](ContextLevel& t) {
                         t.npc->isBound = true;
                         t.npc->boundTimer = 100.0f;
                         // The component is added after the starts and so is linked by hand. It is
                         // what brings the Pickup offer: the knocked out inmate above has none and
                         // can only be looted.
                         t.npc->m_PickupObjComp = t.npc->GetGameObject()->AddComponent<PickUpObject>();
                     },
                 .slots = {Op::Action_LootNPC, N, N, Op::Pickup_PickupNPC, N, N}},
        SlotCase{.name = "WardenIsNoTarget",
                 .build =
                     [](ContextLevel& t) {
                         // Role and distance equal those of the guard in the next case; only the
                         // ID differs. It takes away talking and the profile but leaves the
                         // attack.
                         t.Npc("Warden", 0.8f, Character::eRole::Guard)->characterID = "Warden";
                     },
                 .slots = {N, N, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "OtherGuardIsATarget",
                 .build =
                     [](ContextLevel& t) {
                         t.Npc("Guard", 0.8f, Character::eRole::Guard)->characterID = "Guard1";
                     },
                 .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "VisitorIsNoTarget",
                 .build = [](ContextLevel& t) { t.Npc("Visitor", 0.8f, Character::eRole::Visitor); },
                 .slots = {N, N, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{
            .name = "NoAirPunchWithTheTouchScheme",
            .build =
                [](ContextLevel&) { engine::GameObject::Create("Controls")->AddComponent<VirtualInputs>(); },
            .then =
                [](ContextLevel&) {
                    // Set after the starts, once the instance exists. With nobody near, the Fight
                    // slot must stay empty under this scheme.
                    VirtualInputs::Instance()->m_CurrentControlScheme = VirtualInputs::ControlScheme::Touch;
                },
            .slots = {N, N, N, N, N, N}},
        SlotCase{
            .name = "InmateAndDeskAtEqualDistance",
            .build =
                [](ContextLevel& t) {
                    // Both are 0.7 away, on different axes so that they do not overlap. A tie goes
                    // to the person, not to the desk.
                    t.Npc("Inmate", 0.7f);
                    t.Desk({0.0f, 0.7f});
                },
            .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{
            .name = "DeskNearerThanAnIdleInmate",
            .build =
                [](ContextLevel& t) {
                    // The desk at 0.5 beats the inmate at 0.9: Stats changes to climbing and the
                    // talk offer goes, but he can still be attacked.
                    t.Npc("Inmate", 0.9f);
                    t.Desk({0.0f, 0.5f});
                },
            .slots = {N, Op::Stats_Climb, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{
            .name = "DeskNearerButTheInmateUsesIt",
            .build =
                [](ContextLevel& t) {
                    // The distances are those of the case before. Being among the desk's
                    // interactors is what gives the inmate the Action and Stats buttons back.
                    Character* c = t.Npc("Inmate", 0.9f);
                    t.Desk({0.0f, 0.5f})->GetComponent<ObjectInteraction>()->interactors.emplace_back(c);
                },
            .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "ItemAtTheFeet",
                 .build = [](ContextLevel& t) { t.LooseItem(); },
                 .slots = {N, N, N, Op::Pickup_PickupItem, N, N}},
        SlotCase{.name = "InvalidUseOfTheInteractionTarget",
                 .build = [](ContextLevel&) {},
                 .then = [](ContextLevel& t) { t.OfferAUse(); },
                 .slots = {N, N, Op::Use_UseObject_Invalid, N, N, N}},
        SlotCase{.name = "APickupHidesAnInvalidUse",
                 .build = [](ContextLevel& t) { t.LooseItem(); },
                 .then = [](ContextLevel& t) { t.OfferAUse(); },
                 .slots = {N, N, N, Op::Pickup_PickupItem, N, N}},
        SlotCase{.name = "LovedFreeInmateIsRecruited",
                 .build = [](ContextLevel& t) { t.Recruitable(0.8f); },
                 .then = [](ContextLevel& t) { t.Opinion(95.0f); },
                 .slots = {Op::Action_AddMinion, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "LikedInmateIsTalkedTo",
                 .build = [](ContextLevel& t) { t.Recruitable(0.8f); },
                 .then = [](ContextLevel& t) { t.Opinion(80.0f); },
                 .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "LovedButKnockedOutIsLooted",
                 .build = [](ContextLevel& t) { t.Recruitable(0.8f); },
                 .then =
                     [](ContextLevel& t) {
                         // An opinion of 95 alone would offer recruiting, as two cases above;
                         // being knocked out comes first and turns the offer into looting.
                         t.Opinion(95.0f);
                         t.npc->isKnockedOut = true;
                         t.npc->koTimer = 100.0f;
                     },
                 .slots = {Op::Action_LootNPC, N, N, N, N, N}},
        SlotCase{
            .name = "FollowerWithTheTargettingPanel",
            .build =
                [](ContextLevel& t) {
                    // The panel decides what Action offers for a follower: with it the orders,
                    // without it, as in the next case, an ordinary talk. Dismissal is offered in
                    // both.
                    t.Recruitable(0.8f);
                    t.player->m_TargettingPanel =
                        engine::GameObject::Create("Targetting")->AddComponent<TargettingPanel>();
                },
            .then = [](ContextLevel& t) { t.FollowerNow(); },
            .slots = {Op::Action_ShowTargettingPanel, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC,
                      Op::Discard_RemoveMinion}},
        SlotCase{.name = "FollowerWithoutThePanelIsTalkedTo",
                 .build = [](ContextLevel& t) { t.Recruitable(0.8f); },
                 .then = [](ContextLevel& t) { t.FollowerNow(); },
                 .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC,
                           Op::Discard_RemoveMinion}},
        SlotCase{.name = "NoDismissalWhileFighting",
                 .build = [](ContextLevel& t) { t.Recruitable(0.8f); },
                 .then =
                     [](ContextLevel& t) {
                         t.FollowerNow();
                         // The opponent is made with MakeAI, so npc remains the follower. He
                         // stands 3 away on the other side, out of touch, and changes nothing but
                         // the Discard slot.
                         t.me->combat->AddCombatant(t.MakeAI("Other", {-3.0f, 0.0f})->GetGameObject());
                     },
                 .slots = {Op::Action_TalkToNPC, Op::Stats_OpenNPCProfileMenu, N, N, Op::Fight_AttackNPC, N}},
        SlotCase{.name = "CarryingABody",
                 .build = [](ContextLevel& t) { t.Npc("Inmate", 6.0f); },
                 .then =
                     [](ContextLevel& t) {
                         // The carrying state is spread over the player and his character, so it
                         // is set in both. The body itself is 6 away, beyond the nearby distance,
                         // and cannot bring offers of its own.
                         t.npc->isKnockedOut = true;
                         t.npc->koTimer = 100.0f;
                         t.player->m_CarryingCharacter = t.npc;
                         t.me->isCarryingObject = true;
                         t.me->carriedObject = t.npc->GetGameObject();
                     },
                 .slots = {N, N, N, Op::Pickup_PutdownNPC, N, N}}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sight

class PlayerSight;

// One scene for the line of sight from the player at (0, 0) to the character at (4, 0), with
// whatever stands between them.
struct SeeCase {
    const char* name;
    // Adds the scene and returns the character looked at, which stands at (4, 0).
    std::function<engine::GameObject*(PlayerSight&)> build;
    bool seen;
};
void PrintTo(const SeeCase& c, std::ostream* os) {
    *os << c.name;
}

// Everything these helpers build is centred on the x axis and so lies across the line of sight.
// Only the kind of obstacle and its state decide the result.
class PlayerSight : public ContextLevel, public testing::WithParamInterface<SeeCase> {
public:
    engine::GameObject* Wall(float x) { return Box("Wall", {x, 0.0f}, {0.2f, 2.0f}); }
    engine::GameObject* Bars(float x, bool withItem) {
        engine::GameObject* bars = Box("Bars", {x, 0.0f}, {0.2f, 2.0f});
        auto* container = bars->AddComponent<ItemContainer>();
        // One item fills the container, so the two bar cases differ only in whether the sheet
        // hangs there: empty bars can be seen through, covered ones cannot.
        container->iMaxNumItems = 1;
        if (withItem) {
            engine::GameObject* sheet = engine::GameObject::Create("BedSheet");
            sheet->SetTag("GameItem");
            container->AddItem(sheet, true, false, false);
        }
        return bars;
    }
    // A door whose collider stays solid whatever its state, so only the door's own answer counts.
    Door* DoorAt(float x) {
        Door* door = Box("Door_Cell", {x, 0.0f}, {0.2f, 2.0f})->AddComponent<Door>();
        door->bLocked = true;
        return door;
    }
    // Also makes this character the last NPC, so a scene with further inmates calls it at the end.
    engine::GameObject* Target() { return Npc("Inmate", 4.0f)->GetGameObject(); }
};

// The scene is built, two frames run the starts, and afterStart then makes changes that have to
// come later. The sight is asked once, straight from the player, without the slots or the input.
TEST_P(PlayerSight, SeesTheCharacterAsTheCaseSays) {
    const SeeCase& c = GetParam();
    engine::GameObject* target = c.build(*this);
    Frames(2);
    if (afterStart) afterStart();
    // The target is passed along with its position, so that it can be told from another object
    // standing in the way.
    EXPECT_EQ(player->CanISeeThisPoint(target->GetTransform()->GetPosition(), target), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSight,
    testing::Values(
        SeeCase{.name = "NothingBetween", .build = [](PlayerSight& t) { return t.Target(); }, .seen = true},
        SeeCase{.name = "AWallBetween",
                .build =
                    [](PlayerSight& t) {
                        t.Wall(2.0f);
                        return t.Target();
                    },
                .seen = false},
        SeeCase{.name = "EmptyBars",
                .build =
                    [](PlayerSight& t) {
                        t.Bars(2.0f, false);
                        return t.Target();
                    },
                .seen = true},
        SeeCase{.name = "BarsWithASheet",
                .build =
                    [](PlayerSight& t) {
                        t.Bars(2.0f, true);
                        return t.Target();
                    },
                .seen = false},
        SeeCase{.name = "ClosedDoor",
                .build =
                    [](PlayerSight& t) {
                        t.DoorAt(2.0f);
                        return t.Target();
                    },
                .seen = false},
        SeeCase{.name = "OpenDoor",
                .build =
                    [](PlayerSight& t) {
                        Door* door = t.DoorAt(2.0f);
                        // Opened only after the starts have run. The lambda copies the pointer
                        // because the local variable is gone by the time it is called.
                        t.afterStart = [door] { door->m_DoorDrawn = false; };
                        return t.Target();
                    },
                .seen = true},
        SeeCase{.name = "InvisibleDoor",
                .build =
                    [](PlayerSight& t) {
                        // The door stays closed and locked as in the first door case, so being
                        // invisible is the only thing that lets the player see past it.
                        t.DoorAt(2.0f)->isInvisible = true;
                        return t.Target();
                    },
                .seen = true},
        SeeCase{.name = "LowFurniture",
                .build =
                    [](PlayerSight& t) {
                        t.Box("Table", {2.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<ObjectCanSeeOver>();
                        return t.Target();
                    },
                .seen = true},
        SeeCase{.name = "ATrigger",
                .build =
                    [](PlayerSight& t) {
                        // As large and as near as the table above but without the see-over
                        // component, so being a trigger is what lets the sight through.
                        t.Box("Area", {2.0f, 0.0f}, {1.0f, 1.0f})
                            ->GetComponent<engine::BoxCollider2D>()
                            ->SetIsTrigger(true);
                        return t.Target();
                    },
                .seen = true},
        // Every inmate of a map may share one name: a namesake is not the one looked at.
        SeeCase{.name = "ANamesakeBeforeAWall",
                .build =
                    [](PlayerSight& t) {
                        // He stands at 1.5, before the wall at 2.5, with the target behind it at
                        // 4. A comparison by name would take him for the target and wrongly report
                        // it as seen.
                        t.Npc("Inmate", 1.5f);
                        t.Wall(2.5f);
                        return t.Target();
                    },
                .seen = false}),
    [](const testing::TestParamInfo<SeeCase>& info) { return std::string(info.param.name); });

TEST_F(ContextLevel, ADownedOrSleepingPlayerSeesNoOne) {
    engine::GameObject* other = Npc("Inmate", 2.0f)->GetGameObject();
    Frames(2);
    const engine::Vector3 at = other->GetTransform()->GetPosition();
    // Shows that the view is clear, so the refusals below can only come from the flags.
    ASSERT_TRUE(player->CanISeeThisPoint(at, other));
    // Walks over pointers to members, so one body covers the three flags. Each is cleared again
    // before the next, otherwise the first would answer for all of them.
    for (bool Character::*flag : {&Character::isKnockedOut, &Character::isBound, &Character::isAsleep}) {
        me->*flag = true;
        EXPECT_FALSE(player->CanISeeThisPoint(at, other));
        me->*flag = false;
    }
}

// ---------------------------------------------------------------- the buttons

TEST_F(ContextLevel, TalkingLocksTheInmateForFiveSecondsAndRaisesHisOpinion) {
    Character* inmate = Npc("Inmate", 0.8f);
    auto* chat = inmate->GetGameObject()->AddComponent<AIChat>();
    auto* opinion = inmate->GetGameObject()->AddComponent<AIOpinionHandler>();
    // Input is enabled before the frames, so that the key press below reaches the player.
    player->EnableInput();
    Frames(3);
    ASSERT_EQ(Slots()[Player::InteractionType_Action], Op::Action_TalkToNPC);
    // Taken just before the press, because the opinion moves by itself. The tolerance of 0.005
    // leaves room for the drift of a few frames but not for a second raise of 0.5.
    const float before = opinion->GetOpinion();
    Press(SDLK_SPACE);
    // The timer is already running down when it is read, hence a tolerance instead of an exact
    // five seconds.
    EXPECT_NEAR(inmate->talkWaitTimer, Player::kTalkingLockTime, 0.05f);
    // The opinion drifts by a hundredth a second besides.
    EXPECT_NEAR(opinion->GetOpinion(), before + 0.5f, 0.005f);
    EXPECT_FALSE(chat->saidLines.empty()) << "the inmate answers";
    Frames(1);
    EXPECT_EQ(Slots()[Player::InteractionType_Action], Op::Action_TalkToNPC_Invalid);

    // Counted after the first answer, so the second press can be shown to add no line as well as
    // no opinion.
    const size_t lines = chat->saidLines.size();
    Press(SDLK_SPACE);
    EXPECT_NEAR(opinion->GetOpinion(), before + 0.5f, 0.005f) << "a second talk within 5 s does nothing";
    EXPECT_EQ(chat->saidLines.size(), lines);
}

TEST_F(ContextLevel, TheStatsButtonHeldWhileItsOfferGoesStillOpensTheProfile) {
    Character* inmate = Npc("Inmate", 0.8f);
    auto* panel = engine::GameObject::Create("Profile")->AddComponent<RecordingPanel>();
    // The recording panel takes the place of the real profile, so opening it leaves only an entry
    // in the list.
    player->ProfilePanel = panel;
    player->EnableInput();
    Frames(3);
    ASSERT_EQ(Slots()[Player::InteractionType_Stats], Op::Stats_OpenNPCProfileMenu);
    KeyDown(SDLK_TAB);
    // Out of touch distance but still the one the player faces up to.
    inmate->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
    // At 2.0 he is beyond the touch distance of 1 but within the nearby 3.5: the offer goes while
    // the target stays. The release must act on what was offered at the press, not on the slot as
    // it is now.
    Frames(2);
    ASSERT_EQ(Slots()[Player::InteractionType_Stats], Op::None);
    ASSERT_EQ(player->NPCInteractionTarget.Get(), inmate->GetGameObject());
    KeyUp(SDLK_TAB);
    // Asserted before the element is read, as indexing an empty vector would be undefined.
    ASSERT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(panel->shown[0], inmate->GetGameObject());

    // No offer at the press either: nothing.
    Press(SDLK_TAB);
    // Still the one entry from before: a press that begins without an offer leaves nothing for the
    // release to do.
    EXPECT_EQ(panel->shown.size(), 1u);
}

TEST_F(ContextLevel, NamesShowOnlyOnTheMainFloorAndGoWithAFloorChange) {
    // Appended behind the level's own floor, so index 0 counts as underground and index 1 is the
    // main floor. The vector takes over the ownership.
    auto upper = std::make_unique<GameFloor>();
    upper->m_LayerIndexsForThisFloor = {m_Prison, m_Walkable};
    m_World->Floors.push_back(std::move(upper));
    player->EnableInput();
    Frames(2);
    KeyDown(SDLK_LSHIFT);
    EXPECT_FALSE(player->m_bShowingNames) << "floor 0 is underground";
    KeyUp(SDLK_LSHIFT);

    m_World->uCurrentFloorIndex = 1;
    KeyDown(SDLK_LSHIFT);
    EXPECT_TRUE(player->m_bShowingNames);
    EXPECT_TRUE(UIItemBuilder::AreCharacterNamesForced());
    Frames(2);
    EXPECT_TRUE(player->m_bShowingNames) << "shown while held";
    KeyUp(SDLK_LSHIFT);
    EXPECT_FALSE(player->m_bShowingNames);

    // This time the key stays down while the floor changes, so the names must go without a
    // release. Both the player's flag and the forced names of the item builder have to be cleared.
    KeyDown(SDLK_LSHIFT);
    ASSERT_TRUE(player->m_bShowingNames);
    m_World->uCurrentFloorIndex = 0;
    Frames(1);
    EXPECT_FALSE(player->m_bShowingNames);
    EXPECT_FALSE(UIItemBuilder::AreCharacterNamesForced());
    KeyUp(SDLK_LSHIFT);
}

TEST_F(ContextLevel, FightPullsABusyInmateOutInsteadOfAttackingHim) {
    Character* busy = Npc("Inmate", 0.8f);
    engine::GameObject* bench = engine::GameObject::Create("Bench");
    bench->GetTransform()->SetPosition({0.8f, 0.1f, 0.0f});
    player->EnableInput();
    Frames(1);
    // Puts the inmate to work on the bench by the state's name; Interact then starts it. The
    // position almost on top of him keeps him in touch with the player.
    ASSERT_TRUE(busy->SetObjectInteractionHandler(bench, "TestGlideState", nullptr, nullptr));
    ASSERT_TRUE(busy->Interact(false));
    Frames(3);
    ASSERT_TRUE(busy->isInteracting());
    ASSERT_EQ(Slots()[Player::InteractionType_Fight], Op::Fight_AttackNPC);
    Press(SDLK_r);
    // The state may have gone already, which makes the cast give null. Both that and a state asked
    // to exit count as having been pulled out.
    auto* state = dynamic_cast<test::TestGlideState*>(busy->state.Get());
    EXPECT_TRUE(!state || state->ExitRequested()) << "asked to leave the bench";
    EXPECT_FALSE(player->combat->HasCombatants()) << "not attacked";

    // Gives him time to leave the bench. The same key then starts a fight, which shows that being
    // busy was the only thing that turned the first press into something else.
    Frames(40);
    ASSERT_FALSE(busy->isInteracting());
    Press(SDLK_r);
    EXPECT_TRUE(player->combat->HasCombatants()) << "an idle inmate is attacked";
}

// The level's on-screen controls with the context buttons (the touch scheme): what the Action and
// Fight buttons show for an inmate who is talked to or busy.
TEST_F(ContextLevel, TheButtonsShowTheOperationsIconsAndGreyATalkThatMustWait) {
    // Render and input get the same size, so that positions on the screen mean the same to both.
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    engine::InputModule::Get()->SetScreenSize(1280, 720);
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    const auto* controls = engine::Resources::Load<engine::Template>("Prefabs/UI/VirtualControls");
    ASSERT_NE(controls, nullptr);
    engine::InstantiateOptions o;
    o.parent = root->GetTransform();
    // An empty result would mean that no controls were made, and the buttons read below would not
    // exist.
    ASSERT_FALSE(engine::InstantiateTree(controls->GetTree(), o, false).empty());
    Character* inmate = Npc("Inmate", 0.8f);
    Frames(1);
    // The scheme is switched after a frame has let the controls start; the frames that follow fill
    // the buttons from the player's slots.
    VirtualInputs::SetCurrentControlScheme(1, false);
    Frames(3);
    // The template's buttons: 0 Action, 1 Fight, 2 Use and Pickup, 3 OpenNPCStats.
    const auto& buttons = VirtualInputs::Instance()->mContextButtonMan->m_ButtonContextData;
    // The list is held by reference, so the checks below see later changes without fetching it
    // again. The fixed indexes rely on there being four buttons.
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].theIconName, "Context_Talk");
    EXPECT_EQ(buttons[0].theLabel, "text.ui.talk");
    EXPECT_TRUE(buttons[0].bEnabled);
    EXPECT_EQ(buttons[1].theIconName, "Context_Fist");
    EXPECT_EQ(buttons[3].theIconName, "Context_Profile");

    inmate->talkWaitTimer = 4.0f;
    Frames(1);
    // The icon stays as it was and only the enabled flag changes, so the player can still see what
    // the button is for.
    EXPECT_EQ(buttons[0].theIconName, "Context_Talk");
    EXPECT_FALSE(buttons[0].bEnabled) << "greyed while he cannot be talked to";

    // A weapon in hand shows its picture on the Fight button.
    EXPECT_EQ(buttons[1].theIcon2, nullptr);
    // The second icon is empty until the weapon is given, and must then be the very sprite set
    // here, not merely an equal one.
    engine::GameObject* shiv = engine::GameObject::Create("Shiv");
    shiv->SetTag("GameItem");
    shiv->AddComponent<ItemObject>()->bWeapon = true;
    auto picture = engine::Sprite::Create(engine::Texture::Create(16, 16, "shiv"), {0, 0, 16, 16});
    shiv->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
    ASSERT_TRUE(me->GiveWeapon(shiv));
    Frames(1);
    EXPECT_EQ(buttons[1].theIcon2, picture);

    // Busy on a bench: the Fight button pulls him out, and says so.
    engine::GameObject* bench = engine::GameObject::Create("Bench");
    bench->GetTransform()->SetPosition({0.8f, 0.1f, 0.0f});
    ASSERT_TRUE(inmate->SetObjectInteractionHandler(bench, "TestGlideState", nullptr, nullptr));
    ASSERT_TRUE(inmate->Interact(false));
    Frames(2);
    EXPECT_EQ(buttons[1].theLabel, "Text.Test.End");
    // The inmate's activity takes precedence over the weapon, which is still in hand: the label
    // changes and its picture has to go.
    EXPECT_EQ(buttons[1].theIcon2, nullptr) << "the busy label, not the weapon";
}

// A body whose activity names no view to show its pockets in: looting logs that and leaves no
// offer on it.
TEST_F(ContextLevel, LootingABodyThatNamesNoViewLogsAndLeavesNoOffer) {
    Character* inmate = Npc("Inmate", 0.8f);
    std::vector<std::string> errors;
    // Collects only entries of the error level, so ordinary log lines do not disturb the count at
    // the end.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    player->EnableInput();
    Frames(2);
    inmate->isKnockedOut = true;
    inmate->koTimer = 100.0f;
    Frames(2);
    ASSERT_EQ(Slots()[Player::InteractionType_Action], Op::Action_LootNPC);
    Press(SDLK_SPACE);
    Frames(2);
    engine::Log::RemoveSink(sink);
    // Exactly one: two more frames run after the press, so an attempt repeated in each frame would
    // show up as further errors.
    EXPECT_EQ(errors.size(), 1u) << "the missing view is reported";
    EXPECT_FALSE(me->interactionTarget) << "no offer left on the body";
    EXPECT_FALSE(me->autoClearInteractionHandler);
    EXPECT_FALSE(me->isInteracting());
}

TEST_F(ContextLevel, ActionRecruitsALovedInmateAndDiscardDismissesHim) {
    Character* inmate = Recruitable(0.8f);
    player->EnableInput();
    Frames(1);
    // Set after the first frame, since the start of the components comes before it, and followed
    // by frames that turn it into an offer.
    Opinion(95.0f);
    Frames(2);
    ASSERT_EQ(Slots()[Player::InteractionType_Action], Op::Action_AddMinion);
    Press(SDLK_SPACE);
    EXPECT_TRUE(player->IsMinion(inmate->GetGameObject()));
    // A reference to the inmate's own list, so the last line read after the dismissal is the new
    // one and not a copy from the recruiting.
    const auto& said = inmate->GetComponent<AIChat>()->saidLines;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().key, "Text.Inmates.StartFollow");
    // Talking would have started the timer. Zero shows that the press took the recruiting path
    // alone.
    EXPECT_EQ(inmate->talkWaitTimer, 0.0f) << "recruited, not talked to";
    Frames(1);
    ASSERT_EQ(Slots()[Player::InteractionType_Discard], Op::Discard_RemoveMinion);
    Press(SDLK_x);
    EXPECT_FALSE(player->IsMinion(inmate->GetGameObject()));
    EXPECT_EQ(said.back().key, "Text.Inmates.StopFollow");
}

TEST_F(ContextLevel, TheOrdersPanelSetsTheFollowersOnTheChosenTarget) {
    Character* follower = Recruitable(0.8f);
    // At -2.5 he is on the other side from the follower and within the nearby distance. MakeAI
    // leaves npc untouched.
    Character* victim = MakeAI("Victim", {-2.5f, 0.0f});
    victim->role = Character::eRole::Inmate;
    auto* panel = engine::GameObject::Create("Targetting")->AddComponent<TargettingPanel>();
    player->m_TargettingPanel = panel;
    player->EnableInput();
    Frames(1);
    // Names the follower explicitly, as FollowerNow works on npc and must not recruit the victim.
    npc = follower;
    FollowerNow();
    Frames(2);
    ASSERT_EQ(Slots()[Player::InteractionType_Action], Op::Action_ShowTargettingPanel);

    // Nobody to choose: the panel does not stay.
    Press(SDLK_SPACE);
    // Without a camera the victim is not on screen and cannot be chosen, so the targeting ends at
    // once although he stands near.
    EXPECT_FALSE(player->m_bTargetting);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));

    // A camera over the victim puts him on screen.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    const engine::Vector3 at = victim->GetTransform()->GetPosition();
    // Centred on the victim and moved back along z. An orthographic size of 5 is half the height
    // of the view, so he is well inside it.
    cam->GetTransform()->SetPosition({at.x, at.y, -10.0f});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    cam->AddComponent<MainCamera>();
    Frames(1);
    Press(SDLK_SPACE);
    ASSERT_TRUE(player->m_bTargetting);
    EXPECT_TRUE(UIPanelManager::Instance()->IsPanelOnStack(panel));
    EXPECT_EQ(follower->GetComponent<AIChat>()->saidLines.back().key, "Text.Inmate.WhoShouldIAttack");
    // The second press confirms the choice: it closes the panel and passes the target on to the
    // follower.
    Press(SDLK_SPACE);
    EXPECT_FALSE(player->m_bTargetting);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));
    const auto& fought = follower->combat->combatants;
    // One entry proves that the order went to the chosen victim and to nobody else, such as the
    // player, who is also in view.
    ASSERT_EQ(fought.size(), 1u);
    EXPECT_EQ(fought[0].Get(), victim->GetGameObject());
}

TEST_F(ContextLevel, AFailedDiscardEquipsTheItemAgainAndFlagsTheInvalidUse) {
    player->EnableInput();
    Frames(2);
    // Taken in hand after the starts, with input already enabled, so Discard acts on an equipped
    // item.
    engine::GameObject* spoon = HeldItem();
    // This floor holds no items, so nothing can be dropped.
    Press(SDLK_x);
    // The item must come through the failed drop unchanged: in the hand, selected in its pocket
    // and the very same object. The flag is the only trace of the attempt.
    EXPECT_EQ(player->EquippedItem.Get(), spoon) << "equipped again";
    EXPECT_TRUE(player->bInvalidUse);
    EXPECT_EQ(me->item_inventory->GetSelectedItem(), spoon) << "still in the pockets";
}

}  // namespace
