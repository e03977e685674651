// Choosing the objective and pointing the arrow at it.
#include "hud/ObjectiveArrowMan.h"

#include <cmath>

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UITweener.h"
#include "input_ui/UICameraHelper.h"
#include "jobs/JobManager.h"
#include "regime/RoutineLocationsManager.h"
#include "world/MainCamera.h"

// Picks the player's current objective each frame and turns an arrow towards it.
// UpdateObjectiveTarget stores the choice in ObjectiveTarget, and UpdateArrow then reads it, asks
// PlaceArrow for position and turn, and shows or hides the picture by the result. The picture can
// live in a UI widget or a sprite renderer, and the helpers hide that difference, with the widget
// taking precedence when a picture is read or set.
ENGINE_REGISTER_COMPONENT(ObjectiveArrowMan)

engine::Ref<ObjectiveArrowMan> ObjectiveArrowMan::s_Instance;

void ObjectiveArrowMan::DescribeFields(engine::FieldTable<ObjectiveArrowMan>& f) {
    ENGINE_FIELD(f, m_SpriteAtlas);
    ENGINE_FIELD(f, m_SpriteName);
}

engine::SpriteRenderer* ObjectiveArrowMan::Sprite() const {
    return GetComponent<engine::SpriteRenderer>();
}

engine::UI2DSprite* ObjectiveArrowMan::Widget() const {
    return GetComponent<engine::UI2DSprite>();
}

std::shared_ptr<engine::Sprite> ObjectiveArrowMan::Picture() const {
    if (const engine::UI2DSprite* widget = Widget()) return widget->GetSprite2D();
    const engine::SpriteRenderer* renderer = Sprite();
    return renderer ? renderer->GetSprite() : nullptr;
}

// Touches only a component whose state differs, so calling it every frame with the same value
// changes nothing.
void ObjectiveArrowMan::ShowPicture(bool show) {
    if (engine::UI2DSprite* widget = Widget(); widget && widget->IsEnabled() != show)
        widget->SetEnabled(show);
    if (engine::SpriteRenderer* renderer = Sprite(); renderer && renderer->IsEnabled() != show)
        renderer->SetEnabled(show);
}

void ObjectiveArrowMan::Awake() {
    s_Instance = this;
    if (!Widget() && !Sprite()) return;
    // Hidden until an Update finds a target to point at.
    ShowPicture(false);
    // A picture already set in the scene is kept; the atlas lookup only fills an empty one.
    if (Picture() || m_SpriteName.empty()) return;
    std::shared_ptr<engine::Sprite> picture = engine::ArtLibrary::GetSprite(m_SpriteAtlas, m_SpriteName);
    if (engine::UI2DSprite* widget = Widget()) {
        widget->SetSprite2D(picture);
    } else {
        Sprite()->SetSprite(picture);
    }
    if (!picture)
        engine::Log::Warning(
            "no arrow sprite " + m_SpriteAtlas + "/" + m_SpriteName + "; the arrow stays hidden",
            "ObjectiveArrowMan");
}

void ObjectiveArrowMan::OnDestroy() {
    // Clears the instance only if it is still this one, so an arrow that woke later stays
    // registered.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

void ObjectiveArrowMan::Update() {
    // The target has to be chosen first, or the arrow would point at the previous frame's
    // objective.
    UpdateObjectiveTarget();
    UpdateArrow();
}

void ObjectiveArrowMan::UpdateObjectiveTarget() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    const JobManager* jobs = JobManager::GetInstance();
    UpdateObjectiveTarget(RoutineManager::ActiveRoutineType(),
                          c && jobs ? jobs->GetCharactersJobId(c) : eJobEnum::None);
}

// The old target is read before the new one is stored, and the tween replays only when they
// differ. Losing the target for a frame therefore makes the same target count as new when it comes
// back.
void ObjectiveArrowMan::UpdateObjectiveTarget(RoutineManager::Routines routine, eJobEnum playersJob) {
    using R = RoutineManager::Routines;
    const engine::GameObject* previous = ObjectiveTarget.Get();
    if (JobTarget && routine != R::JobTime) JobTarget = nullptr;
    engine::GameObject* choice = nullptr;
    if (TutorialTarget) {
        choice = TutorialTarget.Get();
    } else if (routine == R::JobTime) {
        const int job = static_cast<int>(playersJob);
        if (playersJob == eJobEnum::None) {
            // Without a job the stored job target is dropped too, so it does not return if a job
            // is given later in the period.
            JobTarget = nullptr;
        } else if (JobTarget) {
            choice = JobTarget.Get();
        } else if (job >= 0 && job < RoutineLocationsManager::numJobs) {
            choice = RoutineLocationsManager::JobLocations[static_cast<size_t>(job)].Get();
        }
    } else if (const int kind = static_cast<int>(routine);
               kind >= 0 && kind <= static_cast<int>(R::Lockdown)) {
        // A kind outside 0 to Lockdown leaves no target, which hides the arrow.
        choice = RoutineLocationsManager::RoutineLocations[static_cast<size_t>(kind)].Get();
    }
    ObjectiveTarget = choice;
    if (!choice || choice == previous) return;
    if (auto* tween = GetComponent<engine::UITweener>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

std::optional<ObjectiveArrowMan::Placement> ObjectiveArrowMan::PlaceFor(engine::Vector2 v) {
    if (v.x >= 0.25f && v.x <= 0.75f && v.y >= 0.25f && v.y <= 0.75f) return std::nullopt;
    // The angle is measured clockwise from straight up, hence x before y. A target at (1.0, 0.5)
    // gives a quarter turn: the arrow sits at (0.7, 0.5), and the negated angle of -90 degrees
    // turns the upward picture to the right.
    const float a = std::atan2(v.x - 0.5f, v.y - 0.5f);
    return Placement{{0.5f + 0.2f * std::sin(a), 0.5f + 0.2f * std::cos(a)}, -a * 57.29578f};
}

void ObjectiveArrowMan::UpdateArrow() {
    if (!Widget() && !Sprite()) return;
    // Shown or hidden once a frame: a widget switched off and on again would re-sort the UI.
    ShowPicture(PlaceArrow());
}

bool ObjectiveArrowMan::PlaceArrow() {
    const engine::GameObject* target = ObjectiveTarget.Get();
    // A time scale of exactly 0 hides the arrow while the game is paused; slowed time does not.
    if (!target || engine::Time::TimeScale() == 0.0f || !Picture()) return false;
    engine::Camera* game = MainCamera::TheCamera;
    UICameraHelper* helper = UICameraHelper::Instance();
    engine::UICamera* ui = helper ? helper->GetCamera() : nullptr;
    engine::Camera* uiCam = ui ? ui->GetCamera() : nullptr;
    if (!game || !uiCam) return false;
    // The game camera turns the world position into a viewport point, and the UI camera turns the
    // arrow's viewport point back into a position in its own space.
    const engine::Vector3 v = game->WorldToViewportPoint(target->GetTransform()->GetPosition());
    const std::optional<Placement> place = PlaceFor({v.x, v.y});
    if (!place) return false;
    // Our cameras have no clip planes: the arrow lies on the UI plane.
    const engine::Vector3 p = uiCam->ViewportToWorldPoint({place->at.x, place->at.y, 0.0f});
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
    GetTransform()->SetRotation(place->degrees);
    return true;
}
