// The toilet view: the toilet's cells, a flush button and the refill bar.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "hud/UIInventoryView.h"

class ToiletInteraction;

// While the toilet refills the button is gone and the bar fills from 0 to 1; otherwise the button
// shows exactly when the toilet is not blocked and the bar is hidden. Flushing closes the view.
class UIToiletPanel : public UIInventoryView {
public:
    engine::Ref<engine::GameObject> FlushButton;
    // Carries the refill bar's UIProgressController.
    engine::Ref<engine::GameObject> Progress;
    engine::Ref<ToiletInteraction> toiletInteraction;

    // The flush button's action: flushes the viewed toilet with the player, then closes the view.
    void FlushToilet();

    void OnShow() override;
    void Awake() override;
    void Update() override;
    static void DescribeFields(engine::FieldTable<UIToiletPanel>& f);

private:
    bool m_bBarShown = true;
};
