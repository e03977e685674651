// A land mine: a trigger that knocks out whoever steps on it and sends him to the infirmary.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
struct Collision2D;
class Collider2D;
class Template;
}  // namespace engine
class Character;

// A character touching it (not a trigger) is knocked out where he stands (a player loses his
// input and is held still), the blast is copied at him, and a second later he goes to the
// infirmary (a player gets his input back). Every victim has his own second, so a second victim
// never strands the first. The mine stays armed. A larger map object makes it an invisible
// minefield.
class LandMine : public engine::Component {
public:
    static constexpr float kKnockOutSeconds = 1.0f;

    engine::Template* explosion = nullptr;
    // The latest victim still being knocked out, and his time so far.
    engine::Ref<Character> CurrentVictim;
    float fTimer = 0.0f;

    // Hides the renderer of the mine's object (nothing without one).
    void SetNotVisible();
    // Victims being knocked out.
    int GetVictimCount() const { return static_cast<int>(m_Victims.size()); }

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<LandMine>& f);

private:
    struct Victim {
        engine::Ref<Character> character;
        float timer = 0.0f;
    };
    void Strike(engine::GameObject* other, bool otherIsTrigger);

    std::vector<Victim> m_Victims;
};
