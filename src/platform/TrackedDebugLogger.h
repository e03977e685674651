// The developers' tracked log: one on-screen line per title, replaced on every update.
#pragma once

#include <string>

#include "platform/OnScreenDebugLog.h"

// Nothing in the game writes to it; it comes into being at its first use (or from a scene) and
// survives scene loads.
class TrackedDebugLogger : public OnScreenDebugLog {
public:
    struct DebugInfo {
        std::string debugText;
        LogLevel logLevel = LogLevel::DebugLog;
        std::string customColor;
    };

    static engine::Ref<engine::Camera> DebugTextCamera;
    static engine::Ref<TrackedDebugLogger> m_Instance;
    // The instance, made when missing; null without a running application.
    static TrackedDebugLogger* Instance();

    void AddTrackedDebugText(const std::string& tracktitle, const std::string& debugText, LogLevel loglevel);
    void AddTrackedDebugText(const std::string& tracktitle, const std::string& debugText,
                             engine::Color colour);
    void DeleteTrackedDebugText(const std::string& tracktitle) { m_Debugtext.Remove(tracktitle); }
    void ClearLog() { m_Debugtext.Clear(); }

    const DebugInfo* Find(const std::string& title) { return m_Debugtext.Find(title); }
    int EntryCount() const override { return m_Debugtext.Count(); }

    void Awake() override;
    void OnDestroy() override;
    static void DescribeFields(engine::FieldTable<TrackedDebugLogger>& f);

protected:
    void AppendWindow(std::string& out, int start, int count) const override;
    const char* Header() const override {
        return "<color=cyan>================ START TRACKED DEBUG ================</color>";
    }
    const char* Footer() const override {
        return "<color=cyan>================= END TRACKED DEBUG =================</color>";
    }
    bool KeepsToRight() const override { return true; }

private:
    DebugInfo& Entry(const std::string& title, const std::string& text, LogLevel level);

    OrderedDebugEntries<DebugInfo> m_Debugtext;
};
