// One on-screen button: the action names it answers and its press and release in this frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class UIButton;
}

// The button reports the press and release of its toolkit button: the first UIButton on its
// object or under it (its own object when it has none). A press while that toolkit button is
// disabled is ignored (an idle or greyed button cannot be pressed); a release is reported for a
// press that was seen, also when the toolkit button went disabled in between.
//
// The flags are set during the toolkit's step and cleared in the late-frame phase, so every
// reader between the two sees an edge once. A button that is hidden (deactivated) forgets its
// flags, so a press cut short by hiding is never reported again and again.
class VirtualButton : public engine::Component {
public:
    // Bound to the toolkit button's press and release.
    void OnButtonPressed();
    void OnButtonReleased();

    // Exact, case-sensitive comparison with the names of m_RespondList; false without names.
    bool DoesRespondTo(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const { return m_IsPressed && DoesRespondTo(name); }
    bool GetButtonUp(std::string_view name) const { return m_IsReleased && DoesRespondTo(name); }

    // The toolkit button it reports; null when it has none.
    engine::UIButton* GetUIButton() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldTable<VirtualButton>& f);

    // Whether some button may have a press or release flag set now: one was pressed or released in
    // this frame or the last (the flags last from the toolkit's step to the late phase), so the
    // answers of every button are false otherwise.
    static bool AnyEdgeNow();

    // Data field: the action names the button answers, in order (authored in the scene).
    std::vector<std::string> m_RespondList;

    // Run-time state.
    bool m_IsPressed = false;
    bool m_IsReleased = false;

private:
    void OnToolkitPress(bool pressed);
    static void NoteEdge();

    bool m_Held = false;
    // The frame count of the last press or release of any button; none yet below 0.
    static inline int s_EdgeFrame = -2;
};
