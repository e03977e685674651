// The characters' touch circles on the first prison: only the proximity detectors count them.
// Every area that counts characters stays as it was while only a circle reaches into it, and
// takes the body that walks in; the detector's touch list is the circles' contact.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FirstPrisonLevel.h"
#include "TestHints.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ChangeTunes.h"
#include "hud/FollowingText.h"
#include "regime/ClimbableObject.h"
#include "regime/DiningRoomTrigger.h"
#include "regime/EscapeMethodTrigger.h"
#include "regime/LandMine.h"
#include "regime/ProximityDetector.h"
#include "regime/ProximityHUD.h"
#include "regime/ShowerMain.h"
#include "regime/ShowerSprinkler.h"
#include "tutorial/ChainedHints.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialLocation.h"
#include "tutorial/TutorialManager.h"
#include "world/GenericPlayerLocationTrigger.h"

namespace {

// Off the map, where no other area lies.
constexpr engine::Vector3 kSpot{-40.0f, -40.0f, 0.0f};
// Half the side of each area: a character 0.45 beyond its edge reaches in with his circle only.
constexpr float kHalf = 1.0f;

struct AreaCase {
    const char* name;
    // Who walks up: the player, or an inmate.
    bool player;
    // Adds the area's component and says whether it has taken the character in.
    std::function<std::function<bool(Character*)>(engine::GameObject*)> make;
};

bool Named(const Character* c) {
    const FollowingText* label = c->m_CharacterNameTagIndex.Get();
    return label && label->GetGameObject()->ActiveSelf();
}

const AreaCase kAreas[] = {
    {"GenericPlayerLocationTrigger", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<GenericPlayerLocationTrigger>();
         t->Location = Player::eLocation::Gym;
         return std::function<bool(Character*)>([t](Character*) { return t->m_PlayerWithin; });
     }},
    {"DiningRoomTrigger", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<DiningRoomTrigger>();
         return std::function<bool(Character*)>([t](Character*) { return t->bPlayerInDinningRoom; });
     }},
    {"ShowerMain", false,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<ShowerMain>();
         return std::function<bool(Character*)>([t](Character* c) { return t->CollidersInside(c) > 0; });
     }},
    {"ShowerSprinkler", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<ShowerSprinkler>();
         return std::function<bool(Character*)>([t](Character*) { return t->m_peopleInShower > 0; });
     }},
    {"ChangeTunes", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<ChangeTunes>();
         t->TargetAudio = go->AddComponent<engine::AudioSource>();
         t->CurrentAudio = go->AddComponent<engine::AudioSource>();
         return std::function<bool(Character*)>([t](Character*) { return t->isInside; });
     }},
    {"EscapeMethodTrigger", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<EscapeMethodTrigger>();
         t->eEscapeMethod = EscapeMethod::Underground;
         return std::function<bool(Character*)>([](Character*) {
             const Player* p = Player::GetInstance();
             return p && p->ePlayerEscapeMethod == EscapeMethod::Underground;
         });
     }},
    {"ClimbableObject", false,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<ClimbableObject>();
         return std::function<bool(Character*)>(
             [t](Character*) { return !t->m_EncrochingCharacters.empty(); });
     }},
    {"TutorialLocationTrigger", true,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<TutorialLocationTrigger>();
         return std::function<bool(Character*)>([t](Character*) { return t->ContainsPlayer(); });
     }},
    {"ProximityHUD", false,
     [](engine::GameObject* go) {
         go->AddComponent<ProximityHUD>();
         return std::function<bool(Character*)>([](Character* c) { return Named(c); });
     }},
    {"LandMine", false,
     [](engine::GameObject* go) {
         auto* t = go->AddComponent<LandMine>();
         return std::function<bool(Character*)>(
             [t](Character*) { return t->CurrentVictim.Get() != nullptr; });
     }},
};

class TouchCircles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.Start(500)); }
    void Place(Character* c, engine::Vector3 at) {
        c->GetTransform()->SetPosition(at);
        level.Frames(3);
    }
    // An inmate far from the player and not named by anyone.
    Character* Inmate() const {
        const Player* p = Player::GetInstance();
        for (Character* c : Character::allCharacters) {
            if (c && c->GetGameObject()->CompareTag("Inmate") && !Named(c) && p &&
                (c->GetTransform()->GetPosition() - p->GetTransform()->GetPosition()).Magnitude() > 8.0f)
                return c;
        }
        return nullptr;
    }
    test::FirstPrisonLevel level{0.02};
};

TEST_F(TouchCircles, AnAreaThatCountsCharactersIgnoresACircleAndTakesTheBody) {
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    Character* me = player->character.Get();
    const int triggers = engine::LayerMask::NameToLayer("PrisonTriggers");
    ASSERT_GE(triggers, 0);
    for (const AreaCase& area : kAreas) {
        SCOPED_TRACE(area.name);
        Character* who = area.player ? me : Inmate();
        ASSERT_NE(who, nullptr);
        const engine::Vector3 home = who->GetTransform()->GetPosition();
        // He stands where he is put, out of his bed (whose state takes his body away).
        auto* body = who->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(body, nullptr);
        const bool solid = body->IsEnabled();
        if (!area.player) {
            who->GetComponent<AIMovement>()->SetEnabled(false);
            who->GetComponent<AIBehaviourController>()->SetEnabled(false);
            body->SetEnabled(true);
        }
        engine::GameObject* go = engine::GameObject::Create(area.name);
        go->SetLayer(triggers);
        go->GetTransform()->SetPosition(kSpot);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({2.0f * kHalf, 2.0f * kHalf});
        box->SetIsTrigger(true);
        const auto took = area.make(go);
        level.Frames(1);
        Place(who, {kSpot.x + kHalf + 0.45f, kSpot.y, 0.0f});
        EXPECT_FALSE(took(who)) << "only the touch circle reaches in";
        Place(who, kSpot);
        EXPECT_TRUE(took(who)) << "the body walks in";
        Place(who, home);
        if (!area.player) {
            who->GetComponent<AIMovement>()->SetEnabled(true);
            who->GetComponent<AIBehaviourController>()->SetEnabled(true);
            body->SetEnabled(solid);
        }
        engine::DestroyImmediate(go);
        level.Frames(1);
    }
}

TEST_F(TouchCircles, TheTouchListFollowsTheCircles) {
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    Character* me = player->character.Get();
    const ProximityDetector* detector = me->proximityMan.Get();
    ASSERT_NE(detector, nullptr);
    Character* other = Inmate();
    ASSERT_NE(other, nullptr);
    engine::GameObject* go = other->GetGameObject();
    const engine::Vector3 at = me->GetTransform()->GetPosition();
    auto touching = [&] {
        for (const auto& r : detector->touchDistanceCharacters)
            if (r.Get() == go) return true;
        return false;
    };
    // Along the x axis: the circles meet within 1.0 between positions.
    struct Step {
        float dx;
        bool touch;
    } steps[] = {{1.3f, false}, {0.9f, true}, {0.5f, true}, {0.9f, true}, {1.3f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        other->GetTransform()->SetPosition({at.x + s.dx, at.y, at.z});
        me->GetTransform()->SetPosition(at);
        level.Frames(1);
        EXPECT_EQ(touching(), s.touch);
    }
}

// The looting hint: a knocked-out inmate on screen coming into touch, never the player's own body
// and never one off screen.
TEST(TouchCirclesWithHints, AKnockedOutInmateOnScreenShowsTheLootingHint) {
    test::FirstPrisonLevel level{0.02};
    ASSERT_TRUE(level.Start(500, true));
    KnockedOutInmateHint* hint = KnockedOutInmateHint::GetInstance();
    ASSERT_NE(hint, nullptr) << "pending on a new profile";
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    Character* me = player->character.Get();
    // In the open, in the middle of the roll call area.
    engine::GameObject* yard = engine::GameObject::Find("RollCallArea");
    ASSERT_NE(yard, nullptr);
    const engine::Vector2 middle = yard->GetComponent<engine::Collider2D>()->GetBounds().center();
    const engine::Vector3 at{middle.x, middle.y, me->GetTransform()->GetPosition().z};
    // Inmates up and about (one in bed is drawn as the bed's sleeper).
    std::vector<Character*> inmates;
    for (Character* c : Character::allCharacters) {
        const engine::SpriteRenderer* skin = c ? c->characterSprite.Get() : nullptr;
        if (c && c->GetGameObject()->CompareTag("Inmate") && skin && skin->IsEnabled()) inmates.push_back(c);
    }
    ASSERT_GE(inmates.size(), 3u);
    Character* body = inmates[0];
    Character* standing = inmates[1];
    // Both held in place while the camera comes over (the start of the day moves the player).
    auto put = [&](Character* c, engine::Vector3 p) {
        for (int i = 0; i < 12; ++i) {
            c->GetTransform()->SetPosition(p);
            me->GetTransform()->SetPosition(at);
            level.Frames(1);
        }
    };
    const engine::Vector3 far{at.x + 30.0f, at.y, at.z};

    // The player lies knocked out and an inmate's circle meets his.
    me->isKnockedOut = true;
    me->koTimer = 60.0f;
    put(standing, {at.x + 2.0f, at.y, at.z});
    put(standing, {at.x + 0.7f, at.y, at.z});
    EXPECT_FALSE(hint->m_bShown) << "the player's own body";
    me->isKnockedOut = false;
    put(standing, far);

    // A knocked-out inmate meets another off screen.
    body->isKnockedOut = true;
    body->koTimer = 60.0f;
    put(body, {far.x + 0.7f, far.y, far.z});
    EXPECT_FALSE(body->IsVisibleOnCamera());
    EXPECT_FALSE(hint->m_bShown) << "off screen";

    // In view first, then within the player's reach.
    put(body, {at.x + 2.0f, at.y, at.z});
    EXPECT_TRUE(body->IsVisibleOnCamera());
    EXPECT_FALSE(hint->m_bShown) << "not yet in touch";
    put(body, {at.x + 0.7f, at.y, at.z});
    EXPECT_TRUE(hint->m_bShown);
    body->isKnockedOut = false;
}

}  // namespace
