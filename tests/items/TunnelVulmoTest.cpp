// The tunnel out of the first prison, played with the keyboard: a hole down in the player's cell,
// braces underground, a tunnel north under the perimeter fence and a hole up outside it. Taking
// the tools out of the desk and leaving the soil behind are done for the player here (the game
// cannot open a desk or drop an item from the keyboard yet); set CELLBREAK_TUNNEL_SHOTS to a
// folder to get pictures of the braced tunnel and of the hole outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderModule.h"
#include "items/ItemContainer.h"
#include "items/ItemCrafting.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"

namespace {

class TunnelRun {
public:
    TunnelRun() : level(1.0 / 60.0) {}

    void Key(int code, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = code;
        engine::InputModule::Get()->Queue(e);
    }
    void Tap(int code, int frames = 2) {
        Key(code, true);
        level.Frames(frames);
        Key(code, false);
        level.Frames(2);
    }
    engine::Vector2 Tile() const {
        const engine::Vector3 p = Player::GetInstance()->GetTransform()->GetPosition();
        return GameWorldManager::GetInstance()->WorldPointToTileIndex(p);
    }
    int Floor() const { return GameWorldManager::GetInstance()->GetCurrentFloorIndex(); }
    // Runs frames until the test holds; false after the limit.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            level.Frames(1);
        }
        return done();
    }
    static int Arrow(int dx, int dy) {
        const engine::KeyCode key = dx > 0   ? engine::KeyCode::RightArrow
                                    : dx < 0 ? engine::KeyCode::LeftArrow
                                    : dy > 0 ? engine::KeyCode::DownArrow
                                             : engine::KeyCode::UpArrow;
        return engine::MapLegacyKey(static_cast<int>(key)).sdlKeys[0];
    }
    // Walks one tile at a time (x first) with the arrow keys.
    bool WalkTo(int x, int y) {
        for (int step = 0; step < 40; ++step) {
            const engine::Vector2 t = Tile();
            const int dx = x - static_cast<int>(t.x), dy = y - static_cast<int>(t.y);
            if (dx == 0 && dy == 0) break;
            const int key = dx ? Arrow(dx, 0) : Arrow(0, dy);
            Key(key, true);
            const bool moved = Until([&] { return Tile().x != t.x || Tile().y != t.y; }, 90);
            // On into the middle of the tile, so the body stands on that tile alone.
            const engine::Vector2 now = Tile();
            Until(
                [&] {
                    const engine::Vector3 p = Player::GetInstance()->GetTransform()->GetPosition();
                    return dx ? std::fabs(p.x - (now.x + 0.5f)) < 0.15f
                              : std::fabs(-p.y - (now.y + 0.5f)) < 0.15f;
                },
                30);
            Key(key, false);
            if (!moved) {
                const engine::Vector3 p = Player::GetInstance()->GetTransform()->GetPosition();
                ADD_FAILURE() << "stuck at " << t.x << "," << t.y << " (" << p.x << "," << p.y
                              << ") on the way to " << x << "," << y << " on floor " << Floor();
                return false;
            }
        }
        // Settle in the middle of the tile.
        level.Frames(20);
        return static_cast<int>(Tile().x) == x && static_cast<int>(Tile().y) == y;
    }
    // Turns with short taps of the arrow key, short enough not to leave the tile.
    void Face(int dx, int dy) {
        const Character::eDirection want = dx > 0   ? Character::eDirection::Right
                                           : dx < 0 ? Character::eDirection::Left
                                           : dy > 0 ? Character::eDirection::Down
                                                    : Character::eDirection::Up;
        for (int i = 0; i < 6 && Player::GetInstance()->character->facingDirection != want; ++i)
            Tap(Arrow(dx, dy), 3);
        EXPECT_EQ(Player::GetInstance()->character->facingDirection, want);
    }
    // Selects the pocket slot holding that item (E steps right) and equips it (Z).
    bool Hold(const std::string& name) {
        ItemInventory* pocket = Player::GetInstance()->playersInventory.Get();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* selected = pocket->GetSelectedItem();
            if (selected && selected->GetName() == name && !Player::GetInstance()->bFistSelected) break;
            Tap('e');
        }
        engine::GameObject* selected = pocket->GetSelectedItem();
        if (!selected || selected->GetName() != name) return false;
        if (!selected->GetComponent<ItemObject>()->IsEquipped()) Tap('z');
        return selected->GetComponent<ItemObject>()->IsEquipped();
    }
    // Presses Use until the tile of that floor is dug through.
    bool DigThrough(int floor, int x, int y) {
        GameFloor* f = GameWorldManager::GetInstance()->GetFloor(floor);
        const auto open = [&] {
            return floor == 0 ? f->IsTileWalkable({x, y}) : f->GetTileHealth({x, y}) <= 0;
        };
        for (int dig = 0; dig < 8 && !open(); ++dig) {
            Tap('f');
            ItemObject* tool =
                Player::GetInstance()->playersInventory->GetSelectedItem()->GetComponent<ItemObject>();
            if (!tool->bItemInUse) {
                Player* player = Player::GetInstance();
                ADD_FAILURE() << "no dig at " << x << "," << y << " floor " << floor << " from " << Tile().x
                              << "," << Tile().y << " facing "
                              << static_cast<int>(player->character->facingDirection) << " use op "
                              << static_cast<int>(player->m_InteractionOperation[Player::InteractionType_Use])
                              << " fatigue " << player->character->stats->fatigue() << " pocket "
                              << player->character->inventory->Count() << " health " << tool->iItemHealth
                              << " tile health " << f->GetTileHealth({x, y}) << " dig " << dig;
                return false;
            }
            if (!Until([&] { return !tool->bItemInUse; }, 200)) return false;
            level.Frames(2);
        }
        return open();
    }
    // The floor's ladder: Space at the hole.
    bool Climb(int toFloor) {
        Tap(' ');
        return Until([&] { return Floor() == toFloor; }, 240);
    }
    // What the pick-up and drop of items would do: the player's desk into the pocket, soil out.
    bool TakeFromDesk(const std::string& name) {
        for (ItemContainer* c : engine::FindObjectsOfType<ItemContainer>(true)) {
            if (c->GetOwnerID() != "Prisoner04" ||
                c->GetGameObject()->GetName().find("Desk") == std::string::npos)
                continue;
            for (engine::GameObject* go : c->GetItems()) {
                if (go->GetName() != name) continue;
                c->RemoveItem(go, false, true);
                return Player::GetInstance()->playersInventory->AddItem(go);
            }
        }
        return false;
    }
    int DropAll(const std::string& name) {
        int n = 0;
        Character* c = Player::GetInstance()->character.Get();
        for (engine::GameObject* go : c->inventory->GetItems()) {
            if (go->GetName() != name) continue;
            // Left behind for good (no tracked item is sent back to its container).
            c->inventory->RemoveItem(go, false, true);
            engine::Destroy(go);
            ++n;
        }
        level.Frames(2);
        return n;
    }
    void Shot(const char* name) {
        if (const char* folder = std::getenv("CELLBREAK_TUNNEL_SHOTS"))
            engine::RenderModule::Get()->SaveScreenshot(std::string(folder) + "/" + name);
    }

    test::FirstPrisonLevel level;
};

TEST(TunnelOnVulmo, DownInTheCellBracedNorthUnderTheFenceAndUpOutside) {
    TunnelRun run;
    ASSERT_TRUE(run.level.Start(600)) << "loading never finished";
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(run.Until([&] { return player->IsInputEnabled(); }, 300));
    run.level.Frames(240);
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    ASSERT_NE(solitary, nullptr);

    // No rock turns up in the way of this straight tunnel.
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    for (auto& info : maps->MapsInfo) info.m_ChanceOfRocks = 0.0f;
    for (const char* item : {"Trowel", "TimberBrace", "TimberBrace"})
        ASSERT_TRUE(run.TakeFromDesk(item)) << item;

    // A hole down by the desk; the hole itself holds the tunnel's first tiles up.
    ASSERT_TRUE(run.WalkTo(21, 9));
    ASSERT_TRUE(run.Hold("Trowel"));
    run.Face(0, -1);
    ASSERT_TRUE(run.DigThrough(1, 21, 8));
    EXPECT_EQ(solitary->GetHoles().size(), 1u);
    EXPECT_EQ(run.DropAll("Soil"), 1) << "the dig through pocketed its soil";
    EXPECT_EQ(run.DropAll("Energy Bar"), 1) << "room for the tunnel's soil";

    ASSERT_TRUE(run.WalkTo(21, 8));
    ASSERT_TRUE(run.Climb(0)) << "down the hole";
    GameFloor* under = GameWorldManager::GetInstance()->GetFloor(0);
    // North, a brace on the first new tile and one three tiles on.
    const auto dig = [&](int y) {
        run.Face(0, -1);
        return run.DigThrough(0, 21, y);
    };
    const auto brace = [&](int y) {
        run.Face(0, -1);
        if (!run.Hold("TimberBrace")) return false;
        run.Face(0, -1);
        run.Tap('f');
        run.level.Frames(2);
        return under->IsPointBraced({21, y}) && run.Hold("Trowel");
    };
    ASSERT_TRUE(dig(7));
    ASSERT_TRUE(brace(7));
    ASSERT_TRUE(run.WalkTo(21, 7));
    ASSERT_TRUE(dig(6));
    ASSERT_TRUE(run.WalkTo(21, 6));
    ASSERT_TRUE(dig(5));
    ASSERT_TRUE(run.WalkTo(21, 5));
    ASSERT_TRUE(dig(4));
    ASSERT_TRUE(brace(4));
    ASSERT_TRUE(run.WalkTo(21, 4));
    ASSERT_TRUE(dig(3)) << "under the fence";
    EXPECT_EQ(solitary->GetHoles().size(), 1u) << "tunnelling registers nothing";
    run.Shot("tunnel-braced.png");

    // The pocket is full of soil: up to the cell to leave it there, and back.
    ASSERT_TRUE(run.WalkTo(21, 8));
    ASSERT_TRUE(run.Climb(1));
    EXPECT_EQ(run.DropAll("Soil"), 5);
    ASSERT_TRUE(run.Climb(0));
    ASSERT_TRUE(run.WalkTo(21, 3));
    ASSERT_TRUE(dig(2)) << "beyond the fence";
    ASSERT_TRUE(run.Hold("Trowel"));
    run.Face(0, -1);
    ASSERT_TRUE(run.DigThrough(1, 21, 2)) << "up through the grass";
    ASSERT_TRUE(run.WalkTo(21, 2));
    ASSERT_TRUE(run.Climb(1)) << "out";
    EXPECT_EQ(solitary->GetHoles().size(), 2u);
    const engine::Vector3 at = player->GetTransform()->GetPosition();
    EXPECT_EQ(run.Floor(), 1);
    EXPECT_GT(at.y, -3.0f) << "north of the perimeter fence (row 3)";
    ASSERT_TRUE(run.WalkTo(22, 2)) << "a step aside to look at the hole";
    run.Shot("hole-outside.png");
}

TEST(TunnelOnVulmo, ThePlayersRecipeBookMakesATrowelFromTheShippedTable) {
    TunnelRun run;
    ASSERT_TRUE(run.level.Start(600)) << "loading never finished";
    run.level.Frames(2);
    Player* player = Player::GetInstance();
    ItemCrafting* book = player ? player->GetComponent<ItemCrafting>() : nullptr;
    ASSERT_NE(book, nullptr) << "the player template carries the recipe book";
    ASSERT_TRUE(book->CraftingItemsReady());
    ItemManager* registry = ItemManager::GetInstance();
    std::vector<engine::GameObject*> inputs = {registry->InstantiateItemByName("Duct Tape", false),
                                               registry->InstantiateItemByName("PlasticSpoon", false)};
    EXPECT_EQ(book->GetCraftPreviewItems(inputs), std::vector<std::string>{"Trowel"});
    player->character->stats->intellect(50.0f);
    std::vector<engine::GameObject*> output;
    ASSERT_TRUE(book->Craft(inputs, output, true));
    EXPECT_EQ(output.size(), 1u) << "both ingredients are used up";
    EXPECT_EQ(output[0]->GetName(), "Trowel");
}

}  // namespace
