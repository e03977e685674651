// The arrow at the edge of the screen's middle that points at the player's current objective.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "jobs/eJobEnum.h"
#include "regime/RoutineManager.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class UI2DSprite;
class UITweener;
}  // namespace engine

// On the HUD object "PlayerObjectiveUI" with a sprite renderer or a UI picture widget (the
// picture, by atlas and name, points up; a widget draws over the on-screen controls when its panel
// is deeper than theirs, a sprite renderer under every widget) and optionally a tween. Each frame the target
// is, in order: the tutorial's target; in job time the player's job target, else his job's place (nothing
// without a job); otherwise the place of the routine period's kind. A new target replays the tween from its
// start. The arrow shows while the game runs and the target's screen point lies outside the middle half of
// the screen, turned towards it, on a circle of 0.2 screens around the centre.
class ObjectiveArrowMan : public engine::Component {
public:
    engine::Ref<engine::GameObject> TutorialTarget;
    // Dropped once job time is over.
    engine::Ref<engine::GameObject> JobTarget;
    engine::Ref<engine::GameObject> ObjectiveTarget;
    std::string m_SpriteAtlas;
    std::string m_SpriteName;

    // The arrow of this HUD; null without one.
    static ObjectiveArrowMan* GetInstance() { return s_Instance.Get(); }

    void SetJobTarget(engine::GameObject* jobTarget) { JobTarget = jobTarget; }
    // Replaced again by the next frame's choice.
    void SetObjectiveTarget(engine::GameObject* objTarget) { ObjectiveTarget = objTarget; }
    // The choice for the period's kind and the player's job.
    void UpdateObjectiveTarget(RoutineManager::Routines routine, eJobEnum playersJob);
    void UpdateObjectiveTarget();
    void UpdateArrow();

    struct Placement {
        // Viewport point of the arrow, and its turn in degrees (counter-clockwise).
        engine::Vector2 at;
        float degrees = 0.0f;
    };
    // Where the arrow goes for a target at that viewport point; none inside the middle area.
    static std::optional<Placement> PlaceFor(engine::Vector2 viewport);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<ObjectiveArrowMan>& f);

private:
    engine::SpriteRenderer* Sprite() const;
    engine::UI2DSprite* Widget() const;
    std::shared_ptr<engine::Sprite> Picture() const;
    void ShowPicture(bool show);
    // Places the arrow for this frame; false when it is to stay hidden.
    bool PlaceArrow();
    static engine::Ref<ObjectiveArrowMan> s_Instance;
};
