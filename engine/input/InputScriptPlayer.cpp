// The input script's timeline: stretches, steps, time-outs and failures.
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

// Runs a parsed input script against a frame counter that each Frame call raises by one. Play
// indexes the commands by stretch and queues the first stretch; from then on Frame polls the
// current step through PollStep, and a step that is done makes StartStretch queue the commands
// behind it. Queued commands carry absolute frames, counted from m_Base, and go out after the
// steps of the frame have been looked at. A failure goes through Fail, which drops the script but
// keeps the message for GetFailure.
void InputScriptPlayer::Play(InputScript script) {
    m_Script = std::move(script);
    m_Due.clear();
    m_DueNext = 0;
    // Where each stretch's commands begin (they are sorted by stretch).
    m_StretchBegin.assign(m_Script.GetSteps().size() + 2, m_Script.GetCommands().size());
    for (size_t i = m_Script.GetCommands().size(); i-- > 0;)
        m_StretchBegin[static_cast<size_t>(m_Script.GetCommands()[i].stretch)] = i;
    // A stretch without commands still holds the end index here, so it takes the begin of the
    // stretch after it and its range comes out empty. With two steps and commands in stretches 0,
    // 0 and 2, the entries go from 0 3 2 3 to 0 2 2 3.
    for (size_t s = m_StretchBegin.size() - 1; s-- > 0;)
        m_StretchBegin[s] = std::min(m_StretchBegin[s], m_StretchBegin[s + 1]);
    m_Passes.assign(m_Script.GetSteps().size(), 0);
    m_Order = 0;
    m_Frame = 0;
    m_Base = 0;
    m_Step = 0;
    m_StepBegun = false;
    m_Failure.reset();
    m_Running = true;
    StartStretch(0);
}

// Leaves m_Failure as it is, because Fail sets it before calling this and it has to outlast the
// script.
void InputScriptPlayer::Stop() {
    m_Script = {};
    m_Due.clear();
    m_DueNext = 0;
    m_StretchBegin.clear();
    m_Step = 0;
    m_StepBegun = false;
    m_Running = false;
}

const InputScript::Step* InputScriptPlayer::GetCurrentStep() const {
    if (!m_Running || !m_StepBegun || m_Step >= m_Script.GetSteps().size()) return nullptr;
    return &m_Script.GetSteps()[m_Step];
}

void InputScriptPlayer::StartStretch(int stretch) {
    // Only commands already sent are dropped. Those still waiting keep their absolute frames, so a
    // release due later than the step's end still happens.
    m_Due.erase(m_Due.begin(), m_Due.begin() + static_cast<long>(m_DueNext));
    m_DueNext = 0;
    const auto& commands = m_Script.GetCommands();
    const auto s = static_cast<size_t>(stretch);
    for (size_t i = m_StretchBegin[s]; i < m_StretchBegin[s + 1]; ++i)
        m_Due.push_back({m_Base + commands[i].frame, m_Order++, commands[i].event});
    // The sort has to be stable: on equal frames, commands left from an earlier stretch stay ahead
    // of the new ones, and file order holds within a stretch.
    std::stable_sort(m_Due.begin(), m_Due.end(),
                     [](const Due& a, const Due& b) { return a.frame < b.frame; });
}

void InputScriptPlayer::Fail(const InputScript::Step& step, std::string message) {
    m_Failure = SourceError{.Line = step.line, .Message = step.ToString() + ": " + std::move(message)};
    Log::Error("The input script stops at line " + std::to_string(step.line) + ": " + m_Failure->Message,
               "InputScript");
    // step refers into m_Script, which Stop empties, so everything needed from it is read before
    // this line. Callers must return without touching the step again.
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
        case Kind::Label:
            // A limit of 0 skips the count altogether. With a limit of 2 the third pass fails; the
            // counts last until the next Play.
            if (step.within > 0 && ++m_Passes[m_Step] > step.within) {
                reason = "passed more than " + std::to_string(step.within) + " times";
                return Status::Failed;
            }
            return Status::Done;
        case Kind::Goto:
            return Status::Done;
        case Kind::WaitUntil:
            // Start values are taken once, in the wait's first frame, and line up with the
            // conditions by index. The conditions are tested in that same frame, so a wait can end
            // at once.
            if (frames == 0) {
                m_Start.clear();
                for (const InputScript::Condition& c : step.conditions)
                    m_Start.push_back(m_Host && c.IsRelative() ? m_Host->Field(c.field) : std::nullopt);
            }
            for (size_t i = 0; i < step.conditions.size(); ++i) {
                const InputScript::Condition& c = step.conditions[i];
                if (!c.HoldsFor(m_Host ? m_Host->Field(c.field) : std::nullopt,
                                i < m_Start.size() ? m_Start[i] : std::nullopt))
                    return Status::Running;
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
    bool ended = false;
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
        // A failure stops the run even when the step has an "or" label; that label serves
        // time-outs only.
        if (status == InputScriptHost::Status::Failed) {
            Fail(step, reason);
            return;
        }
        // A goto, or a step not done in time with a label to go on at: the label's step comes next,
        // in the next frame.
        const auto jump = [&](int target) {
            m_Step = static_cast<size_t>(target);
            m_StepBegun = false;
            // Places the label's step exactly in the next frame: a jump in frame 100 to a step at
            // frame 5 gives base 96, and 96 + 5 is 101. Commands already queued stay queued.
            m_Base = m_Frame + 1 - steps[m_Step].frame;
        };
        // Must come before both jumps, since a target of -1 would index outside the steps.
        if (step.target < 0 &&
            (step.kind == InputScript::Step::Kind::Goto ||
             (!step.label.empty() && status == InputScriptHost::Status::Running && frames >= step.within))) {
            Fail(step, "there is no label " + step.label);
            return;
        }
        if (status == InputScriptHost::Status::Done && step.kind == InputScript::Step::Kind::Goto) {
            jump(step.target);
            break;
        }
        if (status == InputScriptHost::Status::Running) {
            // A wait is left out because its within is its length, not a limit.
            const bool timed = step.kind == InputScript::Step::Kind::Walk ||
                               step.kind == InputScript::Step::Kind::Tap ||
                               step.kind == InputScript::Step::Kind::WaitUntil ||
                               step.kind == InputScript::Step::Kind::Click;
            if (timed && frames >= step.within && step.target >= 0) {
                jump(step.target);
                break;
            }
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
        // The end: no later step runs, nor any command after this frame's.
        if (step.kind == InputScript::Step::Kind::End) {
            m_Step = steps.size();
            m_StepBegun = false;
            ended = true;
            break;
        }
        // Done: the next stretch's frame 1 is this frame.
        ++m_Step;
        m_StepBegun = false;
        // A step ending in frame 50 gives base 49, so a command at frame 1 of the new stretch is
        // due in frame 50 and still goes out in this call.
        m_Base = m_Frame - 1;
        StartStretch(static_cast<int>(m_Step));
    }
    while (m_DueNext < m_Due.size() && m_Due[m_DueNext].frame <= m_Frame) send(m_Due[m_DueNext++].event);
    if (ended) {
        m_Due.clear();
        m_DueNext = 0;
    }
    m_Running = m_Step < steps.size() || m_DueNext < m_Due.size();
}

}  // namespace engine
