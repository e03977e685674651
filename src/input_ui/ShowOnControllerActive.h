// Objects shown only while a controller plays.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/InputSchemeListener.h"

// Active exactly while the focus is on and the device is not a TV box: controller play when
// enabled, then the focus each change reports. Nothing without a controller mapping.
class ShowOnControllerActive : public InputSchemeListener {
public:
    ShowOnControllerActive() : InputSchemeListener(false, true) {}

    static void DescribeFields(engine::FieldTable<ShowOnControllerActive>& f);

    std::vector<engine::Ref<engine::GameObject>> ObjListToShow;

protected:
    void Refresh() override;
    void OnFocusChanged(bool focused) override;
};
