// Stand-ins for the parts of the people's save records whose classes are not built yet.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/SaveArchive.h"
#include "framework/SaveRecordPart.h"

namespace test {

// A part named like the real one: its own element or node holding "Opinion" (float);
// "Shakedown" only in typed text.
class TestRecordPart : public engine::Component, public SaveRecordPart {
public:
    std::string name = "GuardAI";
    float value = 0.0f;

    std::string_view SavePartName() const override { return name; }
    void DescribeSavePart(SaveArchive& record) override {
        if (name == "Shakedown" && !record.Is(SaveFormat::TypedText)) return;
        record.Child(name, [this](SaveArchive& part) { part.Value("Opinion", value, {.fallback = -1.0f}); });
    }
};

}  // namespace test
