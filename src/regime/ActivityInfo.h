// The context-button data of an interactive map object.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ActivityInfo : public engine::Component {
public:
    // Text key of the touch context label and sprite name of its icon.
    std::string InteractionLabel;
    std::string InteractionIcon;
    // The context button information is current.
    bool InteractionInfoIsValid = true;
    // Name of the inventory view under "UI Root" that shows the object's contents; "" for none.
    std::string UI_Controller_Name;
    // Text key of the desk view's header for the object.
    std::string ActivityUI;

    static void DescribeFields(engine::FieldTable<ActivityInfo>& f);
};
