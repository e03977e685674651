// The prison list: building the row, the focused prison's controls, New game and Continue.
#include "frontend/PrisonSelectScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UICamera.h"
#include "engine/video/VideoClip.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisation.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/TitleScreen.h"
#include "input_ui/PlatformInput.h"
#include "platform/ChartboostMan.h"
#include "platform/SocialAccountManager.h"
#include "world/MapsConfiguration.h"
#include "world/TransitionEffect.h"

// Turns the map list into a row of cards and keeps the title, padlock, New game and Continue in
// step with the focused card. Build makes the cards and handlers once; OnEnable then refreshes the
// unlock states before the controls that read them. A focus change reaches HandlePrisonChange,
// which refreshes the controls and the previews. The focused card position is translated to a map
// index, and that index leads to the map record. Entering a game writes the choice into the static
// GameCustomisationData before the customisation screen or the "Loading" scene takes over.
ENGINE_REGISTER_COMPONENT(PrisonSelectScreen)

namespace {
bool InControllerMode() {
    return engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller;
}
}  // namespace

// Points into the configuration's own list, not at a copy. With 5 maps, indices 0 to 4 give a
// record; kInvalidIndex (-1) gives null, so callers can pass on the result of
// GetFocusedPrisonMapIndex unchecked and test only the pointer.
MapData* PrisonSelectScreen::MapAt(int mapIndex) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps || mapIndex < 0 || mapIndex >= static_cast<int>(maps->MapsInfo.size())) return nullptr;
    return &maps->MapsInfo[static_cast<size_t>(mapIndex)];
}

// Only the scene data is bound here. The cards, the background's full alpha and the preview
// controller are left out because Build fills them in.
void PrisonSelectScreen::DescribeFields(engine::FieldTable<PrisonSelectScreen>& f) {
    ENGINE_FIELD(f, m_TitleScreen);
    ENGINE_FIELD(f, m_PrisonGridItemPrefab);
    ENGINE_FIELD(f, m_PrisonsGrid);
    ENGINE_FIELD(f, m_PrisonsGridItemHelper);
    ENGINE_FIELD(f, m_PrisonTitleLabel);
    ENGINE_FIELD(f, m_PadLockSprite);
    ENGINE_FIELD(f, m_NewGameButton);
    ENGINE_FIELD(f, m_ContinueButton);
    ENGINE_FIELD(f, m_BackButton);
    ENGINE_FIELD(f, m_AchievementsButton);
    ENGINE_FIELD(f, m_LeaderBoardButton);
    ENGINE_FIELD(f, m_TutorialButton);
    ENGINE_FIELD(f, m_PrisonBackground);
    ENGINE_FIELD(f, m_ComingSoonLabel);
}

void PrisonSelectScreen::Awake() {
    Build();
}

// Called from both Awake and OnEnable, so the flag guards against a second set of cards and
// handlers. It is set before the work starts, so a nested call returns at once. New game gets its
// click handler in PopulateStaticControls instead.
void PrisonSelectScreen::Build() {
    if (m_Built) return;
    m_Built = true;
    // Subscribed before the cards and the preview controller exist. HandlePrisonChange copes with
    // an early call: without a card the controls stay as they are, and a null controller is
    // skipped.
    if (m_PrisonsGridItemHelper)
        m_PrisonsGridItemHelper->m_OnFocusChanged.Add([this](int index) { HandlePrisonChange(index); }, this);
    // The scene's alpha has to be read before the first Update, which overwrites it with a faded
    // value.
    if (m_PrisonBackground) m_PrisonBackgroundMaxAlpha = m_PrisonBackground->GetAlpha();
    if (m_ContinueButton) m_ContinueButton->SetOnClick([this] { OnContinueGameButton(); }, this);
    if (m_BackButton) m_BackButton->SetOnClick([this] { OnBackButton(); }, this);
    if (m_TutorialButton) m_TutorialButton->SetOnClick([this] { LoadFirstLevelTutorial(); }, this);
    if (m_AchievementsButton) m_AchievementsButton->SetOnClick([this] { OnAchievementButton(); }, this);
    if (m_LeaderBoardButton) m_LeaderBoardButton->SetOnClick([this] { OnLeaderBoardButton(); }, this);
    PopulateGridControl();
    // The controller gets the address of the card vector, so the vector must outlive it. The
    // member order in the class ensures this: the controller is declared later and is therefore
    // destroyed first.
    m_MapPreviewController = std::make_unique<MapPreviewController>(&m_PrisonGridItems);
}

void PrisonSelectScreen::PopulateGridControl() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps) return;
    // Card positions close up over skipped maps. If map 1 of 0 to 3 is the tutorial, cards 0, 1
    // and 2 stand for maps 0, 2 and 3.
    for (int i = 0; i < static_cast<int>(maps->MapsInfo.size()); ++i) {
        if (!CanPrisonBeDisplayed(i)) continue;
        // A card that could not be made takes no position, so the later cards move up by one.
        if (PrisonGridItem* item = CreatePrisonItem(i)) m_PrisonGridItems.emplace_back(item);
    }
}

// Virtual, so a derived list can choose other maps; an override is already in effect when Build
// runs. An index without a record is refused.
bool PrisonSelectScreen::CanPrisonBeDisplayed(int mapIndex) const {
    const MapData* m = MapAt(mapIndex);
    return m && !m->IsTutorial && !m->isDLC();
}

PrisonGridItem* PrisonSelectScreen::CreatePrisonItem(int mapIndex) {
    if (!m_PrisonsGrid || !m_PrisonGridItemPrefab) return nullptr;
    engine::GameObject* card = engine::Instantiate(m_PrisonGridItemPrefab);
    if (!card) return nullptr;
    PrisonGridItem* item = card->GetComponent<PrisonGridItem>();
    if (!item) {
        engine::Log::Error("[PrisonSelectScreen::CreatePrisonItem] the card template has no PrisonGridItem",
                           GetName());
        // The instance already exists at this point, so it is removed again rather than left in
        // the scene without a map.
        engine::Destroy(card);
        return nullptr;
    }
    engine::Transform* t = card->GetTransform();
    t->SetParent(m_PrisonsGrid->GetTransform(), false);
    // The local transform is reset after parenting so that no offset, rotation or scale of the
    // template carries over into the row.
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(0.0f);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Gives the card its map index, which Start and GetFocusedPrisonMapIndex read back through
    // MapIndex().
    item->Initialise(mapIndex);
    SetPreviewClip(*item, mapIndex);
    return item;
}

// A map without a preview name is a normal case and passes silently; a name whose clip does not
// load is logged. In both cases the card stays in the row.
void PrisonSelectScreen::SetPreviewClip(PrisonGridItem& item, int mapIndex) {
    const MapData* m = MapAt(mapIndex);
    MapPreview* preview = item.MapPreview();
    if (!m || m->PreviewVideo.empty() || !preview) return;
    auto* clip = engine::Resources::Load<engine::VideoClip>(m->PreviewVideo);
    if (!clip) {
        engine::Log::Error("[PrisonSelectScreen::CreatePrisonItem] no video clip \"" + m->PreviewVideo +
                               "\" for " + m->MapName + "; the card shows its picture",
                           GetName());
        return;
    }
    preview->SetVideoClip(clip);
    // Preparation is requested while the row is being built, not when the card first gains focus.
    if (preview->m_previewVideo) preview->m_previewVideo->Prepare();
}

void PrisonSelectScreen::OnEnable() {
    Build();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    // Must come before PopulateStaticControls, which reads IsUnlocked to choose between the
    // padlock and the buttons.
    if (maps) maps->RefreshUnlockedStatus();
    PopulateStaticControls();
    ClearInGameMark();
    // A controller needs a selected object to act on, so the selection starts on New game; with
    // other input schemes it is left alone.
    if (InControllerMode() && m_NewGameButton)
        engine::UICamera::SetSelectedObject(m_NewGameButton->GetGameObject());
    ResumePreviewVideos();
    if (maps) maps->ClearNewlyUnlockedMap();
    ChartboostMan::ShowInterstitial(ChartboostMan::CBLocation_HomeScreen);
}

// Takes back the mark that OnContinueGameButton sets to 1, once the player is in the list again.
// Save follows at once so that the stored profile agrees.
void PrisonSelectScreen::ClearInGameMark() {
    SaveGame* save = SaveGame::Instance();
    if (ExtendedSave* profile = ExtendedSave::Instance(); profile && save && save->IsNewSaveSystem()) {
        profile->SetInt("WasInGame", 0);
        profile->Save();
    }
}

// The previews are stopped first so that none is still playing into a render texture when it is
// destroyed. The controller itself is kept, and OnEnable starts the previews again through
// ResumePreviewVideos.
void PrisonSelectScreen::OnDisable() {
    if (!m_MapPreviewController) return;
    m_MapPreviewController->ForceStopAllMapPreviews();
    m_MapPreviewController->DestroyRenderTextures();
}

// Stops playback but keeps the render textures, unlike OnDisable; ResumePreviewVideos is the
// counterpart.
void PrisonSelectScreen::StopPreviewVideos() {
    if (m_MapPreviewController) m_MapPreviewController->ForceStopAllMapPreviews();
}

// Without a grid helper the controller is given -1, a position that no card has.
void PrisonSelectScreen::ResumePreviewVideos() {
    if (m_MapPreviewController)
        m_MapPreviewController->UpdateMapPreviews(
            m_PrisonsGridItemHelper ? m_PrisonsGridItemHelper->FocusedGridItemIndex() : -1);
}

// Brings the row to the map last played. The profile holds a map index while ScrollToItem wants a
// card position, hence the search through the cards: with cards for maps 0, 2 and 3, a stored 2
// leads to position 1.
void PrisonSelectScreen::Start() {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!m_PrisonsGridItemHelper || !profile) return;
    // A profile without the key yields kInvalidIndex, and the row stays where it is.
    const int last = profile->GetInt(LastPlayedSaveKey(), kInvalidIndex);
    if (last == kInvalidIndex) return;
    if (MapsConfiguration* maps = MapsConfiguration::GetInstance();
        maps && (last < 0 || last >= static_cast<int>(maps->MapsInfo.size()))) {
        engine::Log::Warning("[" + GetClassName() + "::Start] the profile's last played map " +
                                 std::to_string(last) + " is not in the map list; taken as none",
                             GetName());
        return;
    }
    // A map that is in the list but has no card, such as a DLC map, matches nothing here and
    // causes no scroll.
    for (size_t i = 0; i < m_PrisonGridItems.size(); ++i) {
        if (m_PrisonGridItems[i] && m_PrisonGridItems[i]->MapIndex() == last) {
            m_PrisonsGridItemHelper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, static_cast<int>(i));
            return;
        }
    }
}

void PrisonSelectScreen::Update() {
    // Left is tested first, so when both tabs go down in the same frame the row moves left only.
    if (PlatformInput::GetButtonDown("UITabLeft"))
        OnTabLeftButtonPressed();
    else if (PlatformInput::GetButtonDown("UITabRight"))
        OnTabRightButtonPressed();
    const MapData* m = GetFocusedPrisonMapData();
    // A record without an atlas or sprite name leaves the previous picture and its alpha in place.
    if (!m_PrisonBackground || !m || m->Atlas.empty() || m->SpriteName.empty()) return;
    m_PrisonBackground->SetAtlas(m->Atlas);
    m_PrisonBackground->SetSpriteName(m->SpriteName);
    if (m_PrisonsGridItemHelper) {
        // Fades the picture as the focused card moves away from the focus point. With a full alpha
        // of 0.8, a distance of 0 gives 0.8, 0.25 gives 0.6 and 1 gives 0.
        const float a = m_PrisonBackgroundMaxAlpha * (1.0f - m_PrisonsGridItemHelper->FocusedGridItemDist());
        m_PrisonBackground->SetColor({1.0f, 1.0f, 1.0f, a});
    }
}

void PrisonSelectScreen::OnTabLeftButtonPressed() {
    // The scheme is switched before the scroll, so a focus change that follows already finds
    // controller mode in PopulateStaticControls.
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    if (m_PrisonsGridItemHelper)
        m_PrisonsGridItemHelper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo,
                                              m_PrisonsGridItemHelper->FocusedGridItemIndex() - 1);
}

void PrisonSelectScreen::OnTabRightButtonPressed() {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    if (m_PrisonsGridItemHelper)
        m_PrisonsGridItemHelper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo,
                                              m_PrisonsGridItemHelper->FocusedGridItemIndex() + 1);
}

// itemIndex is a card position and goes only to the preview controller. PopulateStaticControls
// asks the grid helper for the focus itself.
void PrisonSelectScreen::HandlePrisonChange(int itemIndex) {
    PopulateStaticControls();
    if (m_MapPreviewController) m_MapPreviewController->UpdateMapPreviews(itemIndex);
}

// Translates the focused card position into a map index. The result is kInvalidIndex without a
// helper, with a position outside the row or when the card no longer exists.
int PrisonSelectScreen::GetFocusedPrisonMapIndex() const {
    if (!m_PrisonsGridItemHelper) return kInvalidIndex;
    const int item = m_PrisonsGridItemHelper->FocusedGridItemIndex();
    if (item < 0 || item >= static_cast<int>(m_PrisonGridItems.size()) ||
        !m_PrisonGridItems[static_cast<size_t>(item)])
        return kInvalidIndex;
    return m_PrisonGridItems[static_cast<size_t>(item)]->MapIndex();
}

MapData* PrisonSelectScreen::GetFocusedPrisonMapData() const {
    return MapAt(GetFocusedPrisonMapIndex());
}

// The name depends on the save type in use, so a save in the other format does not count for
// Continue.
std::string PrisonSelectScreen::ActiveSaveFileName(const MapData& map) {
    SaveGame* save = SaveGame::Instance();
    if (!save) return {};
    return save->m_SaveType == SaveGame::SaveType::BasicJSon ? SaveGame::FormatSaveName_BasicJSon(map.MapName)
                                                             : SaveGame::FormatSaveName(map.MapName);
}

// Runs on activation and on each focus change. Without a focused map it returns early and the
// controls keep their last state.
void PrisonSelectScreen::PopulateStaticControls() {
    const int index = GetFocusedPrisonMapIndex();
    const MapData* m = MapAt(index);
    if (!m) return;
    ShowTitle(index, *m);
    // The lambda reads no map index; OnNewGameButton looks up the focus at the moment of the
    // click. The call is virtual, so an override in a derived list is the one that runs.
    if (m_NewGameButton) m_NewGameButton->SetOnClick([this] { OnNewGameButton(); }, this);
    if (m_ComingSoonLabel) {
        m_ComingSoonLabel->GetGameObject()->SetActive(!m->HasMapFile());
        if (!m->HasMapFile()) m_ComingSoonLabel->SetText(Localization::Get(kComingSoonKey));
    }
    // Locked maps and maps without content are treated alike, and the return skips the look for a
    // save file: even an existing save cannot be continued from here.
    if (!m->IsUnlocked || !m->HasMapFile()) {
        SetPadLockShown(true);
        SetButtonEnabled(m_NewGameButton.Get(), false);
        SetButtonEnabled(m_ContinueButton.Get(), false);
        return;
    }
    SetPadLockShown(false);
    SetButtonEnabled(m_NewGameButton.Get(), true);
    const std::string file = ActiveSaveFileName(*m);
    // An empty name means there is no save manager, so Continue is off without asking for a file.
    SetButtonEnabled(m_ContinueButton.Get(), !file.empty() && SaveGame::SaveFileExists(file));
    if (InControllerMode()) engine::UICamera::SetSelectedObject(engine::UICamera::GetSelectedObject());
}

void PrisonSelectScreen::ShowTitle(int mapIndex, const MapData& map) {
    SetTitle(mapIndex, map.LocalisePrisonName, map.LocalisePrisonDifficulty);
}

// prisonName and prisonDifficulty are localisation keys, not finished text. The number is the map
// index plus one, so map 0 reads "1. " and a skipped map leaves a gap in the numbering. An empty
// name key keeps the old title; an empty difficulty key only drops the last part.
void PrisonSelectScreen::SetTitle(int prisonNumber, const std::string& prisonName,
                                  const std::string& prisonDifficulty) {
    if (!m_PrisonTitleLabel || prisonName.empty()) return;
    std::string text = std::to_string(prisonNumber + 1) + ". " + Localization::Get(prisonName);
    if (!prisonDifficulty.empty()) text += "   " + Localization::Get(prisonDifficulty);
    m_PrisonTitleLabel->SetText(std::move(text));
}

void PrisonSelectScreen::SetPadLockShown(bool show) {
    if (m_PadLockSprite) m_PadLockSprite->GetGameObject()->SetActive(show);
}

// Takes a raw pointer so that callers can pass Get() of a button the scene did not assign; null is
// ignored.
void PrisonSelectScreen::SetButtonEnabled(engine::UIButton* button, bool enabled) {
    if (button) button->SetIsEnabled(enabled);
}

// Shared by New game, Continue and the tutorial. The map index goes into the profile for Start to
// find later, and OpeningLocation is static, so it outlasts this screen.
void PrisonSelectScreen::OnEnterGameCommon(int prisonMapIndex) {
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(kLastPlayedSaveKey, prisonMapIndex);
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PrisonSelect;
}

// The hand-over fields are static and keep the values of an earlier choice, so all three flags are
// written, including those that are false.
void PrisonSelectScreen::ChooseNewGame(int mapIndex) {
    GameCustomisationData::SetMapIndex(mapIndex);
    GameCustomisationData::bLoadGame = false;
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::bPlayTutorial = false;
    OnEnterGameCommon(mapIndex);
}

void PrisonSelectScreen::OnNewGameButton() {
    const int index = GetFocusedPrisonMapIndex();
    const MapData* m = MapAt(index);
    // The same conditions that disable the button are tested again here, as the handler can also
    // be called directly.
    if (!m || !m->IsUnlocked || !m->HasMapFile()) return;
    // Written before the branch, because both the customisation screen and the direct load follow
    // from this choice.
    ChooseNewGame(index);
    // Without a customisation screen in the scene the new game starts with the stored cast.
    if (m->IsCustomisable && m_TitleScreen && m_TitleScreen->m_CustomisationScreen)
        m_TitleScreen->ShowCustomisationScreen();
    else if (!m->IsCustomisable || !m_TitleScreen || !m_TitleScreen->m_CustomisationScreen)
        engine::SceneManager::LoadScene("Loading");
}

void PrisonSelectScreen::OnContinueGameButton() {
    const int index = GetFocusedPrisonMapIndex();
    const MapData* m = MapAt(index);
    if (!m || !m->IsUnlocked || !m->HasMapFile()) return;
    const std::string file = ActiveSaveFileName(*m);
    // The file is looked up again at the click, since the button's state dates from the last
    // refresh of the controls.
    if (file.empty() || !SaveGame::SaveFileExists(file)) return;
    GameCustomisationData::SetMapIndex(index);
    GameCustomisationData::bLoadGame = true;
    GameCustomisationData::bNewGame = false;
    OnEnterGameCommon(index);
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        // The callback is in place before Close starts, so the end of the closing cannot be
        // missed. Without a curtain the scene is requested directly.
        curtain->SetOnFinished([] { engine::SceneManager::LoadScene("Loading"); });
        curtain->Close();
    } else {
        engine::SceneManager::LoadScene("Loading");
    }
    if (ExtendedSave* profile = ExtendedSave::Instance()) {
        // Marks the profile as being in a game until ClearInGameMark resets it. The map is stored
        // by name here, while the last played entry holds its index.
        profile->SetInt("WasInGame", 1);
        profile->SetString("LastMapSaved", m->MapName);
        profile->Save();
    }
}

// Always enters map 0, whichever card is focused. The choice is stored before the set-up flow is
// looked for; without a flow object in the scene nothing is loaded.
void PrisonSelectScreen::LoadFirstLevelTutorial() {
    GameCustomisationData::ChooseFirstPrisonLesson();
    OnEnterGameCommon(0);
    GameCustomisation* flow = engine::FindObjectOfType<GameCustomisation>();
    if (!flow) return;
    // An enabled flow takes the start over completely, so the return keeps "Loading" from being
    // requested here as well.
    if (flow->IsEnabled()) {
        flow->EnterLoadGame();
        return;
    }
    // The set-up flow runs only while the customisation screen is open: from the list, close the
    // curtain and go to "Loading", as the flow does for a prison without an intro scene.
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        curtain->SetOnFinished([] { engine::SceneManager::LoadScene("Loading"); });
        curtain->Close();
    } else {
        engine::SceneManager::LoadScene("Loading");
    }
}

void PrisonSelectScreen::OnBackButton() {
    if (m_TitleScreen) m_TitleScreen->DismissPrisonSelect();
}

void PrisonSelectScreen::OnAchievementButton() {
    if (SocialAccountManager* social = SocialAccountManager::instance()) social->ShowAchievementUI();
}

void PrisonSelectScreen::OnLeaderBoardButton() {
    if (SocialAccountManager* social = SocialAccountManager::instance()) social->ShowLeaderboardUI();
}
