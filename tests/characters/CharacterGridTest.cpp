// The grid of who stands where: a question finds the people near a point, across cell edges,
// and never one destroyed or moved away since the last step.
#include <algorithm>

#include "CharacterTestUtil.h"
#include "characters/CharacterGrid.h"
#include "engine/core/Transform.h"

namespace {

class CharacterGridTest : public chartest::CharacterLevel {
protected:
    Character* At(const std::string& name, float x, float y) {
        Character* c = Make(name);
        c->GetTransform()->SetPosition({x, y, 0.0f});
        return c;
    }
    static std::vector<std::string> Names(const std::vector<Character*>& found) {
        std::vector<std::string> names;
        for (const Character* c : found) names.push_back(c->GetGameObject()->GetName());
        return names;
    }
};

TEST_F(CharacterGridTest, FindsThoseNearAcrossCellEdgesAndRefreshesEachStep) {
    CharacterGrid::Reset();
    At("A", 3.9f, 3.9f);
    At("B", 4.1f, 4.1f);  // the next cell
    At("C", 20.0f, -7.5f);
    Character* d = At("D", -4.2f, 3.9f);
    EXPECT_EQ(Names(CharacterGrid::Near({4.0f, 4.0f}, 0.7f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(CharacterGrid::Near({20.0f, -8.0f}, 1.0f)), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(CharacterGrid::Near({-20.0f, -20.0f}, 2.0f).empty());
    EXPECT_EQ(Names(CharacterGrid::Near({0.0f, 4.0f}, 4.5f)), (std::vector<std::string>{"A", "B", "D"}))
        << "a wide question looks at every cell it covers";

    // Moved far: still where the grid saw him until the next fixed step.
    d->GetTransform()->SetPosition({30.0f, 30.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Names(CharacterGrid::Near({30.0f, 30.0f}, 0.5f)), (std::vector<std::string>{"D"}));
    EXPECT_TRUE(CharacterGrid::Near({-4.2f, 3.9f}, 0.5f).empty());

    // Someone far beyond the grid's reach shares an edge square, and is still found.
    At("Far", 5000.0f, -5000.0f);
    Frames(1);
    const auto far = Names(CharacterGrid::Near({5000.0f, -5000.0f}, 0.5f));
    EXPECT_NE(std::find(far.begin(), far.end(), "Far"), far.end());
    const auto home = Names(CharacterGrid::Near({4.0f, 4.0f}, 0.7f));
    EXPECT_NE(std::find(home.begin(), home.end(), "A"), home.end());

    engine::DestroyImmediate(d->GetGameObject());
    EXPECT_TRUE(CharacterGrid::Near({30.0f, 30.0f}, 0.5f).empty())
        << "a destroyed character is never offered";
}

}  // namespace
