// The plain panel most pop-ups are: open and close sounds, a first-selected button, close on cancel.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// Pauses game time and input, is neither destroyed on close nor shown while covered.
class SimplePanel : public BasePanel {
public:
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    // The open sound, the focus button as the selection, then the base hook.
    void OnShow() override;
    // The close sound, then the base hook.
    void OnClose() override;
    // With m_closeOnCancelButton, pops the top panel of the stack (this one whenever the cancel
    // came through the stack's routing).
    void OnCancel() override;
    // The focus button while it is active, else the base choice.
    engine::GameObject* GetDefaultSelection() override;

    static void DescribeFields(engine::FieldTable<SimplePanel>& f);

    // Data fields (null: none).
    engine::AudioClip* m_OpenSound = nullptr;
    engine::AudioClip* m_CloseSound = nullptr;
    engine::Ref<engine::GameObject> m_focus_button;
    bool m_closeOnCancelButton = true;
};
