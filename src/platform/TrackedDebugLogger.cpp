// The developers' tracked log.
#include "platform/TrackedDebugLogger.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// Keeps one entry for each title, so a new message under a known title replaces the old text
// instead of adding a line. Both AddTrackedDebugText overloads store through Entry, and
// AppendWindow turns a range of entries into coloured lines.
ENGINE_REGISTER_COMPONENT(TrackedDebugLogger)

engine::Ref<engine::Camera> TrackedDebugLogger::DebugTextCamera;
engine::Ref<TrackedDebugLogger> TrackedDebugLogger::m_Instance;

void TrackedDebugLogger::DescribeFields(engine::FieldTable<TrackedDebugLogger>& f) {
    f.Inherit<OnScreenDebugLog>();
}

TrackedDebugLogger* TrackedDebugLogger::Instance() {
    return InstanceOf<TrackedDebugLogger>("TrackedDebugLogger", {0.98f, 0.96f, 0.0f});
}

void TrackedDebugLogger::Awake() {
    Register(this);
}

void TrackedDebugLogger::OnDestroy() {
    // Destroying a logger that is not the current instance leaves the reference alone.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

TrackedDebugLogger::DebugInfo& TrackedDebugLogger::Entry(const std::string& title, const std::string& text,
                                                         LogLevel level) {
    // Runs for replaced texts as well as for new titles.
    NoteAdded();
    DebugInfo* info = m_Debugtext.Find(title);
    if (!info) info = &m_Debugtext.Add(title);
    info->logLevel = level;
    info->debugText = text;
    return *info;
}

void TrackedDebugLogger::AddTrackedDebugText(const std::string& tracktitle, const std::string& debugText,
                                             LogLevel loglevel) {
    Entry(tracktitle, debugText, loglevel);
}

void TrackedDebugLogger::AddTrackedDebugText(const std::string& tracktitle, const std::string& debugText,
                                             engine::Color colour) {
    // Entry sets only the level and text, so the colour is written through the reference it
    // returns.
    Entry(tracktitle, debugText, LogLevel::Custom).customColor = GetHexFromColor(colour);
}

void TrackedDebugLogger::AppendWindow(std::string& out, int start, int count) const {
    m_Debugtext.ForWindow(start, count, [&out](const std::string& title, const DebugInfo& info) {
        // The tag opened here is closed after the text; title "fps" with text "60" reads "fps :
        // 60" between them.
        AppendColourTag(out, info.logLevel, info.customColor);
        out += title;
        out += " : ";
        out += info.debugText;
        out += "</color>\n";
    });
}
