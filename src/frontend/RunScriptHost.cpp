// The game's side of a scripted run: fields, walks, clicks and marks.
#include "frontend/RunScriptHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UILabel.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "frontend/RunSummary.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemObject.h"
#include "regime/ObjectInteraction.h"
#include "regime/ProximityDetector.h"
#include "world/CameraFade.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

using Step = engine::InputScript::Step;
using Status = engine::InputScriptHost::Status;

float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2{a.x - b.x, a.y - b.y}.Magnitude();
}

// The tile's world centre on the player's floor.
bool TileCentre(int x, int y, engine::Vector3& centre) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    return world && world->GetTileCentreAtWorldPos(x, y, centre);
}

// The player's tile of his floor; (-1, -1) without a world.
std::pair<int, int> PlayerTile(const Player* player) {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world || !player) return {-1, -1};
    const engine::Vector2 t = world->WorldPointToTileIndex(player->GetTransform()->GetPosition());
    return {static_cast<int>(t.x), static_cast<int>(t.y)};
}

// He can be sent on a walk now, as the game's own keys could move him: his input is on, the
// picture has faded in and the intro is over, no panel holds the game's input, and he is not
// down, asleep or being moved.
bool CanWalk(const Player* player, const Character* c) {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    const CameraFade* fade = CameraFade::Instance();
    const FadeIn* intro = FadeIn::GetInstance();
    return c && player->IsInputEnabled() && (!panels || panels->IsGameInputActive()) &&
           (!fade || fade->currentFade() <= 0.0f) && (!intro || intro->isFadeOver()) && !c->isKnockedOut &&
           !c->isBound && !c->isAsleep && !c->sentToSolitary && !c->sentToInfirmary;
}

// The button's text: the first label on it or under it.
const std::string* LabelText(const engine::GameObject* go) {
    const engine::UILabel* label = go->GetComponentInChildren<engine::UILabel>();
    return label ? &label->GetText() : nullptr;
}

// The pointer onto the screen point and the left button down there.
void PressAt(engine::Vector2 point, const engine::InputScriptHost::Send& send) {
    engine::InputEvent move;
    move.type = engine::InputEvent::Type::MouseMove;
    move.x = point.x;
    move.y = point.y;
    send(move);
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::MouseDown;
    down.code = 0;
    send(down);
}

// The object's name is NAME, or NAME is a path "A/B/NAME" of it and its parents' names upwards
// (as a template names its objects).
bool IsNamed(const engine::GameObject* go, std::string_view name) {
    if (go->GetName() == name) return true;
    const engine::Transform* t = go->GetTransform();
    while (t) {
        const size_t slash = name.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
        if (t->GetGameObject()->GetName() != last) return false;
        if (slash == std::string_view::npos) return true;
        name = name.substr(0, slash);
        t = t->GetParent();
    }
    return false;
}

bool IsOrIsUnder(const engine::GameObject* go, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == ancestor) return true;
    return false;
}

}  // namespace

std::string RunScriptHost::Check(const Step& step) const {
    for (const auto& c : step.conditions) {
        if (!RunSummary::IsKnownField(c.field))
            return "the summary has no field \"" + c.field + "\" to wait on";
    }
    return {};
}

std::optional<std::string> RunScriptHost::Field(const std::string& name) const {
    return RunSummary::FieldValue(name);
}

Status RunScriptHost::Poll(const Step& step, int frames, const Send& send, std::string& reason) {
    if (frames == 0) {
        m_Target = nullptr;
        m_LastRequest = -1;
        m_Requests = 0;
        m_ClickPoint.reset();
        m_Pressed = false;
        m_SettleUntil = 0;
        m_TapDown = -1;
        m_WalkTile.reset();
    }
    switch (step.kind) {
        case Step::Kind::Walk:
            return PollWalk(step, frames, reason);
        case Step::Kind::Click:
            return PollClick(step, frames, send);
        case Step::Kind::Tap:
            return PollTap(step, frames, send);
        case Step::Kind::Mark:
            if (const Player* player = Player::GetInstance(); player && GameWorldManager::GetInstance())
                m_MarkTiles[step.name] = PlayerTile(player);
            std::printf("mark %s: frames=%d%s%s\n", step.name.c_str(), engine::Time::FrameCount(),
                        RunSummary::SceneFields().c_str(), RunSummary::GameFields().c_str());
            std::fflush(stdout);
            return Status::Done;
        default:
            reason = "not a step of the game";
            return Status::Failed;
    }
}

engine::GameObject* RunScriptHost::ChooseTarget(const Step& step) const {
    const Player* player = Player::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!player || !world) return nullptr;
    engine::Vector3 from = player->GetTransform()->GetPosition();
    if (step.hasTile) TileCentre(step.tileX, step.tileY, from);
    const GameFloor* floor = world->GetCurrentFloor();
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](engine::GameObject* go, bool named) {
        if (!go || !named || go == player->GetGameObject() || !go->ActiveInHierarchy()) return;
        // Items lie on no floor's layer: they count as his.
        if (const GameFloor* on = world->GetFloorObjectIsOn(go); on && on != floor) return;
        const float d = Distance2D(go->GetTransform()->GetPosition(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    };
    // A name as the summary writes it ("_" for blanks) names it too.
    const auto named = [&](const engine::GameObject* go) {
        std::string name = go->GetName();
        if (name == step.name) return true;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name == step.name;
    };
    // A person also answers to a mark shown over his head ("QuestIndicator": a favour on offer).
    const auto wears = [&](const Character* c) {
        const engine::GameObject* body = c->m_CharactersBodyRoot.Get();
        const engine::Transform* mark = body ? body->GetTransform()->Find(step.name) : nullptr;
        const auto* shown = mark ? mark->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
        return shown && shown->IsEnabled() && mark->GetGameObject()->ActiveInHierarchy();
    };
    for (Character* c : Character::allCharacters) {
        if (c)
            consider(c->GetGameObject(),
                     named(c->GetGameObject()) || c->characterName == step.name || wears(c));
    }
    for (ItemObject* item : engine::FindObjectsOfType<ItemObject>())
        consider(item->GetGameObject(), named(item->GetGameObject()));
    for (ObjectInteraction* object : engine::FindObjectsOfType<ObjectInteraction>())
        consider(object->GetGameObject(), named(object->GetGameObject()));
    return best;
}

Status RunScriptHost::PollWalk(const Step& step, int frames, std::string& reason) {
    Player* player = Player::GetInstance();
    Character* c = player ? player->character.Get() : nullptr;
    if (!c || !LoadingManager::IsLoadingFinished() || !CanWalk(player, c)) return Status::Running;
    const bool moving =
        player->IsTravelling() || player->m_MovementState == Player::MovementState::PendingExitInteraction;
    engine::Vector3 target;
    // A walk ahead or to a mark picks its tile once he can walk.
    if (!m_WalkTile) {
        if (step.ahead) {
            const engine::Vector2 t = GameWorldManager::GetInstance()->WorldPointToTileIndex(
                c->GetTilePositionInfrontOfCharacter());
            m_WalkTile = {static_cast<int>(t.x), static_cast<int>(t.y)};
        } else if (!step.mark.empty()) {
            const auto it = m_MarkTiles.find(step.mark);
            if (it == m_MarkTiles.end()) {
                reason = "no mark " + step.mark + " has been made yet";
                return Status::Failed;
            }
            m_WalkTile = it->second;
        } else if (step.name.empty()) {
            m_WalkTile = {step.tileX, step.tileY};
        }
    }
    if (m_WalkTile) {
        const auto [x, y] = *m_WalkTile;
        if (!TileCentre(x, y, target)) {
            reason = "his floor has no tile " + std::to_string(x) + " " + std::to_string(y);
            return Status::Failed;
        }
        if (!moving && PlayerTile(player) == *m_WalkTile) return Status::Done;
    } else {
        engine::GameObject* go = m_Target.Get();
        if (!go || !go->ActiveInHierarchy()) {
            go = ChooseTarget(step);
            m_Target = go;
        }
        if (!go) return Status::Running;
        target = go->GetTransform()->GetPosition();
        // He walks up to it at least once, so he ends facing it; beside a person is within his
        // reach (as touch measures it), beside an object on a tile next to it.
        const bool person = go->GetComponent<Character>() != nullptr;
        const engine::Vector3 at = player->GetTransform()->GetPosition();
        if (!moving && m_Requests > 0 &&
            (person ? (at - target).Magnitude() <= ProximityDetector::kTouchDistance
                    : Distance2D(at, target) <= kBesideDistance))
            return Status::Done;
    }
    if (moving || (m_LastRequest >= 0 && frames - m_LastRequest < kRetryFrames)) return Status::Running;
    m_LastRequest = frames;
    ++m_Requests;
    if (m_WalkTile) {
        if (c->isInteracting()) {
            c->RequestEndInteraction(false, false);
        } else {
            player->TravelToTile(m_WalkTile->first, m_WalkTile->second, nullptr);
        }
    } else {
        target.z = player->GetTransform()->GetPosition().z;
        // A walk ends beside the person; the tap step is the one that opens his pop-up.
        player->TravelToPositionRequested(target, false);
    }
    return Status::Running;
}

Status RunScriptHost::PollClick(const Step& step, int frames, const Send& send) {
    using T = engine::InputEvent::Type;
    if (m_Pressed) {
        engine::InputEvent up;
        up.type = T::MouseUp;
        up.code = 0;
        send(up);
        m_Pressed = false;
        m_ClickPoint.reset();
        if (step.conditions.empty()) return Status::Done;
        m_SettleUntil = frames + kSettleFrames;
        return Status::Running;
    }
    if (frames < m_SettleUntil) return Status::Running;
    if (!step.conditions.empty() &&
        std::all_of(step.conditions.begin(), step.conditions.end(),
                    [](const auto& c) { return c.HoldsFor(RunSummary::FieldValue(c.field)); }))
        return Status::Done;
    for (engine::UIHitArea* area : engine::FindObjectsOfType<engine::UIHitArea>()) {
        engine::GameObject* go = area->GetGameObject();
        const std::string* label = LabelText(go);
        if (!area->IsEnabled() || (!IsNamed(go, step.name) && (!label || *label != step.name))) continue;
        const engine::UIButton* button = go->GetComponent<engine::UIButton>();
        const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(go->GetLayer());
        if ((button && !button->IsEnabled()) || !camera) continue;
        const engine::Vector2 centre = area->GetWorldRect().center();
        const engine::Vector2 point = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        if (!IsOrIsUnder(engine::UICamera::Raycast(point), go)) continue;
        const bool still = m_ClickPoint && std::fabs(m_ClickPoint->x - point.x) < 0.5f &&
                           std::fabs(m_ClickPoint->y - point.y) < 0.5f;
        m_ClickPoint = point;
        if (!still) return Status::Running;
        PressAt(point, send);
        m_Pressed = true;
        return Status::Running;
    }
    m_ClickPoint.reset();
    return Status::Running;
}

Status RunScriptHost::PollTap(const Step& step, int frames, const Send& send) {
    using T = engine::InputEvent::Type;
    if (m_TapDown >= 0) {
        if (frames - m_TapDown < kTapFrames) return Status::Running;
        engine::InputEvent up;
        up.type = T::MouseUp;
        up.code = 0;
        send(up);
        return Status::Done;
    }
    Player* player = Player::GetInstance();
    const engine::Camera* camera = engine::Camera::GetMain();
    const engine::InputModule* input = engine::InputModule::Get();
    if (!player || !camera || !input || !LoadingManager::IsLoadingFinished() ||
        !CanWalk(player, player->character.Get()))
        return Status::Running;
    engine::Vector3 point;
    if (step.name.empty()) {
        // Off his floor's tiles (beyond a roof's edge) the tap lands where that tile would be.
        if (!TileCentre(step.tileX, step.tileY, point))
            point = {static_cast<float>(step.tileX) + 0.5f, -static_cast<float>(step.tileY) - 0.5f,
                     player->GetTransform()->GetPosition().z};
    } else {
        engine::GameObject* go = m_Target.Get();
        if (!go || !go->ActiveInHierarchy()) m_Target = go = ChooseTarget(step);
        if (!go) return Status::Running;
        point = go->GetTransform()->GetPosition();
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    const engine::Vector2Int size = input->GetScreenSize();
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(size.x) ||
        screen.y >= static_cast<float>(size.y))
        return Status::Running;
    PressAt({screen.x, screen.y}, send);
    m_TapDown = frames;
    return Status::Running;
}

std::string RunScriptHost::Explain(const Step& step) const {
    if (step.kind == Step::Kind::Click) return "no such button shows, still and on top";
    if (step.kind == Step::Kind::Tap && m_TapDown < 0 && Player::GetInstance() &&
        LoadingManager::IsLoadingFinished() &&
        CanWalk(Player::GetInstance(), Player::GetInstance()->character.Get()))
        return "the point is not on the screen";
    const Player* player = Player::GetInstance();
    if (!player || !LoadingManager::IsLoadingFinished()) return "no level has finished loading";
    const auto [x, y] = PlayerTile(player);
    std::string text = "he stands on " + std::to_string(x) + " " + std::to_string(y);
    if (!CanWalk(player, player->character.Get()))
        return text +
               " and cannot walk (his input off, the picture or the intro fading, a panel open, down, asleep "
               "or being moved)";
    if (m_WalkTile && (step.ahead || !step.mark.empty()))
        text +=
            ", walking to " + std::to_string(m_WalkTile->first) + " " + std::to_string(m_WalkTile->second);
    if (!step.name.empty()) {
        const engine::GameObject* go = m_Target.Get();
        if (!go) return text + ", no " + step.name + " on his floor";
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        char at[64];
        std::snprintf(at, sizeof at, " at %.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.y));
        text += ", " + step.name + at;
    }
    return text + ", " + std::to_string(m_Requests) + " travels asked";
}
