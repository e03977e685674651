// A plain on-screen text object of the developer log: text, anchor and font style.
#pragma once

#include <string>

#include "engine/core/Component.h"

// The object's position is in viewport units (0..1 from the lower left, as the transform's x and
// y). Shown while the component is enabled. Drawing is left to the renderer of plain texts; the
// text keeps its rich-text tags when rich text is on.
class LogUtilText : public engine::Component {
public:
    enum class Anchor { UpperLeft = 0, UpperRight = 1 };

    std::string text;
    Anchor anchor = Anchor::UpperLeft;
    int fontSize = 15;
    bool bold = false;
    bool italic = false;
    bool richText = true;
};
