// Gives a widget a hit area of its size when it has none, then switches itself off.
#pragma once

#include "engine/core/Component.h"

// The toolkit has one kind of hit box, the UIHitArea: the one added has the widget's rectangle
// and follows its size. Without a widget or a UI camera nothing is added.
class AddCollider : public engine::Component {
public:
    void Start() override;
};
