// The menu button to the extra prisons: disabled from its first frame when no extra prison is listed.
#pragma once

#include "engine/ui/UIButton.h"

class UIDLCButton : public engine::UIButton {
public:
    void Start() override;
};
