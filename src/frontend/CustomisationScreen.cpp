// The customisation screen: set-up on each enabling, the two stages, focus, names, looks and the
// way out to the game.
#include "frontend/CustomisationScreen.h"

#include <cstdio>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "engine/ui/UICamera.h"
#include "engine/xml/XmlConvert.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "frontend/GameCustomisation.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/LoadingScreen.h"
#include "frontend/TitleScreen.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FirstSelection.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "world/MapsConfiguration.h"

// Lets the player set up the characters of a new game in two stages: first the player alone, then
// guards and inmates together. OnEnable clears the shared record, draws the name lists and builds
// the first stage. Each stage change destroys the entries and creates new ones, while names and
// looks live on in GameCustomisationData under the character ids. The grid's focus index is also
// the index into m_Characters, and it picks the entry that the name field and look buttons act on.
// Accept leads to the second stage and then, possibly after the tutorial question, to
// GameCustomisation, which enters the game.
ENGINE_REGISTER_COMPONENT(CustomisationScreen)

namespace {
using Type = CustomCharacter::CharacterType;

// Pads to two digits: 3 gives "Guard03" and 12 gives "Guard12".
std::string GuardID(int g) {
    return std::string("Guard") + (g < 10 ? "0" : "") + std::to_string(g);
}

// Inmate ids skip the player's Prisoner04.
std::string InmateID(int k) {
    // Up to 3 the number is used as it is; from 4 on it moves up by one, so 4 gives "Prisoner05"
    // and 9 gives "Prisoner10".
    if (k <= 3) return "Prisoner0" + std::to_string(k);
    return std::string("Prisoner") + (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void CustomisationScreen::DescribeFields(engine::FieldTable<CustomisationScreen>& f) {
    ENGINE_FIELD(f, m_PlayerCharacterPrefab);
    ENGINE_FIELD(f, m_InmateCharacterPrefab);
    ENGINE_FIELD(f, m_GuardCharacterPrefab);
    ENGINE_FIELD(f, m_CharacterGrid);
    ENGINE_FIELD(f, m_NameInput);
    ENGINE_FIELD(f, m_BodySprite);
    ENGINE_FIELD(f, m_HatSprite);
    ENGINE_FIELD(f, m_PrisonerNumber);
    ENGINE_FIELD(f, m_EditNameIcon);
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_AcceptLabel);
    ENGINE_FIELD(f, m_PlayTutorialPopUp);
    ENGINE_FIELD(f, m_CharacterInfoPanel);
    ENGINE_FIELD(f, m_RightTabButton);
    ENGINE_FIELD(f, m_LeftTabButton);
    ENGINE_FIELD(f, m_AcceptButton);
    ENGINE_FIELD(f, m_BackButton);
    ENGINE_FIELD(f, m_CycleLeftButton);
    ENGINE_FIELD(f, m_CycleRightButton);
}

std::vector<std::string> CustomisationScreen::SplitNames(const std::string& text) {
    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a comma followed by a blank separates names, so "Al, Bo,Cy" gives "Al" and "Bo,Cy".
        // A bar already in the text separates as well, since the second pass splits at bars.
        if (text[i] == ',' && i + 1 < text.size() && text[i + 1] == ' ') {
            joined += '|';
            ++i;
        } else {
            joined += text[i];
        }
    }
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t bar = joined.find('|'); bar != std::string::npos; bar = joined.find('|', start)) {
        names.push_back(joined.substr(start, bar - start));
        start = bar + 1;
    }
    // The rest after the last bar is added even when it is empty, so an empty text gives one empty
    // name and the result has at least one element.
    names.push_back(joined.substr(start));
    return names;
}

std::string CustomisationScreen::CleanTypedName(const std::string& text) {
    std::string out;
    int characters = 0;
    size_t i = 0;
    // The limit counts decoded characters, not bytes, and dropped characters do not use it up.
    // DecodeUtf8 moves i past the character it reads, which is why the loop has no step of its
    // own.
    while (i < text.size() && characters < kMaxNameLength) {
        const size_t from = i;
        const long cp = engine::DecodeUtf8(text, i);
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
        if (control || cp == '{' || cp == '}') continue;
        // Copies the character's original bytes, so a multi-byte character is kept whole or not at
        // all.
        out.append(text, from, i - from);
        ++characters;
    }
    return out;
}

// ---------------------------------------------------------------- lifecycle

void CustomisationScreen::Awake() {
    if (m_CharacterGrid) m_CharacterGridHelper = m_CharacterGrid->GetComponent<GridItemHelper>();
    // This callback is how the name field, body picture and number follow the grid: whatever moves
    // the focus, the screen is refreshed in HandleCharacterChange.
    if (m_CharacterGridHelper)
        m_CharacterGridHelper->m_OnFocusChanged.Add([this](int index) { HandleCharacterChange(index); },
                                                    this);
    if (m_NameInput) {
        m_NameInput->SetCharacterLimit(kMaxNameLength);
        m_NameInput->Changed().Add([this] { OnNameInputChange(); }, this);
        m_NameInput->Submitted().Add([this] { OnNameInputSubmit(); }, this);
        // Leaving the field keeps what was typed, as Return does (a click on Next must not lose it).
        m_NameInput->Deselected().Add(
            [this] {
                CustomCharacter* c = GetCharacterInFocus();
                // OnNameInputSubmit leaves the field and the entry with the same text, so after
                // Return this comparison stops a second submit.
                if (c && m_NameInput->GetValue() != c->Name()) OnNameInputSubmit();
            },
            this);
    }
}

void CustomisationScreen::Start() {
    // After every Awake of the scene, so the pop-up's own wiring is replaced.
    BindButtons();
}

void CustomisationScreen::BindButtons() {
    // A button that is not set is skipped, so the screen works with a scene that lacks some of
    // them.
    auto bind = [this](engine::UIButton* button, void (CustomisationScreen::*handler)()) {
        if (button) button->SetOnClick([this, handler] { (this->*handler)(); }, this);
    };
    bind(m_AcceptButton.Get(), &CustomisationScreen::OnAcceptPressed);
    bind(m_BackButton.Get(), &CustomisationScreen::OnBackPressed);
    bind(m_CycleLeftButton.Get(), &CustomisationScreen::OnCycleBodyLeftPressed);
    bind(m_CycleRightButton.Get(), &CustomisationScreen::OnCycleBodyRightPressed);
    if (m_LeftTabButton)
        bind(m_LeftTabButton->GetComponent<engine::UIButton>(), &CustomisationScreen::OnTabLeftButtonPressed);
    if (m_RightTabButton)
        bind(m_RightTabButton->GetComponent<engine::UIButton>(),
             &CustomisationScreen::OnTabRightButtonPressed);
    if (MessageBox* box = m_PlayTutorialPopUp ? m_PlayTutorialPopUp->GetComponent<MessageBox>() : nullptr) {
        if (box->m_yes_button)
            bind(box->m_yes_button->GetComponent<engine::UIButton>(),
                 &CustomisationScreen::OnPlayTutorialResponse_Yes);
        if (box->m_no_button)
            bind(box->m_no_button->GetComponent<engine::UIButton>(),
                 &CustomisationScreen::OnPlayTuroialResponce_No);
    }
}

void CustomisationScreen::OnEnable() {
    if (GameCustomisation* flow = GameCustomisation::Find()) {
        flow->SetEnabled(true);
        // The flow applies the map's block when it starts, after this set-up; the lists below
        // must already see it.
        flow->SetIsCustomisable();
    }
    // Must come before the stage is built: CreateCharacter draws a name and look just for ids
    // without a record, so people left from an earlier visit would be taken over.
    GameCustomisationData::Clear(true);
    // Has to precede the stage as well, because the player's entry takes m_DefaultPlayerName and
    // the other entries draw from these lists.
    BuildNameLists();
    SetCustomisationStage(CustomisationStage::Player);
    if (auto* first = GetGameObject()->GetComponentInChildren<FirstSelection>())
        engine::UICamera::SetSelectedObject(first->GetGameObject());
    if (ControllerMapping* mapping = ControllerMapping::instance())
        m_ControllerFocusKey = mapping->onControllerFocusChanged.Add(
            [this](bool focused) { onControllerFocusedChanged(focused); }, this);
}

void CustomisationScreen::OnDisable() {
    // A question left open must not greet the next new game.
    SetShown(m_PlayTutorialPopUp.Get(), false);
    if (GameCustomisation* flow = GameCustomisation::Find()) flow->SetEnabled(false);
    if (ControllerMapping* mapping = ControllerMapping::instance(); mapping && m_ControllerFocusKey)
        mapping->onControllerFocusChanged.Remove(m_ControllerFocusKey);
    m_ControllerFocusKey = 0;
}

void CustomisationScreen::Update() {
    // The tab keys are letters too: while a name is typed they stay in the name.
    if (m_NameInput && m_NameInput->uiElementSelected) return;
    if (PlatformInput::GetButtonDown("UITabLeft"))
        OnTabLeftButtonPressed();
    else if (PlatformInput::GetButtonDown("UITabRight"))
        OnTabRightButtonPressed();
}

// ---------------------------------------------------------------- names and draws

void CustomisationScreen::BuildNameLists() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    m_inmates_names = SplitNames(Localization::Get(kInmateNamesKey));
    // The map's GuardNames is itself a text key, looked up below like the default one.
    const std::string guards = map && !map->GuardNames.empty() ? map->GuardNames : kGuardNamesKey;
    m_guards_names = SplitNames(Localization::Get(guards));
    m_UseDefaultPlayerName = true;
    // Drawing takes the name out of the inmate list, so that list entry cannot be handed to an
    // inmate too. This holds even when the map's assigned name replaces it just below.
    m_DefaultPlayerName = DrawName(m_inmates_names);
    if (map && !map->IsCustomisable && !map->AssignedCharacterName.empty())
        m_DefaultPlayerName = map->AssignedCharacterName;
    SetShown(m_CharacterInfoPanel.Get(), map && map->IsCustomisable);
}

std::string CustomisationScreen::DrawName(std::vector<std::string>& names) {
    // A used-up list gives this fixed text instead of failing, so a map may have more people than
    // there are names.
    if (names.empty()) return kNoNames;
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound.
    const int at = engine::Random::Range(0, static_cast<int>(names.size()));
    std::string name = std::move(names[static_cast<size_t>(at)]);
    names.erase(names.begin() + at);
    return name;
}

// Draws without putting back: once the list is filled, each number from 1 to kNumLooks comes up
// once before it is filled again. OnEnable does not reset the list, so a new visit goes on with
// the numbers that are left.
int CustomisationScreen::DrawLookNumber() {
    if (m_animations_list.empty()) {
        for (int look = 1; look <= kNumLooks; ++look) m_animations_list.push_back(look);
    }
    const int at = engine::Random::Range(0, static_cast<int>(m_animations_list.size()));
    const int look = m_animations_list[static_cast<size_t>(at)];
    m_animations_list.erase(m_animations_list.begin() + at);
    return look;
}

// ---------------------------------------------------------------- stages and entries

CustomCharacter* CustomisationScreen::CreateCharacter(engine::Template* prefab, const char* templateName,
                                                      const std::string& id, const std::string& name) {
    if (!prefab || !m_CharacterGrid) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) return nullptr;
    auto* character = go->GetComponent<CustomCharacter>();
    if (!character) {
        engine::Log::Error(std::string("[CustomisationScreen::CreateCharacter] the ") + templateName +
                               " entry template \"" + prefab->GetResourcePath() + "\" has no CustomCharacter",
                           GetName());
        // The instance is already in the scene at this point, so it is removed before giving up.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    engine::Transform* t = go->GetTransform();
    t->SetParent(m_CharacterGrid->GetTransform(), false);
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(0.0f);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // An existing record wins, which is what keeps edited names and looks when a stage is built
    // again. The name passed in is then ignored, although the caller has already drawn it from its
    // list.
    if (!GameCustomisationData::IsCharacterDataCreated(id)) {
        auto data = std::make_shared<CharacterData>();
        data->characterID = id;
        data->name = name;
        // The record counts looks from 1, as DrawLookNumber does, so no conversion is needed here.
        data->animation_index = DrawLookNumber();
        GameCustomisationData::AddItem(std::move(data));
    }
    // Happens once per enabling. With the flag cleared, coming back from the second stage leaves a
    // name typed by the player in place.
    if (character->m_Type == Type::Player && m_UseDefaultPlayerName) {
        GameCustomisationData::SetName(id, m_DefaultPlayerName);
        m_UseDefaultPlayerName = false;
    }
    // Needs the record from above, since the entry reads its name and look from there.
    character->Initialise(id);
    m_Characters.emplace_back(character);
    return character;
}

void CustomisationScreen::SetCustomisationStage(CustomisationStage stage) {
    m_CurrentStage = stage;
    for (const engine::Ref<CustomCharacter>& c : m_Characters) {
        // The old entries go at once, so they are not in the grid beside the new ones when it
        // scrolls to an item below.
        if (c) engine::DestroyImmediate(c->GetGameObject());
    }
    m_Characters.clear();
    const MapData* map = MapsConfiguration::CurrentMapData();
    const int guards = map ? map->NumGuards : 0;
    // NumInmates counts the player too, hence the minus one. With 10 the loop below runs from 1 to
    // 9 and ends at "Prisoner10"; with 0 the count is -1 and no inmate is made.
    const int inmates = map ? map->NumInmates - 1 : 0;
    int focus = 0;
    // The counts are passed along so that a map without guards, or without other inmates, does not
    // need that template.
    if (!HasTemplates(stage, guards > 0, inmates > 0)) {
        // The stage shows no one rather than half its people.
    } else if (stage == CustomisationStage::Others) {
        // Guards come before inmates, and the focus index worked out below depends on that order.
        for (int g = 1; g <= guards; ++g)
            CreateCharacter(m_GuardCharacterPrefab, "guard", GuardID(g), DrawName(m_guards_names));
        for (int k = 1; k <= inmates; ++k)
            CreateCharacter(m_InmateCharacterPrefab, "inmate", InmateID(k), DrawName(m_inmates_names));
    } else {
        CreateCharacter(m_PlayerCharacterPrefab, "player", kPlayerID, m_DefaultPlayerName);
    }
    const bool others = stage == CustomisationStage::Others;
    if (m_TitleLabel) m_TitleLabel->SetText(Localization::Get(others ? kTitleOthersKey : kTitlePlayerKey));
    if (m_AcceptLabel)
        m_AcceptLabel->SetText(Localization::Get(others ? kAcceptOthersKey : kAcceptPlayerKey));
    ShowTabButtons(others && TabButtonsAllowed());
    // Guards take the indexes from 0 to guards - 1, so with 5 guards index 5 is the first inmate.
    if (others) focus = std::max(guards, 0);
    // Comes last because a focus change calls HandleCharacterChange, which looks the entry up in
    // m_Characters.
    if (m_CharacterGridHelper) m_CharacterGridHelper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, focus);
}

bool CustomisationScreen::HasTemplates(CustomisationStage stage, bool guards, bool inmates) const {
    // The checks are collected first and then reported in one loop, so two missing templates are
    // both logged in a single attempt.
    const std::pair<const char*, bool> missing[] = {
        {"m_PlayerCharacterPrefab", stage == CustomisationStage::Player && !m_PlayerCharacterPrefab},
        {"m_GuardCharacterPrefab", stage == CustomisationStage::Others && guards && !m_GuardCharacterPrefab},
        {"m_InmateCharacterPrefab",
         stage == CustomisationStage::Others && inmates && !m_InmateCharacterPrefab}};
    bool ok = true;
    for (const auto& [field, isMissing] : missing) {
        if (!isMissing) continue;
        engine::Log::Error(std::string("[CustomisationScreen::SetCustomisationStage] the entry template ") +
                               field + " is not set; the stage shows no one",
                           GetName());
        ok = false;
    }
    return ok;
}

bool CustomisationScreen::TabButtonsAllowed() const {
    const ControllerMapping* mapping = ControllerMapping::instance();
    // The buttons are held back just while a controller has the focus on a device other than Fire
    // TV. Without a ControllerMapping they are allowed.
    return !(mapping && mapping->isControllerFocused() && !mapping->isRunningFireTV());
}

void CustomisationScreen::ShowTabButtons(bool show) {
    SetShown(m_LeftTabButton.Get(), show);
    SetShown(m_RightTabButton.Get(), show);
}

void CustomisationScreen::onControllerFocusedChanged(bool focused) {
    // The player stage has a single entry and nothing to tab to, so the buttons stay hidden there
    // whatever the focus.
    ShowTabButtons(!focused && m_CurrentStage == CustomisationStage::Others);
}

// ---------------------------------------------------------------- focus, looks and names

CustomCharacter* CustomisationScreen::GetCharacterInFocus() const {
    if (!m_CharacterGridHelper) return nullptr;
    const int index = m_CharacterGridHelper->FocusedGridItemIndex();
    // The grid can report an index with no entry behind it, for example while a stage has no one.
    // Callers get null and must check for it.
    if (index < 0 || index >= static_cast<int>(m_Characters.size())) return nullptr;
    return m_Characters[static_cast<size_t>(index)].Get();
}

void CustomisationScreen::HandleCharacterChange(int /*itemIndex*/) {
    // A name typed but not submitted leaves the label of the entry it was typed for.
    for (const engine::Ref<CustomCharacter>& entry : m_Characters) {
        if (entry) entry->SetNameLabel(entry->Name());
    }
    CustomCharacter* c = GetCharacterInFocus();
    if (!c) return;
    const bool guard = c->m_Type == Type::Guard;
    if (m_NameInput) m_NameInput->SetValue(c->Name());
    if (m_BodySprite) {
        const std::string* sprite = c->BodySprite();
        m_BodySprite->SetSpriteName(sprite ? *sprite : std::string());
    }
    if (m_HatSprite) m_HatSprite->SetEnabled(guard);
    if (m_PrisonerNumber) {
        char number[16];
        // Pads with zeros to six digits, so 4999 reads "004999". Sixteen bytes also hold the
        // longest int with its sign and end mark.
        std::snprintf(number, sizeof number, "%06d", c->PrisonerNumer());
        m_PrisonerNumber->SetText(guard ? Localization::Get(kGuardTitleKey) : std::string(number));
    }
}

void CustomisationScreen::OnCycleBodyLeftPressed() {
    CustomCharacter* c = GetCharacterInFocus();
    if (!c) return;
    // The entry updates its own portrait and the record; the screen's separate body picture has to
    // be refreshed here. A look without a portrait gives it an empty sprite name.
    c->CyclePreviousAnimation();
    const std::string* sprite = c->BodySprite();
    if (m_BodySprite) m_BodySprite->SetSpriteName(sprite ? *sprite : std::string());
}

void CustomisationScreen::OnCycleBodyRightPressed() {
    CustomCharacter* c = GetCharacterInFocus();
    if (!c) return;
    c->CycleNextAnimation();
    const std::string* sprite = c->BodySprite();
    if (m_BodySprite) m_BodySprite->SetSpriteName(sprite ? *sprite : std::string());
}

void CustomisationScreen::OnNameInputChange() {
    CustomCharacter* c = GetCharacterInFocus();
    if (!c || !m_NameInput) return;
    const std::string clean = CleanTypedName(m_NameInput->GetValue());
    // "A{b}" becomes "Ab" and is put back in the field. The change this raises finds the text
    // already clean, so it ends there after setting the label, and this outer call has nothing
    // left to do.
    if (clean != m_NameInput->GetValue()) {
        // Raises the change again with the clean text.
        m_NameInput->SetValue(clean);
        return;
    }
    // Previews the text on the label; the entry's name and the record change on submit.
    c->SetNameLabel(clean);
}

void CustomisationScreen::OnNameInputSubmit() {
    CustomCharacter* c = GetCharacterInFocus();
    if (!c || !m_NameInput) return;
    // Trimming comes after cleaning, so blanks next to a dropped character go as well: "{ Bo }"
    // gives "Bo". A text of blanks alone ends up empty and brings the stored name back.
    const std::string typed(engine::XmlConvert::Trim(CleanTypedName(m_NameInput->GetValue())));
    if (typed.empty()) {
        m_NameInput->SetValue(c->Name());
        c->SetNameLabel(c->Name());
    } else {
        c->Name(typed);
        // Shows the trimmed form and makes the field equal to the stored name, which the handler
        // for leaving the field compares.
        m_NameInput->SetValue(typed);
    }
    if (m_EditNameIcon) m_EditNameIcon->SetEnabled(true);
}

void CustomisationScreen::OnTabLeftButtonPressed() {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    // Moves the focus alone; the fields catch up through the grid's focus callback.
    if (m_CharacterGridHelper)
        m_CharacterGridHelper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo,
                                            m_CharacterGridHelper->FocusedGridItemIndex() - 1);
}

void CustomisationScreen::OnTabRightButtonPressed() {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    if (m_CharacterGridHelper)
        m_CharacterGridHelper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo,
                                            m_CharacterGridHelper->FocusedGridItemIndex() + 1);
}

// ---------------------------------------------------------------- accept, back, the tutorial question

bool CustomisationScreen::IsPopUpShown() const {
    return m_PlayTutorialPopUp && m_PlayTutorialPopUp->ActiveSelf();
}

void CustomisationScreen::OnAcceptPressed() {
    if (m_CurrentStage == CustomisationStage::Player) {
        SetCustomisationStage(CustomisationStage::Others);
        return;
    }
    const MapData* map = GameCustomisationData::GetSelectedMapData();
    // The question needs a pop-up to ask it and a map with a tutorial; a negative TutorialMapID
    // means there is none.
    if (m_PlayTutorialPopUp && map && map->TutorialMapID >= 0) {
        const std::string key =
            LoadingScreen::kPlayedTutorialKey + std::to_string(GameCustomisationData::GetMapIndex());
        const ExtendedSave* profile = ExtendedSave::Instance();
        // A count of 0, or no profile at all, means the tutorial was not played on this map index,
        // so the game is entered with it and no question. Any other value leads to the question.
        if ((profile ? profile->GetInt(key, 0) : 0) == 0) {
            EnterLoadGame(true);
            return;
        }
        // Pressing accept again while the question is open neither answers it nor sets it up anew.
        if (IsPopUpShown()) return;
        m_PlayTutorialPopUp->SetActive(true);
        if (MessageBox* box = m_PlayTutorialPopUp->GetComponent<MessageBox>()) box->SetupButtons();
        return;
    }
    EnterLoadGame(true);
}

void CustomisationScreen::OnBackPressed() {
    // Unlike OnCancelPressed, this closes an open question and still goes one step back.
    if (IsPopUpShown()) m_PlayTutorialPopUp->SetActive(false);
    if (m_CurrentStage == CustomisationStage::Others) {
        SetCustomisationStage(CustomisationStage::Player);
        return;
    }
    // A title screen in the scene takes the screen down itself; the flow's own way back is used
    // just when there is none.
    if (TitleScreen* title = engine::FindObjectOfType<TitleScreen>()) {
        title->DismissCustomisationScreen();
    } else if (GameCustomisation* flow = GameCustomisation::Find()) {
        flow->Back();
    }
}

void CustomisationScreen::OnCancelPressed() {
    if (IsPopUpShown()) {
        m_PlayTutorialPopUp->SetActive(false);
        // Closing the question gives the selection back to the accept button, so that keys and
        // controllers have something to act on.
        if (m_AcceptButton) engine::UICamera::SetSelectedObject(m_AcceptButton->GetGameObject());
        return;
    }
    OnBackPressed();
}

void CustomisationScreen::OnPlayTutorialResponse_Yes() {
    EnterLoadGame(true);
}

void CustomisationScreen::OnPlayTuroialResponce_No() {
    // Declining the tutorial still enters the game, just without it.
    EnterLoadGame(false);
}

void CustomisationScreen::EnterLoadGame(bool playTutorial) {
    // Set before the flow is called, so that the answer is in place for whatever it starts.
    GameCustomisationData::bPlayTutorial = playTutorial;
    if (GameCustomisation* flow = GameCustomisation::Find()) flow->EnterLoadGame();
}
