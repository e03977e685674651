// A button of the input facade that clicks a UI button or runs a list of calls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

// Each frame ActionName goes down in: an active button gets the click message "OnClick";
// without one the calls of onAction run in order. An empty ActionName does nothing.
class ActionOnInput : public engine::Component {
public:
    // A named message (engine::SendMessage) to the object at the path Target (as
    // GameObject::Find takes it); unregistered names and missing objects reach nothing.
    struct Call {
        std::string Target;
        std::string Message;
        std::string Argument;
        static void DescribeFields(engine::FieldTable<Call>& f);
    };

    void Update() override;

    static void DescribeFields(engine::FieldTable<ActionOnInput>& f);

    std::string ActionName;
    std::vector<Call> onAction;
    engine::Ref<engine::UIButton> button;
};
