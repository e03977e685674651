// Frame animation of a UI sprite from its atlas: named frame sets, reverse play, real-time steps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"

// The "normal" set is every atlas sprite whose name starts with the prefix, sorted by name. A
// custom set lists frame numbers of "normal" ("2, 0, 1"); numbers out of range and other parts are
// skipped. Time is real time, so the animation runs on while the game is paused; at most one
// frame step happens a frame, the rest of the time carries over.
class BetterUISpriteAnimation : public engine::Component {
public:
    struct CustomAnimationSet {
        std::string name;
        std::string frames;
        static void DescribeFields(engine::FieldTable<CustomAnimationSet>& f);
    };

    // False when no set has the name; otherwise that set plays forwards (or backwards) from the
    // current frame index. Backwards, an index past the end of a shorter set starts at its last
    // frame.
    bool Play(const std::string& name);
    bool ReversePlay(const std::string& name);
    void Stop() { m_Active = false; }
    void Resume() { m_Active = true; }
    // The default set from its first frame, playing.
    void Reset();
    // 0 for a set name no set has.
    int GetFrameCount(const std::string& name) const;
    void RebuildSpriteList();

    int framesPerSecond() const { return m_FrameRate; }
    void framesPerSecond(int fps) { m_FrameRate = fps; }
    const std::string& namePrefix() const { return m_Prefix; }
    // A different prefix rebuilds the sets.
    void namePrefix(const std::string& prefix);
    bool loop() const { return m_Loop; }
    void loop(bool on) { m_Loop = on; }
    bool isPlaying() const { return m_Active; }
    const std::string& currentAnimation() const { return m_currentSet; }
    int frameIndex() const { return m_Index; }
    // The names of a set's frames (empty for an unknown set).
    const std::vector<std::string>& Frames(const std::string& name) const;

    static void DescribeFields(engine::FieldTable<BetterUISpriteAnimation>& f);
    void Start() override;
    void Update() override;

    int m_FrameRate = 30;
    std::string m_Prefix;
    bool m_StartActive = false;
    bool m_Loop = true;
    bool m_Reverse = false;
    bool m_SnapToPixel = false;
    std::string m_DefaultAnimation = "normal";
    std::vector<CustomAnimationSet> m_CustomAnimationSets;
    engine::Ref<engine::UISprite> m_Sprite;
    float m_Delta = 0.0f;
    int m_Index = 0;
    bool m_Active = true;
    std::string m_currentSet = "normal";
    std::map<std::string, std::vector<std::string>> m_AnimationSet;

private:
    void ShowFrame();
    const std::vector<std::string>* Current() const;
};
