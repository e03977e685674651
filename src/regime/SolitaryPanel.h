// The warden's letter after a solitary request: the cause, a line of his, and the choice of taking
// the stay or reloading the last save.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "input_ui/SimplePanel.h"

// Pauses game time and input while shown, so the fade to black waits for it; closing it in any
// way lets the stay go ahead.
class SolitaryPanel : public SimplePanel {
public:
    // The header followed directly by a random line of m_MessageText (none for an empty key),
    // every "$NAME$" the player's name; then onto the panel stack.
    void Show(const std::string& header);
    // Asks whether to take the stay; Yes closes the panel.
    void GoToSolitary();
    // Asks whether to reload the last save; Yes closes the panel and, when the map has a save
    // and this is not the tutorial, reloads the level to continue it.
    void LoadPreviousSave();

    void Awake() override;

    static void DescribeFields(engine::FieldTable<SolitaryPanel>& f);

    // Scene data.
    engine::Ref<engine::UILabel> m_MessageLabel;
    std::string m_MessageText;
    engine::Ref<engine::GameObject> m_GoToSolitaryButton;
    engine::Ref<engine::GameObject> m_LoadButton;

private:
    void Close();
    void ReselectOnTVBox();
};
