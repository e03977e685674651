// The new game's customisation screen: the player alone, then the prison's guards and inmates, each
// renamed and re-dressed into the hand-over record before the game starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frontend/CustomCharacter.h"
#include "input_ui/GridItemHelper.h"

// Each enabling empties the record's cast (keeping the map), draws names from the text tables and
// opens stage Player; stage changes rebuild every entry from the record, so edits survive them.
// Missing widgets are skipped; a stage whose entry template is missing is logged and shows no one.
// Typed names lose "{", "}" and control characters as they are typed (the save's typed-text
// format cannot hold braces) and are cut to kMaxNameLength characters; a submit trims blanks.
// While the name field takes typing the tab actions are ignored (their keys are letters), and a
// focus change puts every entry's label back to its stored name.
class CustomisationScreen : public engine::Component {
public:
    enum class CustomisationStage : int32_t { Player = 0, Others = 1, First = 0, Final = 1 };

    static constexpr const char* kPlayerID = "Prisoner04";
    static constexpr const char* kInmateNamesKey = "Names.Inmates";
    static constexpr const char* kGuardNamesKey = "Names.Guards";
    static constexpr const char* kNoNames = "NOT ENOUGH NAMES SET IN THE EDITOR.";
    static constexpr const char* kTitlePlayerKey = "Text.UI.CustomisePlayer";
    static constexpr const char* kTitleOthersKey = "Text.UI.CustomisePrison";
    static constexpr const char* kAcceptPlayerKey = "Text.ui.nextOLD ";
    static constexpr const char* kAcceptOthersKey = "Text.ui.play";
    static constexpr const char* kGuardTitleKey = "Text.UI.Guard";
    // The most characters the name label under an entry shows in full.
    static constexpr int kMaxNameLength = 14;
    static constexpr int kNumLooks = 9;

    // Scene data.
    engine::Template* m_PlayerCharacterPrefab = nullptr;
    engine::Template* m_InmateCharacterPrefab = nullptr;
    engine::Template* m_GuardCharacterPrefab = nullptr;
    engine::Ref<engine::UIGrid> m_CharacterGrid;
    engine::Ref<engine::UIInput> m_NameInput;
    engine::Ref<engine::UISprite> m_BodySprite;
    engine::Ref<engine::UISprite> m_HatSprite;
    engine::Ref<engine::UILabel> m_PrisonerNumber;
    engine::Ref<engine::UISprite> m_EditNameIcon;
    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<engine::UILabel> m_AcceptLabel;
    engine::Ref<engine::GameObject> m_PlayTutorialPopUp;
    engine::Ref<engine::GameObject> m_CharacterInfoPanel;
    engine::Ref<engine::GameObject> m_RightTabButton;
    engine::Ref<engine::GameObject> m_LeftTabButton;
    // The buttons whose clicks the screen binds to its handlers.
    engine::Ref<engine::UIButton> m_AcceptButton;
    engine::Ref<engine::UIButton> m_BackButton;
    engine::Ref<engine::UIButton> m_CycleLeftButton;
    engine::Ref<engine::UIButton> m_CycleRightButton;

    // State.
    std::vector<engine::Ref<CustomCharacter>> m_Characters;
    engine::Ref<GridItemHelper> m_CharacterGridHelper;
    std::vector<std::string> m_inmates_names;
    std::vector<std::string> m_guards_names;
    std::string m_DefaultPlayerName;
    bool m_UseDefaultPlayerName = true;
    // Look numbers not yet handed out; kept across enablings.
    std::vector<int> m_animations_list;
    CustomisationStage m_CurrentStage = CustomisationStage::Player;

    void SetCustomisationStage(CustomisationStage stage);
    void HandleCharacterChange(int itemIndex);
    // The focused entry; null without one.
    CustomCharacter* GetCharacterInFocus() const;
    void OnAcceptPressed();
    void OnBackPressed();
    // Escape or a controller's back: closes the tutorial question when it is open, else goes
    // back as the Back button does (the others' stage to the player's, the player's to the list).
    void OnCancelPressed();
    void OnCycleBodyLeftPressed();
    void OnCycleBodyRightPressed();
    void OnNameInputChange();
    void OnNameInputSubmit();
    void OnTabLeftButtonPressed();
    void OnTabRightButtonPressed();
    void OnPlayTutorialResponse_Yes();
    void OnPlayTuroialResponce_No();
    void EnterLoadGame(bool playTutorial);
    void onControllerFocusedChanged(bool focused);

    // ", " and "|" separate names; a comma alone stays inside a name; empty pieces are names.
    static std::vector<std::string> SplitNames(const std::string& text);
    // The typed text without braces and control characters, cut to kMaxNameLength characters.
    static std::string CleanTypedName(const std::string& text);

    static void DescribeFields(engine::FieldTable<CustomisationScreen>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildNameLists();
    CustomCharacter* CreateCharacter(engine::Template* prefab, const char* templateName,
                                     const std::string& id, const std::string& name);
    std::string DrawName(std::vector<std::string>& names);
    int DrawLookNumber();
    // Logs each template the stage needs and lacks; false when one is missing.
    bool HasTemplates(CustomisationStage stage, bool guards, bool inmates) const;
    bool TabButtonsAllowed() const;
    void ShowTabButtons(bool show);
    bool IsPopUpShown() const;
    void BindButtons();

    engine::EventKey m_ControllerFocusKey = 0;
};
ENGINE_ENUM_NAMES(CustomisationScreen::CustomisationStage, Player, Others)
