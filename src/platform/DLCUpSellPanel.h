// The announcement of a new extra prison set on the title screen.
#pragma once

#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "input_ui/SimplePanel.h"

class TitleScreen;

// Keeps the title menu hidden while it shows; select (or its Okay button, for touch) closes it
// once it has shown for more than a second of real time, cancel at once. Closing marks the set seen (its
// profile record "new" "False") and, when no panel is left, brings the title menu back.
class DLCUpSellPanel : public SimplePanel {
public:
    static constexpr float kMinimumShowTime = 1.0f;

    int32_t m_dlc_ID = 0;
    float m_open_time = 0.0f;
    engine::Ref<TitleScreen> title_screen;
    // Optional: a click selects.
    engine::Ref<engine::UIButton> m_OkayButton;

    void SetDLCID(int32_t id) { m_dlc_ID = id; }

    bool DestroyOnClose() override { return true; }
    bool PausesGameTime() override { return false; }
    bool PausesGameInput() override { return true; }

    void Awake() override;
    void OnShow() override;
    void OnSelect() override;
    void OnClose() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<DLCUpSellPanel>& f);
};
