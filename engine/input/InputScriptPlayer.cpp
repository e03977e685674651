// The input script's timeline: stretches, steps, time-outs and failures.
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

void InputScriptPlayer::Play(InputScript script) {
    m_Script = std::move(script);
    m_Due.clear();
    m_DueNext = 0;
    m_NextCommand = 0;
    m_Order = 0;
    m_Frame = 0;
    m_Base = 0;
    m_Step = 0;
    m_StepBegun = false;
    m_Failure.reset();
    m_Running = true;
    StartStretch(0);
}

void InputScriptPlayer::Stop() {
    m_Script = {};
    m_Due.clear();
    m_DueNext = 0;
    m_NextCommand = 0;
    m_Step = 0;
    m_StepBegun = false;
    m_Running = false;
}

const InputScript::Step* InputScriptPlayer::GetCurrentStep() const {
    if (!m_Running || !m_StepBegun || m_Step >= m_Script.GetSteps().size()) return nullptr;
    return &m_Script.GetSteps()[m_Step];
}

void InputScriptPlayer::StartStretch(int stretch) {
    m_Due.erase(m_Due.begin(), m_Due.begin() + static_cast<long>(m_DueNext));
    m_DueNext = 0;
    const auto& commands = m_Script.GetCommands();
    while (m_NextCommand < commands.size() && commands[m_NextCommand].stretch == stretch) {
        const auto& c = commands[m_NextCommand++];
        m_Due.push_back({m_Base + c.frame, m_Order++, c.event});
    }
    std::stable_sort(m_Due.begin(), m_Due.end(),
                     [](const Due& a, const Due& b) { return a.frame < b.frame; });
}

void InputScriptPlayer::Fail(const InputScript::Step& step, std::string message) {
    m_Failure = SourceError{.Line = step.line, .Message = step.ToString() + ": " + std::move(message)};
    Log::Error("The input script stops at line " + std::to_string(step.line) + ": " + m_Failure->Message,
               "InputScript");
    Stop();
    if (Application* app = Application::CurrentOrNull()) app->Quit();
}

InputScriptHost::Status InputScriptPlayer::PollStep(const InputScript::Step& step, int frames,
                                                    const InputScriptHost::Send& send, std::string& reason) {
    using Kind = InputScript::Step::Kind;
    using Status = InputScriptHost::Status;
    switch (step.kind) {
        case Kind::Wait:
            return frames >= step.within ? Status::Done : Status::Running;
        case Kind::End:
            if (Application* app = Application::CurrentOrNull()) app->Quit();
            return Status::Done;
        case Kind::WaitUntil:
            for (const InputScript::Condition& c : step.conditions) {
                if (!c.HoldsFor(m_Host ? m_Host->Field(c.field) : std::nullopt)) return Status::Running;
            }
            return Status::Done;
        default:
            break;
    }
    if (!m_Host) {
        reason = "no game plays this step";
        return Status::Failed;
    }
    return m_Host->Poll(step, frames, send, reason);
}

void InputScriptPlayer::Frame(const InputScriptHost::Send& send) {
    if (!m_Running) return;
    ++m_Frame;
    const auto& steps = m_Script.GetSteps();
    while (m_Step < steps.size()) {
        const InputScript::Step& step = steps[m_Step];
        if (m_Frame < m_Base + step.frame) break;
        if (!m_StepBegun) {
            m_StepBegun = true;
            m_StepStart = m_Frame;
        }
        const int frames = static_cast<int>(m_Frame - m_StepStart);
        std::string reason;
        const InputScriptHost::Status status = PollStep(step, frames, send, reason);
        if (status == InputScriptHost::Status::Failed) {
            Fail(step, reason);
            return;
        }
        if (status == InputScriptHost::Status::Running) {
            const bool timed = step.kind == InputScript::Step::Kind::Walk ||
                               step.kind == InputScript::Step::Kind::WaitUntil ||
                               step.kind == InputScript::Step::Kind::Click;
            if (timed && frames >= step.within) {
                std::string explain;
                if (step.kind == InputScript::Step::Kind::WaitUntil) {
                    for (const InputScript::Condition& c : step.conditions) {
                        const std::optional<std::string> v = m_Host ? m_Host->Field(c.field) : std::nullopt;
                        explain += (explain.empty() ? "" : " ") + c.field + "=" + (v ? *v : "(not shown)");
                    }
                } else if (m_Host) {
                    explain = m_Host->Explain(step);
                }
                Fail(step, "not done within " + std::to_string(step.within) + " frames" +
                               (explain.empty() ? std::string() : " (" + explain + ")"));
                return;
            }
            break;
        }
        // Done: the next stretch's frame 1 is this frame.
        ++m_Step;
        m_StepBegun = false;
        m_Base = m_Frame - 1;
        StartStretch(static_cast<int>(m_Step));
    }
    while (m_DueNext < m_Due.size() && m_Due[m_DueNext].frame <= m_Frame) send(m_Due[m_DueNext++].event);
    m_Running =
        m_Step < steps.size() || m_DueNext < m_Due.size() || m_NextCommand < m_Script.GetCommands().size();
}

}  // namespace engine
