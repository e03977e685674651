// A panel or widget that names its legend in the button-hint strip (the Tooltip on "LegendContainer").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class Tooltip;

class ToolTipUser : public engine::Component {
public:
    enum class Legends {
        INVALID = -1,
        Droppable = 0,
        Equippable = 1,
        Equipped = 2,
        Generic = 3,
        Inventory = 4,
        Toilet = 5,
        Craft = 6,
        TalkInteraction = 7,
        RecruitInteraction = 8,
        ProfileInteraction = 9,
        OrderAttackInteraction = 10,
        LootInteraction = 11,
        DismissInteraction = 12,
        AttackInteraction = 13,
        JobInteraction = 14,
        Num = 15,
    };

    // Item slots (item users that are not interaction panels): show Equippable or Equipped.
    void EnableEquipLegend();
    void EnableEquippedLegend();
    // Item users: back to the strip's own legend unless the crafting panel holds it.
    void DisableEquipLegend();

    static void DescribeFields(engine::FieldTable<ToolTipUser>& f);
    // An interaction panel the UI camera highlights (hovered or selected) opens its legend.
    void Update() override;
    // A plain user opens its legend, a crafting panel opens it for crafting.
    void OnEnable() override;
    // Every user with a strip closes its legend.
    void OnDisable() override;

    bool bIsInteractionPanel = false;
    bool bIsCraftPanel = false;
    bool isItemToolTip = false;
    Legends LegendList = Legends::Generic;
    engine::Ref<Tooltip> LegendToolTips;

private:
    // The authored strip, else the one on "LegendContainer" (remembered).
    Tooltip* Strip();
};
ENGINE_ENUM_NAMES(ToolTipUser::Legends, INVALID, Droppable, Equippable, Equipped, Generic, Inventory, Toilet,
                  Craft, TalkInteraction, RecruitInteraction, ProfileInteraction, OrderAttackInteraction,
                  LootInteraction, DismissInteraction, AttackInteraction, JobInteraction, Num)
