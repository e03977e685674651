// The curtain's movements, swap and start-up guard.
#include "world/TransitionEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "world/MainCamera.h"

// Moves two sprites between the screen edges and the middle by changing their inner anchors,
// driven by elapsed real time. Open and Close first put the curtain at the opposite rest state and
// then start the clock; Update moves the edges and ends in Finish, or in Swap when a swap is
// pending. Swap turns the same run into an opening, so Finish and its callbacks come only after
// that. m_bOpening is the direction during a movement and the next direction at rest.
ENGINE_REGISTER_COMPONENT(TransitionEffect)

TransitionEffect* TransitionEffect::m_instance = nullptr;

namespace {
using Side = engine::UIRect::Side;

constexpr int kGuardFrames = 3;

void SetRelative(engine::UISprite* w, Side side, float relative) {
    // Only the fraction changes; target and pixel offset are kept. A side without a target is left
    // alone, so nothing moves before Start has anchored the halves, unless the scene did.
    engine::UIRect::Anchor a = w->GetAnchor(side);
    if (a.target) w->SetAnchor(side, a.target, relative, a.absolute);
}

float Now() {
    return engine::Time::RealtimeSinceStartup();
}
}  // namespace

void TransitionEffect::DescribeFields(engine::FieldTable<TransitionEffect>& f) {
    ENGINE_FIELD(f, m_left_sprite);
    ENGINE_FIELD(f, m_right_sprite);
    ENGINE_FIELD(f, m_next);
    ENGINE_FIELD(f, m_previous);
    ENGINE_FIELD(f, m_fTransitionTime);
}

void TransitionEffect::Awake() {
    m_instance = this;
}

void TransitionEffect::OnDestroy() {
    // If another curtain has since taken over the instance, it stays registered.
    if (m_instance == this) m_instance = nullptr;
}

// Reads m_left_sprite without a check, so the caller must have tested HasHalves first, as Start
// does.
engine::Transform* TransitionEffect::AnchorTarget() const {
    // Anchoring needs a camera that knows the screen in UI space: a UI camera or a UI root.
    if (engine::Transform* main = MainCamera::TheTransform) {
        engine::GameObject* go = main->GetGameObject();
        if (go->GetComponent<engine::UICamera>() || go->GetComponent<engine::UIRoot>()) return main;
    }
    if (auto* panel = m_left_sprite->GetComponentInParent<engine::UIPanel>()) {
        if (engine::UICamera* cam = panel->FindCamera()) return cam->GetTransform();
    }
    if (auto* root = m_left_sprite->GetComponentInParent<engine::UIRoot>()) return root->GetTransform();
    return nullptr;
}

void TransitionEffect::Start() {
    m_iBadCounter = 0;
    if (!HasHalves()) {
        engine::Log::Error(kMissingSprites, GetName());
        return;
    }
    engine::Transform* screen = AnchorTarget();
    if (!screen) {
        engine::Log::Error("The curtain finds no UI camera or UI root to anchor to", GetName());
        return;
    }
    engine::UISprite* left = m_left_sprite.Get();
    engine::UISprite* right = m_right_sprite.Get();
    left->SetAnchor(Side::Left, screen, 0.0f, 0);
    // Both inner edges get the same fraction and offset, so the halves meet without a gap.
    left->SetAnchor(Side::Right, screen, 0.5f, 1);
    left->SetAnchor(Side::Top, screen, 1.0f, 1);
    left->SetAnchor(Side::Bottom, screen, 0.0f, 0);
    right->SetAnchor(Side::Left, screen, 0.5f, 1);
    right->SetAnchor(Side::Right, screen, 1.0f, 1);
    right->SetAnchor(Side::Top, screen, 1.0f, 1);
    right->SetAnchor(Side::Bottom, screen, 0.0f, 0);
}

void TransitionEffect::SetInnerEdges(float leftHalfRight, float rightHalfLeft) {
    if (!HasHalves()) return;
    SetRelative(m_left_sprite.Get(), Side::Right, leftHalfRight);
    SetRelative(m_right_sprite.Get(), Side::Left, rightHalfLeft);
}

void TransitionEffect::ShowHalves(bool show) {
    if (!HasHalves()) return;
    m_left_sprite->SetEnabled(show);
    m_right_sprite->SetEnabled(show);
}

void TransitionEffect::SetOnFinished(Callback callback) {
    onFinish.clear();
    if (callback) onFinish.push_back(std::move(callback));
}

void TransitionEffect::SetOpen() {
    m_bTransitioning = false;
    m_bOpening = false;
    // Each half shrinks to nothing at its own screen edge.
    SetInnerEdges(0.0f, 1.0f);
    ShowHalves(false);
}

void TransitionEffect::SetClosed() {
    m_bTransitioning = false;
    m_bOpening = true;
    SetInnerEdges(0.5f, 0.5f);
    ShowHalves(true);
}

void TransitionEffect::Open() {
    // Must come first: it sets the opening direction but also clears m_bTransitioning, which is
    // set again below.
    SetClosed();
    m_bSwap = false;
    m_bTransitioning = true;
    m_fStartTime = Now();
    ShowHalves(true);
    for (auto& go : m_next) {
        if (go) go->SetActive(true);
    }
}

void TransitionEffect::Close() {
    SetOpen();
    m_bSwap = false;
    m_bTransitioning = true;
    m_fStartTime = Now();
    // SetOpen has just hidden the halves, so they must be shown again to be seen closing.
    ShowHalves(true);
    m_bOpening = false;
}

void TransitionEffect::SetTranstition(std::vector<engine::Ref<engine::GameObject>> previous,
                                      std::vector<engine::Ref<engine::GameObject>> next) {
    m_previous = std::move(previous);
    m_next = std::move(next);
}

void TransitionEffect::PlayAndSwap() {
    Close();
    // Set after Close, which clears it.
    m_bSwap = true;
}

void TransitionEffect::PlayAndSwap(std::vector<engine::Ref<engine::GameObject>> previous,
                                   std::vector<engine::Ref<engine::GameObject>> next) {
    SetTranstition(std::move(previous), std::move(next));
    PlayAndSwap();
}

void TransitionEffect::Update() {
    if (!m_bTransitioning) return;
    if (!m_bLevelLoadGuard) {
        // Counts 1 and 2 return here; the third restarts the clock, so the movement begins at zero
        // progress. The guard then stays set for this component.
        if (++m_iBadCounter < kGuardFrames) return;
        m_bLevelLoadGuard = true;
        m_fStartTime = Now();
    }
    // A time of zero or less counts as finished at once, which also avoids dividing by zero.
    float p = m_fTransitionTime > 0.0f ? (Now() - m_fStartTime) / m_fTransitionTime : 1.0f;
    if (m_bOpening) {
        if (p >= 1.0f) {
            Finish();
            return;
        }
        // At p = 0.2 the edges stand at 0.4 and 0.6, on their way to 0 and 1.
        SetInnerEdges((1.0f - p) * 0.5f, 0.5f + p * 0.5f);
    } else {
        if (p >= 1.0f) {
            if (m_bSwap) {
                Swap();
            } else {
                Finish();
            }
            return;
        }
        // The reverse path: at p = 0.2 the edges stand at 0.1 and 0.9, and they meet at 0.5.
        SetInnerEdges(p * 0.5f, 1.0f - p * 0.5f);
    }
}

void TransitionEffect::Swap() {
    for (auto& go : m_next) {
        if (go) go->SetActive(true);
    }
    // Runs after the activation, so an object in both sets ends up inactive.
    for (auto& go : m_previous) {
        if (go) go->SetActive(false);
    }
    m_bSwap = false;
    // m_bTransitioning stays true, so the next Update carries on with the opening from the
    // restarted clock.
    m_bOpening = true;
    m_fStartTime = Now();
    SetInnerEdges(0.5f, 0.5f);
}

void TransitionEffect::Finish() {
    if (m_bOpening) {
        ShowHalves(false);
    } else {
        SetInnerEdges(0.51f, 0.49f);
    }
    // The state is settled before the callbacks run; otherwise a movement started by one of them
    // would be overwritten here.
    m_bTransitioning = false;
    m_bOpening = !m_bOpening;
    // A callback may start the next movement or replace the list.
    std::vector<Callback> run = onFinish;
    for (auto& cb : run) {
        if (cb) cb();
    }
}
