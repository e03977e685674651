// Carousel marks.
#include "input_ui/GridItemMarks.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

// Draws a row of marks that follows a tracker's item count and focus. The focus event only stores
// an index; Update does the work, rebuilding the marks when the count differs and then swapping
// sprites when the stored index differs from the shown one. Several focus changes between two
// updates, such as the -1 of a refresh and the index after it, thus cost one repaint with the last
// value.
ENGINE_REGISTER_COMPONENT(GridItemMarks)

namespace {
constexpr float kMarkHeight = 64.0f;
}

void GridItemMarks::DescribeFields(engine::FieldTable<GridItemMarks>& f) {
    ENGINE_FIELD(f, m_GridItemHelper);
    ENGINE_FIELD(f, m_MarkTemplate);
    ENGINE_FIELD(f, m_ActiveSpriteName);
    ENGINE_FIELD(f, m_InactiveSpriteName);
    ENGINE_FIELD(f, m_MatchToHeight);
    ENGINE_FIELD(f, m_DisplaySingle);
    ENGINE_FIELD(f, m_SpacingX);
}

void GridItemMarks::Subscribe() {
    GridItemHelper* helper = m_GridItemHelper.Get();
    if (!helper || m_Subscribed.Get() == helper) return;
    // m_Subscribed remembers the tracker actually joined, so when m_GridItemHelper is pointed
    // elsewhere the handler is taken off the right one.
    if (GridItemHelper* old = m_Subscribed.Get()) old->m_OnFocusChanged.Remove(m_Key);
    m_Subscribed = helper;
    m_Key = helper->m_OnFocusChanged.Add([this](int index) { OnFocusChanged(index); }, this);
    // A focus found before we listened.
    m_NewIndex = helper->FocusedGridItemIndex();
}

void GridItemMarks::Awake() {
    Subscribe();
    if (m_MatchToHeight) m_OurWidget = GetComponent<engine::UIWidget>();
}

void GridItemMarks::Start() {
    if (m_MatchToHeight && !m_OurWidget) m_OurWidget = GetComponent<engine::UIWidget>();
    engine::GameObject* go = engine::GameObject::Create("Grid", GetTransform());
    go->SetLayer(GetGameObject()->GetLayer());
    go->GetTransform()->SetLocalPosition({});
    go->GetTransform()->SetLocalScale(engine::Vector3::one());
    auto* grid = go->AddComponent<engine::UIGrid>();
    grid->SetPivot(engine::UIPivot::Center);
    if (engine::UIWidget* w = m_OurWidget.Get()) {
        // Until marks are built, a widget 128 high with spacing 90 gives cells of 180 x 128.
        grid->SetCellSize(m_SpacingX * (w->GetHeight() / kMarkHeight), static_cast<float>(w->GetHeight()));
    } else {
        grid->SetCellSize(m_SpacingX, kMarkHeight);
    }
    m_GridContainer = grid;
}

void GridItemMarks::Update() {
    Subscribe();
    GridItemHelper* helper = m_GridItemHelper.Get();
    if (!helper) {
        SetEnabled(false);
        return;
    }
    if (helper->NumGridItems() != m_NumberOfMarks) {
        RebuildMarks();
        // New marks all start with the inactive sprite, so the shown index is forgotten to make
        // UpdateMarks highlight the focus again even if it has not moved.
        m_CurrentIndex = -1;
    }
    if (m_CurrentIndex != m_NewIndex) UpdateMarks();
}

void GridItemMarks::OnDestroy() {
    if (GridItemHelper* helper = m_Subscribed.Get()) helper->m_OnFocusChanged.Remove(m_Key);
}

void GridItemMarks::RebuildMarks() {
    engine::UIGrid* container = m_GridContainer.Get();
    engine::UISprite* mark = m_MarkTemplate.Get();
    GridItemHelper* helper = m_GridItemHelper.Get();
    if (!container || !mark || !helper) return;
    for (auto& m : m_Marks) {
        if (engine::UISprite* s = m.Get()) {
            // Detached first, so that the old mark is no longer the grid's child when the grid is
            // laid out again.
            s->GetTransform()->SetParent(nullptr);
            engine::Destroy(s->GetGameObject());
        }
    }
    m_Marks.clear();
    container->Reposition();
    // Stored even when no marks follow, else Update would see a difference and rebuild every
    // frame.
    m_NumberOfMarks = helper->NumGridItems();
    if (m_NumberOfMarks <= 0 || (m_NumberOfMarks == 1 && !m_DisplaySingle)) return;
    float a = 1.0f;
    if (engine::UIWidget* w = m_OurWidget.Get()) {
        // The tighter of the two fits wins: 4 marks at spacing 90 in a 600 x 32 widget give
        // min(0.5, 1.67) = 0.5 and cells of 45 x 32. The count is at least 1 here.
        a = std::min(w->GetHeight() / kMarkHeight, w->GetWidth() / (m_SpacingX * m_NumberOfMarks));
        container->SetCellSize(a * m_SpacingX, a * kMarkHeight);
    }
    for (int i = 0; i < m_NumberOfMarks; ++i) {
        engine::InstantiateOptions options;
        options.parent = container->GetTransform();
        options.active = true;
        engine::GameObject* copy = engine::Instantiate(mark->GetGameObject(), options);
        auto* s = copy ? copy->GetComponent<engine::UISprite>() : nullptr;
        if (!s) continue;
        copy->GetTransform()->SetLocalPosition({});
        copy->GetTransform()->SetLocalScale({a, a, 1.0f});
        s->SetSpriteName(m_InactiveSpriteName);
        m_Marks.emplace_back(s);
    }
    container->Reposition();
}

void GridItemMarks::UpdateMarks() {
    // Returns without storing the index, so Update tries again until enough marks exist. The cast
    // keeps the comparison signed: -1 passes and turns every mark inactive.
    if (m_NewIndex >= static_cast<int>(m_Marks.size())) return;
    m_CurrentIndex = m_NewIndex;
    for (int i = 0; i < static_cast<int>(m_Marks.size()); ++i) {
        if (engine::UISprite* s = m_Marks[i].Get()) {
            s->SetSpriteName(i == m_CurrentIndex ? m_ActiveSpriteName : m_InactiveSpriteName);
        }
    }
}
