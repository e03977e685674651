// The developers' step log.
#include "platform/DebugStepLogger.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// Keeps one entry per distinct text and turns a window of those entries into coloured lines. Both
// AddDebugText overloads go through Entry, which counts repeats and stores the level; AppendWindow
// reads the entries back without changing them.
ENGINE_REGISTER_COMPONENT(DebugStepLogger)

engine::Ref<engine::Camera> DebugStepLogger::DebugTextCamera;
engine::Ref<DebugStepLogger> DebugStepLogger::m_Instance;

void DebugStepLogger::DescribeFields(engine::FieldTable<DebugStepLogger>& f) {
    f.Inherit<OnScreenDebugLog>();
}

DebugStepLogger* DebugStepLogger::Instance() {
    return InstanceOf<DebugStepLogger>("DebugStepLogger", {0.02f, 0.96f, 0.0f});
}

void DebugStepLogger::Awake() {
    Register(this);
}

void DebugStepLogger::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one reachable.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

// A repeat reuses its entry and takes the newest level: the same text logged three times leaves
// callIndex at 3.
DebugStepLogger::DebugInfo& DebugStepLogger::Entry(const std::string& text, LogLevel level) {
    NoteAdded();
    if (DebugInfo* known = m_Debugtext.Find(text)) {
        ++known->callIndex;
        known->logLevel = level;
        return *known;
    }
    DebugInfo& added = m_Debugtext.Add(text);
    added.callIndex = 1;
    added.logLevel = level;
    return added;
}

void DebugStepLogger::AddDebugText(const std::string& text, LogLevel loglevel) {
    Entry(text, loglevel);
}

void DebugStepLogger::AddDebugText(const std::string& text, engine::Color colour) {
    // The colour is written into the entry just returned. A later call with a plain level replaces
    // Custom but leaves customColor stored.
    Entry(text, LogLevel::Custom).customColor = GetHexFromColor(colour);
}

void DebugStepLogger::AppendWindow(std::string& out, int start, int count) const {
    m_Debugtext.ForWindow(start, count, [&out](const std::string& text, const DebugInfo& info) {
        AppendColourTag(out, info.logLevel, info.customColor);
        out += text;
        // The count appears from the second call on: "Door" logged once prints as "Door", three
        // times as "Door - 3".
        if (info.callIndex > 1) {
            out += " - ";
            out += std::to_string(info.callIndex);
        }
        out += "</color>\n";
    });
}
