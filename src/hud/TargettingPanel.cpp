// The picker of a target for the player's followers.
#include "hud/TargettingPanel.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/UIPanelManager.h"
#include "world/MainCamera.h"

// Lets the player step through the characters on screen that the followers can be set on. OnShow
// collects, filters and sorts them once and marks the first; after that Update prunes vanished
// entries each frame and hands the stick to StepByAxis, which moves m_CurrentTarget through the
// list. SetNPCTarget places the marker and shows the name, while the chosen object itself is read
// through GetCurrentTarget. The player's inventory bar is switched off while there are targets and
// back on in OnClose.
ENGINE_REGISTER_COMPONENT(TargettingPanel)

namespace {
engine::Vector3 ViewportOf(const Character* c) {
    const engine::Camera* cam = MainCamera::TheCamera;
    const engine::Vector3 p = c->GetTransform()->GetPosition();
    // Without a camera the point lies at x = -1, outside the range OnShow accepts, so nobody is
    // listed and the picker closes.
    return cam ? cam->WorldToViewportPoint(p) : engine::Vector3{-1.0f, -1.0f, 0.0f};
}
}  // namespace

engine::GameObject* TargettingPanel::GetCurrentTarget() const {
    // The index is checked as well as the reference, because the list may be empty while
    // m_CurrentTarget is 0.
    if (m_CurrentTarget < 0 || static_cast<size_t>(m_CurrentTarget) >= m_TargetCharacterList.size())
        return nullptr;
    const Character* target = m_TargetCharacterList[static_cast<size_t>(m_CurrentTarget)].Get();
    return target ? target->GetGameObject() : nullptr;
}

bool TargettingPanel::ComesBefore(engine::Vector3 a, engine::Vector3 b) {
    if (std::abs(a.y - b.y) > kSameHeight) return a.y > b.y;
    return a.x < b.x;
}

void TargettingPanel::SwitchInventoryBar(bool on) {
    const Player* p = Player::GetInstance();
    BasePanel* bar = p ? p->InventoryPanel() : nullptr;
    if (bar) bar->GetGameObject()->SetActive(on);
}

void TargettingPanel::OnShow() {
    SimplePanel::OnShow();
    m_TargetCharacterList.clear();
    m_CurrentTarget = 0;
    const Player* p = Player::GetInstance();
    struct Found {
        Character* who;
        engine::Vector3 at;
    };
    std::vector<Found> found;
    for (Character* c : Character::allCharacters) {
        // Without a player every character is skipped, which leads to the same empty list as
        // having no valid target.
        if (!c || !p || c->isKnockedOut || c->isFollowingPlayer || p->IsMinion(c->GetGameObject())) continue;
        if (!p->IsNPCValidTarget(c)) continue;
        const engine::Vector3 v = ViewportOf(c);
        // The bounds are exclusive: a character exactly on the screen's edge, at 0 or 1, is left
        // out.
        if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) found.push_back({c, v});
    }
    if (found.empty()) {
        // Nobody to choose: the base cancel closes the picker.
        OnCancel();
        return;
    }
    SwitchInventoryBar(false);
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return ComesBefore(a.at, b.at); });
    for (const Found& f : found) m_TargetCharacterList.emplace_back(f.who);
    SetNPCTarget(found.front().who->GetGameObject());
}

void TargettingPanel::OnClose() {
    SwitchInventoryBar(true);
    SimplePanel::OnClose();
    m_TargetCharacterList.clear();
    m_CurrentTarget = 0;
    m_bPushedRight = m_bPushedLeft = false;
}

void TargettingPanel::SetNPCTarget(engine::GameObject* NPCTarget) {
    if (!NPCTarget) return;
    if (engine::GameObject* marker = m_SelectionObject.Get()) {
        const engine::Vector3 at =
            UICameraHelper::WorldToUIPosition(NPCTarget->GetTransform()->GetPosition());
        // The marker is lowered by 0.02 in UI units so that it sits beneath the character's point.
        marker->GetTransform()->SetPosition({at.x, at.y - 0.02f, at.z});
        marker->SetActive(true);
    }
    UIItemBuilder::ShowCharacterName(NPCTarget);
    UIItemBuilder::FocusOnText(NPCTarget, true);
}

bool TargettingPanel::PruneTargets() {
    // The current object must be read before the erase, since removing earlier entries shifts the
    // indices.
    const engine::GameObject* current = GetCurrentTarget();
    const size_t before = m_TargetCharacterList.size();
    std::erase_if(m_TargetCharacterList, [](const engine::Ref<Character>& c) { return !c.Get(); });
    if (m_TargetCharacterList.empty()) {
        if (UIPanelManager* panels = UIPanelManager::GetInstanceIfAny()) panels->PopPanel(this);
        return false;
    }
    if (m_TargetCharacterList.size() != before) {
        // Keep the current one where it still is; else the next one in the list takes its place.
        int at = 0;
        for (size_t i = 0; i < m_TargetCharacterList.size(); ++i) {
            if (m_TargetCharacterList[i].Get() && m_TargetCharacterList[i]->GetGameObject() == current)
                at = static_cast<int>(i);
        }
        // With A, B, C and B current at 1: if A goes, B is found again at 0; if B goes, index 1
        // now holds C. If C was current at 2 and goes, the index is cut to 1, which is B.
        if (!current) at = std::min(m_CurrentTarget, static_cast<int>(m_TargetCharacterList.size()) - 1);
        m_CurrentTarget = at;
        // The marker and name are set again when the current target was lost; a surviving one
        // still has them.
        if (!current) SetNPCTarget(GetCurrentTarget());
    }
    return true;
}

void TargettingPanel::SelectNextTarget() {
    if (!PruneTargets()) return;
    // The old name has to be hidden before the index moves, while GetCurrentTarget still returns
    // the old one.
    if (engine::GameObject* old = GetCurrentTarget()) UIItemBuilder::HideCharacterName(old);
    const int n = static_cast<int>(m_TargetCharacterList.size());
    m_CurrentTarget = (m_CurrentTarget + 1) % n;
    SetNPCTarget(GetCurrentTarget());
}

void TargettingPanel::SelectPreviousTarget() {
    if (!PruneTargets()) return;
    if (engine::GameObject* old = GetCurrentTarget()) UIItemBuilder::HideCharacterName(old);
    const int n = static_cast<int>(m_TargetCharacterList.size());
    // Adding n keeps the left side from going negative: with three targets, index 0 gives (0 + 3 -
    // 1) % 3 = 2, the last one.
    m_CurrentTarget = (m_CurrentTarget + n - 1) % n;
    SetNPCTarget(GetCurrentTarget());
}

void TargettingPanel::StepByAxis(float h) {
    // The gap between the two thresholds stops a wavering stick from stepping twice: 0.85 steps,
    // 0.6 and 0.85 again do nothing, 0.4 releases, and the next 0.8 steps again.
    if (h >= kPushThreshold && !m_bPushedRight) {
        m_bPushedRight = true;
        SelectNextTarget();
    } else if (h < kReleaseThreshold) {
        // A push to the left also ends up here, so swinging straight from right to left and back
        // counts as a new push each time.
        m_bPushedRight = false;
    }
    if (h <= -kPushThreshold && !m_bPushedLeft) {
        m_bPushedLeft = true;
        SelectPreviousTarget();
        return;
    }
    if (h > -kReleaseThreshold) m_bPushedLeft = false;
}

void TargettingPanel::Update() {
    if (!IsShowing()) return;
    // Pruning also runs without any stick movement, so a target that disappears is replaced at
    // once.
    if (!PruneTargets()) return;
    StepByAxis(PlatformInput::GetAxis("Horizontal"));
}

void TargettingPanel::DescribeFields(engine::FieldTable<TargettingPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_SelectionObject);
}
