// Plays an input script frame by frame: its stretches' device events, its steps and their time-outs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SourceError.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

namespace engine {

// What the game does for the steps that need it (walk, tap, click, mark) and the fields "wait until"
// reads. The engine plays wait, wait until and end itself.
class InputScriptHost {
public:
    enum class Status { Running, Done, Failed };
    using Send = std::function<void(const InputEvent&)>;

    virtual ~InputScriptHost() = default;
    // Before the run: "" when the step can be played, else why not (an unknown field, say).
    virtual std::string Check(const InputScript::Step& step) const = 0;
    // The field's value now; nullopt while the summary does not show it.
    virtual std::optional<std::string> Field(const std::string& name) const = 0;
    // Walk, Tap, Click and Mark: called once in the step's first frame, then once a frame until it is
    // no longer Running (frames: since the first). send applies device events at once. On Failed
    // reason says why.
    virtual Status Poll(const InputScript::Step& step, int frames, const Send& send, std::string& reason) = 0;
    // For a time-out's message: what the step was waiting on, as it stands ("he stands on 20 10").
    virtual std::string Explain(const InputScript::Step& step) const = 0;
};

class InputScriptPlayer {
public:
    // Replaces the script; its frame 1 is the next Frame.
    void Play(InputScript script);
    void Stop();
    // Runs one frame: the current step (and those ending in this frame), then the commands due.
    // An end step stops the script there.
    // A failed step stops the script and asks the application to quit.
    void Frame(const InputScriptHost::Send& send);

    // Null: walk, click and mark fail, and "wait until" sees no fields.
    void SetHost(InputScriptHost* host) { m_Host = host; }
    InputScriptHost* GetHost() const { return m_Host; }

    // Until every command has run and every step has ended.
    bool IsRunning() const { return m_Running; }
    // Why the script stopped early: a step's line and message; nullopt while none failed.
    const std::optional<SourceError>& GetFailure() const { return m_Failure; }
    // The step under way (null between steps or when none is left).
    const InputScript::Step* GetCurrentStep() const;

private:
    struct Due {
        long long frame;
        size_t order;
        InputEvent event;
    };
    void StartStretch(int stretch);
    void Fail(const InputScript::Step& step, std::string message);
    // The step's outcome this frame.
    InputScriptHost::Status PollStep(const InputScript::Step& step, int frames,
                                     const InputScriptHost::Send& send, std::string& reason);

    InputScript m_Script;
    InputScriptHost* m_Host = nullptr;
    std::vector<Due> m_Due;
    size_t m_DueNext = 0;
    // The index of each stretch's first command (one more entry: the end).
    std::vector<size_t> m_StretchBegin;
    // Times each label was passed.
    std::vector<int> m_Passes;
    // The wait's fields when it began, for its "start+N" conditions.
    std::vector<std::optional<std::string>> m_Start;
    size_t m_Order = 0;
    long long m_Frame = 0;
    // The frame before the current stretch's frame 1.
    long long m_Base = 0;
    size_t m_Step = 0;
    bool m_StepBegun = false;
    long long m_StepStart = 0;
    bool m_Running = false;
    std::optional<SourceError> m_Failure;
};

}  // namespace engine
