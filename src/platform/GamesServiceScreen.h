// Where the games service's own screens (achievements, leaderboards) live in the title scene:
// an always-active holder that shows and hides its panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

class GamesServiceScreen : public engine::Component {
public:
    enum class Kind : int { Achievements = 0, Leaderboards = 1 };

    Kind m_Kind = Kind::Achievements;
    // Shown while the screen is open; inactive otherwise.
    engine::Ref<engine::GameObject> m_Panel;
    engine::Ref<engine::UIButton> m_BackButton;

    // False when the current scene has no such screen.
    static bool Open(Kind kind);
    static void Close(Kind kind);
    static bool IsOpen(Kind kind);
    static GamesServiceScreen* Find(Kind kind);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<GamesServiceScreen>& f);

private:
    static std::vector<GamesServiceScreen*>& All();
    engine::Ref<engine::GameObject> m_FocusBefore;
};

ENGINE_ENUM_NAMES(GamesServiceScreen::Kind, Achievements, Leaderboards)
