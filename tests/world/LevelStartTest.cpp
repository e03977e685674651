// The first prison as it starts: the cast stays on the map's markers whatever the frame rate, and
// no one, the player included, stands inside a wall or a piece of solid furniture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ai/AIPatrol.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// A new game on Vulmo, headless at a fixed frame rate, run to the end of loading.
class VulmoStart : public test::FirstPrisonLevel {
public:
    explicit VulmoStart(int framesPerSecond)
        : FirstPrisonLevel(1.0 / framesPerSecond), m_Fps(framesPerSecond) {}
    bool Start() { return FirstPrisonLevel::Start(Seconds(10)); }
    int Seconds(float s) const { return static_cast<int>(std::lround(s * static_cast<float>(m_Fps))); }
    void Run(float seconds) { Frames(Seconds(seconds)); }
    void Frame() { Frames(1); }

private:
    int m_Fps;
};

// The character's circle in world space.
struct Circle {
    engine::Vector2 centre;
    float radius = 0.0f;
};
Circle BodyOf(const Character& c) {
    const auto* circle = c.GetComponent<engine::CircleCollider2D>();
    const engine::Vector3 p = c.GetTransform()->TransformPoint(
        {circle ? circle->GetOffset().x : 0.0f, circle ? circle->GetOffset().y : 0.0f, 0.0f});
    return {{p.x, p.y}, circle ? circle->GetRadius() : 0.0f};
}

// The first solid collider of the floor's solid layer, other than a person's, that the
// character's circle overlaps by more than a hair; "" for none.
std::string SolidUnder(const Character& c, uint32_t solidMask) {
    const Circle body = BodyOf(c);
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapCircleAll(body.centre, body.radius - 0.02f, solidMask)) {
        if (hit->IsTrigger() || hit->GetComponent<Character>()) continue;
        return hit->GetGameObject()->GetName();
    }
    return {};
}

uint32_t MainFloorSolids() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    return world && world->GetFloor(1) ? world->GetFloor(1)->GetLayerMask(false, false) : 0u;
}

std::string Id(const Character& c) {
    return c.characterID ? *c.characterID : c.GetGameObject()->GetName();
}

TEST(LevelStart, TheCastStaysOnItsMarkersAndOutOfSolidObjectsAtEveryFrameRate) {
    std::map<std::string, engine::Vector2> at60;
    for (int fps : {60, 30, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        VulmoStart level(fps);
        ASSERT_TRUE(level.Start()) << "loading never finished";
        level.Run(3.0f);
        const uint32_t solids = MainFloorSolids();
        ASSERT_NE(solids, 0u);
        int people = 0;
        for (const Character* c : Character::allCharacters) {
            ++people;
            // The level starts at lights out: the inmates lie down in their beds.
            if (c->isAsleep) continue;
            const std::string inside = SolidUnder(*c, solids);
            EXPECT_EQ(inside, "") << Id(*c) << " stands inside " << inside;
            const engine::Vector3 p = c->GetTransform()->GetPosition();
            // Patrolling guards walk off at once; the rest stand.
            if (c->GetComponent<AIPatrol>()) continue;
            if (fps == 60) {
                at60[Id(*c)] = {p.x, p.y};
                EXPECT_NEAR(p.x - std::floor(p.x), 0.5f, 1e-3f) << Id(*c) << " in the middle of his marker";
                EXPECT_NEAR(p.y - std::floor(p.y), 0.5f, 1e-3f) << Id(*c) << " in the middle of his marker";
            } else if (auto it = at60.find(Id(*c)); it != at60.end()) {
                EXPECT_NEAR(p.x, it->second.x, 1e-3f) << Id(*c) << " moved differently than at 60";
                EXPECT_NEAR(p.y, it->second.y, 1e-3f) << Id(*c) << " moved differently than at 60";
            } else {
                ADD_FAILURE() << Id(*c) << " exists only at this frame rate";
            }
        }
        EXPECT_GT(people, 15) << "the player, the inmates, the guards and the medic";
    }
}

// The player pushed into pieces of each kind of solid furniture of the main floor, from each free
// side, stops at its edge, at every frame rate.
TEST(LevelStart, SolidFurnitureIsSolidForThePlayer) {
    for (int fps : {60, 30, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        VulmoStart level(fps);
        ASSERT_TRUE(level.Start()) << "loading never finished";
        Player* player = Player::GetInstance();
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < level.Seconds(5) && !player->IsInputEnabled(); ++i) level.Frame();
        ASSERT_TRUE(player->IsInputEnabled()) << "the intro gives the input";
        GameWorldManager* world = GameWorldManager::GetInstance();
        const uint32_t solids = MainFloorSolids();
        const Character& me = *player->character;
        auto axis = [](const char* name, float value) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::ActionAxis;
            e.text = name;
            e.x = value;
            engine::InputModule::Get()->Queue(e);
        };
        struct Side {
            int dx, dy;  // from the furniture's tile to the player's
            const char* axis;
            float value;  // towards the furniture
        };
        const Side sides[] = {{0, 1, "Vertical", 1.0f},
                              {0, -1, "Vertical", -1.0f},
                              {1, 0, "Horizontal", -1.0f},
                              {-1, 0, "Horizontal", 1.0f}};
        int pushes = 0;
        for (const char* kind : {"Sink", "Toilet", "Desk", "Bed", "Table", "Oven", "Counter", "Shelf"}) {
            int tried = 0;
            // The ovens are the kitchen job's machines, tagged as such.
            std::vector<engine::GameObject*> objects =
                engine::GameObject::FindGameObjectsWithTag("MapObjects");
            for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("ItemChanger"))
                objects.push_back(go);
            for (engine::GameObject* go : objects) {
                if (go->GetName() != kind || tried >= 2) continue;
                const engine::Collider2D* collider = go->GetComponent<engine::Collider2D>();
                if (!collider || collider->IsTrigger() || !collider->IsEnabled()) continue;
                const engine::Rect box = collider->GetBounds();
                const engine::Vector2 tile = world->WorldPointToTileIndex(
                    engine::Vector2{box.x + box.width * 0.5f, box.y + box.height * 0.5f});
                ++tried;
                for (const Side& side : sides) {
                    // The free tile beside the furniture's, in world space its centre.
                    const int tx = static_cast<int>(tile.x) + side.dx,
                              ty = static_cast<int>(tile.y) + side.dy;
                    const engine::Vector3 start{static_cast<float>(tx) + 0.5f, -static_cast<float>(ty) - 0.5f,
                                                0.0f};
                    player->GetTransform()->SetPosition(start);
                    player->GetComponent<engine::Rigidbody2D>()->SetVelocity({});
                    if (!SolidUnder(me, solids).empty() ||
                        world->GetCollidersOnTileOnCurrentLayer(tx, ty) > 0)
                        continue;
                    ++pushes;
                    axis(side.axis, side.value);
                    for (int f = 0; f < level.Seconds(0.75f); ++f) {
                        level.Frame();
                        const std::string inside = SolidUnder(me, solids);
                        if (inside.empty()) continue;
                        ADD_FAILURE() << "walked into " << inside << " at tile " << tile.x << ", " << tile.y
                                      << " from " << tx << ", " << ty;
                        break;
                    }
                    axis(side.axis, 0.0f);
                    level.Run(0.1f);
                }
            }
            EXPECT_GT(tried, 0) << "Vulmo has a solid " << kind;
        }
        EXPECT_GT(pushes, 15) << "pieces with a free side";
    }
}

}  // namespace
