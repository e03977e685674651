// One favour slot of the notebook: the kind's icon and the favour's description; pressing it asks to drop it.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/FavoursDataPackage.h"
#include "input_ui/BasePageEntry.h"

class EntryFavours : public BasePageEntry {
public:
    bool SetEntryData(const BaseEntryDataPackage* data) override;
    const BaseEntryDataPackage* GetEntryData() const override { return &m_Data; }
    void CheckValid() override;
    void Clear() override;
    int GetFavourID() const { return m_Data.m_ID; }
    // The press: the package's callback with this entry's object.
    void OnPressed();

    static void DescribeFields(engine::FieldTable<EntryFavours>& f);

    void Awake() override;

    engine::Ref<engine::UISprite> m_Icon;
    engine::Ref<engine::UILabel> m_Description;
    FavoursDataPackage m_Data;
};
