// The game's side of a scripted run: the summary's fields for "wait until", the player's walks,
// taps in the world, clicks on buttons and marks.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
class GameObject;
}

// Walk: once a level has finished loading and the player can walk as the game's keys could move
// him (his input on, the picture faded in and the intro over, no panel holding the game's input,
// not down, asleep or being moved to solitary or the infirmary), he is sent as a tap sends
// him: to a tile by his travel to the tile's centre, to a person or object by a tap on it (a sitting or busy
// player first gets up). A travel that stops short is asked again after kRetryFrames. A tile walk
// ends once he stands on the tile and has stopped; a walk to a person or object once a travel to it
// has ended (one is always asked, so he ends beside it and facing it) within his reach of a person
// (ProximityDetector::kTouchDistance, in 3D as touch measures it) or kBesideDistance of an object.
// The person or object is chosen when the walk starts and kept (chosen again if it goes).
//
// A walk ahead takes the tile he faces when he can first walk; a walk to a mark the tile he stood on
// at the last mark of that name (on whatever floor he is on now).
//
// Tap: once he can walk (as for a walk) and the tile's centre (or the person or object, chosen as
// for a walk) shows on the main camera's screen, the pointer moves there and the left button goes
// down, and up kTapFrames later.
//
// Click: a button is an active object with an enabled hit area (a UIButton on it enabled), found
// by its object's name, by a path of names "A/B/NAME" (its parents' names upwards, where two
// panels use one name) or by the text of a label on it or under it; it is clicked once the centre of
// its hit area has stood still for a frame and the UI's raycast there finds it (or a child of it)
// on top. With conditions it is clicked again (kSettleFrames after the last click) until they
// hold, and not at all when they hold from the start.
class RunScriptHost : public engine::InputScriptHost {
public:
    static constexpr int kRetryFrames = 30;
    static constexpr float kBesideDistance = 1.6f;
    // A click with "until" looks at its conditions this many frames after each click.
    static constexpr int kSettleFrames = 10;
    // A tap holds the button down this many frames (a short tap, not a hold that walks).
    static constexpr int kTapFrames = 5;

    std::string Check(const engine::InputScript::Step& step) const override;
    std::optional<std::string> Field(const std::string& name) const override;
    Status Poll(const engine::InputScript::Step& step, int frames, const Send& send,
                std::string& reason) override;
    std::string Explain(const engine::InputScript::Step& step) const override;

private:
    Status PollWalk(const engine::InputScript::Step& step, int frames, std::string& reason);
    Status PollClick(const engine::InputScript::Step& step, int frames, const Send& send);
    Status PollTap(const engine::InputScript::Step& step, int frames, const Send& send);
    engine::GameObject* ChooseTarget(const engine::InputScript::Step& step) const;

    // The walk under way: the person or object, or the tile.
    engine::Ref<engine::GameObject> m_Target;
    std::optional<std::pair<int, int>> m_WalkTile;
    // Where he stood at each mark, by its name.
    std::map<std::string, std::pair<int, int>> m_MarkTiles;
    int m_LastRequest = -1;
    int m_Requests = 0;
    // The click under way: the button's centre last frame, and whether the button is down.
    std::optional<engine::Vector2> m_ClickPoint;
    bool m_Pressed = false;
    int m_SettleUntil = 0;
    // The tap under way: the frame its button went down, -1 before.
    int m_TapDown = -1;
};
