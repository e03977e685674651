// The data of one favour entry of the notebook: icon, text, the favour's identity and the press callback.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "input_ui/BaseEntryDataPackage.h"

using VoidCallbackGameObject = std::function<void(engine::GameObject*)>;

class FavoursDataPackage : public BaseEntryDataPackage {
public:
    FavoursDataPackage() { m_Type = PackageType::Favour; }
    // From another favour package only.
    void Copy(const BaseEntryDataPackage& data) override;
    void Clear() override;

    std::string m_strSprite;
    std::string m_strDescription;
    // The favour object's instance id.
    int m_ID = 0;
    VoidCallbackGameObject m_CallBack;
};
