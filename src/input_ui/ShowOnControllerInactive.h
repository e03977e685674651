// Objects shown only while no controller plays.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/InputSchemeListener.h"

// Active exactly while the focus is off: controller play when enabled, then the focus each change
// reports (a TV box makes no difference to the changes). Nothing without a controller mapping.
class ShowOnControllerInactive : public InputSchemeListener {
public:
    ShowOnControllerInactive() : InputSchemeListener(false, true) {}

    static void DescribeFields(engine::FieldTable<ShowOnControllerInactive>& f);

    std::vector<engine::Ref<engine::GameObject>> ObjListToShow;

protected:
    void Refresh() override;
    void OnFocusChanged(bool focused) override;
};
