// The pause menu's player page: his name, strength, speed and intellect, a live picture of him and
// his outfit and weapon cells.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "hud/UIInventoryView.h"

class PictureInPictureController;
class Player;

// Strength and speed read rounded to the nearest whole number (halves to the even one), intellect
// cut towards zero; the bars show value / 100. While the page shows, up from any of the item bar's
// first six cells leads to the outfit cell.
//
// With a controller: select on the outfit cell takes the outfit off into the pockets (dropped at
// his feet when they refuse it; nothing while they are full, in the shower, swinging or
// fighting); select on a filled bar cell wears its outfit (not in the shower, asleep, fighting, on
// a workout machine or swinging) or holds its weapon, the old one going to the first free cell.
// The weapon cell's button puts the weapon away.
class PausePlayerPanel : public UIInventoryView {
public:
    // Halves to the even neighbour: 45.5 reads 46, 44.5 reads 44.
    static std::string RoundedStat(float value);
    // Cut towards zero: 44.9 reads 44.
    static std::string TruncatedStat(float value);

    void RefreshOutfitSlot();
    // Puts the held weapon into the pockets, or at his feet when they refuse it.
    void UnequipWeapon();

    void Awake() override;
    void Start() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnSelect() override;
    // Cancel is the menu's: it closes the whole menu.
    void OnCancel() override {}
    void ToolkitSelectionChanged() override;

    static void DescribeFields(engine::FieldTable<PausePlayerPanel>& f);

    engine::Ref<engine::UISlider> m_STR;
    engine::Ref<engine::UISlider> m_SPD;
    engine::Ref<engine::UISlider> m_INT;
    engine::Ref<engine::UILabel> m_STR_label;
    engine::Ref<engine::UILabel> m_SPD_label;
    engine::Ref<engine::UILabel> m_INT_label;
    engine::Ref<PictureInPictureController> m_players_pip;
    engine::Ref<engine::UILabel> m_player_name;
    SelectedItem m_selectedItem = SelectedItem::none;

private:
    void ShowStats();
    void ShowInset(bool shown);
    // Redraws the page's worn cells and the item bar's.
    void RedrawWornCells();
    void TakeOutfitOff(Player& player);
    static bool ControllerScheme();
};
