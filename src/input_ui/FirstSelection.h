// Marks the UI object to select first: it becomes the selection whenever it is enabled.
#pragma once

#include "engine/core/Component.h"

class FirstSelection : public engine::Component {
public:
    void OnEnable() override;
};
