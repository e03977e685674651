// Set-up of the carousel tests: a clipped horizontal scroll view 600 wide with a centred grid of cards.
#pragma once

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "input_ui/GridItemHelper.h"

namespace inputui {

class CarouselTest : public PanelTest {
public:
    // The view at the root's middle; the grid's cells are 200 wide, so the cards of an odd count
    // lie at multiples of 200 around the middle.
    void MakeCarousel(int cards) {
        engine::GameObject* view = Child(root->GetTransform(), "View");
        auto* panel = view->AddComponent<engine::UIPanel>();
        panel->SetClipping(engine::UIPanel::Clipping::Clip);
        panel->SetBaseClipRegion({0.0f, 0.0f}, {600.0f, 300.0f});
        scroll = view->AddComponent<engine::UIScrollView>();
        scroll->m_RestrictWithinPanel = false;
        engine::GameObject* g = Child(view->GetTransform(), "Grid");
        grid = g->AddComponent<engine::UIGrid>();
        grid->SetCellSize(200.0f, 200.0f);
        grid->SetPivot(engine::UIPivot::Center);
        for (int i = 0; i < cards; ++i) AddCard();
        helper = g->AddComponent<GridItemHelper>();
        helper->m_OnFocusChanged.Add([this](int i) { focusLog.push_back(i); });
    }
    engine::GameObject* AddCard() {
        engine::GameObject* card = Child(grid->GetTransform(), ("Card" + std::to_string(cards++)).c_str());
        card->AddComponent<engine::UISprite>()->SetSpriteName("White");
        return card;
    }
    engine::GameObject* Child(engine::Transform* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetLayer(root->GetGameObject()->GetLayer());
        return go;
    }

    engine::UIScrollView* scroll = nullptr;
    engine::UIGrid* grid = nullptr;
    GridItemHelper* helper = nullptr;
    std::vector<int> focusLog;
    int cards = 0;
};

}  // namespace inputui
