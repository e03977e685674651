// The developers' step log: one on-screen line per distinct message, with its repeat count.
#pragma once

#include <string>

#include "platform/OnScreenDebugLog.h"

// Nothing in the game writes to it; it comes into being at its first use (or from a scene) and
// survives scene loads.
class DebugStepLogger : public OnScreenDebugLog {
public:
    struct DebugInfo {
        LogLevel logLevel = LogLevel::DebugLog;
        int callIndex = 0;
        std::string customColor;
    };

    // The camera of the logs, when this class's instance made it.
    static engine::Ref<engine::Camera> DebugTextCamera;
    static engine::Ref<DebugStepLogger> m_Instance;
    // The instance, made when missing; null without a running application.
    static DebugStepLogger* Instance();

    void AddDebugText(const std::string& text, LogLevel loglevel);
    void AddDebugText(const std::string& text, engine::Color colour);
    void ClearLog() { m_Debugtext.Clear(); }

    const DebugInfo* Find(const std::string& text) { return m_Debugtext.Find(text); }
    int EntryCount() const override { return m_Debugtext.Count(); }

    void Awake() override;
    void OnDestroy() override;
    static void DescribeFields(engine::FieldTable<DebugStepLogger>& f);

protected:
    void AppendWindow(std::string& out, int start, int count) const override;
    const char* Header() const override {
        return "<color=cyan>================ TOP ================ TOP ================</color>";
    }
    const char* Footer() const override {
        return "<color=cyan>================ END ================ END ================</color>";
    }

private:
    DebugInfo& Entry(const std::string& text, LogLevel level);

    OrderedDebugEntries<DebugInfo> m_Debugtext;
};
