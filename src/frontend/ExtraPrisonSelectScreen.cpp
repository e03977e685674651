// The extra-prison list: which maps it shows, its title, and the direct new game with its cast.
#include "frontend/ExtraPrisonSelectScreen.h"

#include <memory>

#include "characters/CharacterData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UICamera.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "frontend/CustomisationScreen.h"
#include "frontend/GameCustomisation.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/TitleScreen.h"
#include "platform/ChartboostMan.h"
#include "world/MapsConfiguration.h"
#include "world/TransitionEffect.h"

// Narrows the inherited prison list to the free extra maps and starts new games from it. New game
// takes the focused map and either opens the customisation screen or, without one, closes the
// curtain and draws the cast here. That cast goes into GameCustomisationData, the record shared
// with the next scene, before the intro or loading scene is loaded. Entries already in the record
// are kept, apart from the player's name, which is written again. The name and look lists live for
// one drawing run and shrink with each draw.
ENGINE_REGISTER_COMPONENT(ExtraPrisonSelectScreen)

void ExtraPrisonSelectScreen::DescribeFields(engine::FieldTable<ExtraPrisonSelectScreen>& f) {
    f.Inherit<PrisonSelectScreen>();
}

bool ExtraPrisonSelectScreen::CanPrisonBeDisplayed(int mapIndex) const {
    const MapData* m = MapAt(mapIndex);
    return m && !m->IsTutorial && m->isDLC() && m->isFreeExtraDLC;
}

void ExtraPrisonSelectScreen::OnEnable() {
    Build();
    PopulateStaticControls();
    ClearInGameMark();
    // A controller has no pointer, so one button must start out selected for it to move from.
    if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller &&
        m_NewGameButton)
        engine::UICamera::SetSelectedObject(m_NewGameButton->GetGameObject());
    ResumePreviewVideos();
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(kHasSeenExtraMenuKey, 1);
    ChartboostMan::ShowInterstitial(ChartboostMan::CBLocation_HomeScreen);
}

void ExtraPrisonSelectScreen::ShowTitle(int /*mapIndex*/, const MapData& map) {
    SetTitle(map.LocalisePrisonName, map.LocalisePrisonDifficulty);
}

void ExtraPrisonSelectScreen::SetTitle(const std::string& prisonName, const std::string& prisonDifficulty) {
    // A map without a name leaves the title that is already shown.
    if (!m_PrisonTitleLabel || prisonName.empty()) return;
    std::string text = Localization::Get(prisonName);
    if (!prisonDifficulty.empty()) text += "   " + Localization::Get(prisonDifficulty);
    m_PrisonTitleLabel->SetText(std::move(text));
}

void ExtraPrisonSelectScreen::OnEnterGameCommon(int prisonMapIndex) {
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(kLastPlayedSaveKey, prisonMapIndex);
    // A static of TitleScreen, so it outlasts this scene and can bring the player back to this
    // list.
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::ExtraPrisonsSelect;
}

void ExtraPrisonSelectScreen::OnBackButton() {
    if (m_TitleScreen) m_TitleScreen->DismissExtraPrisonSelect();
}

void ExtraPrisonSelectScreen::OnNewGameButton() {
    const int index = GetFocusedPrisonMapIndex();
    const MapData* m = MapAt(index);
    // A map that is locked or has no map file ends the click here, before any new game is chosen.
    if (!m || !m->IsUnlocked || !m->HasMapFile()) return;
    ChooseNewGame(index);
    // The map's flag is not enough: without a customisation screen to show, a customisable map
    // also takes the direct start below.
    if (m->IsCustomisable && m_TitleScreen && m_TitleScreen->m_CustomisationScreen) {
        m_TitleScreen->ShowCustomisationScreen();
        return;
    }
    // Without a customisation screen the cast is drawn here as well.
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        // The callback is set before Close, so the end of the closing cannot be missed. It holds a
        // plain this, so the screen has to stay alive until then.
        curtain->SetOnFinished([this] { SetUpCharactersAndLoad(); });
        curtain->Close();
    } else {
        SetUpCharactersAndLoad();
    }
}

void ExtraPrisonSelectScreen::SetUpCharactersAndLoad() {
    // Drawn from the focused map, while the guards and inmates below follow the selected map in
    // the record.
    const std::string name = GetPlayerStartingName();
    if (!GameCustomisationData::IsCharacterDataCreated(kPlayerId)) {
        auto player = std::make_shared<CharacterData>();
        player->characterID = kPlayerId;
        player->name = name;
        GameCustomisationData::AddItem(std::move(player));
    }
    // Also runs for an entry that existed already, so the entry and the separate player name
    // agree.
    GameCustomisationData::SetName(kPlayerId, name);
    GameCustomisationData::SetPlayerName(name);

    const MapData* map = GameCustomisationData::GetSelectedMapData();
    if (map) {
        // A map may bring its own text key for guard names; the common key is the fallback.
        std::vector<std::string> names = NameList(map->GuardNames.empty() ? "Names.Guards" : map->GuardNames);
        std::vector<int> looks;
        // Ids count from one and are padded to two digits: i = 0 gives Guard01, i = 9 gives
        // Guard10. The empty look list is filled by the first draw.
        for (int i = 0; i < map->NumGuards; ++i)
            AddMissing((i + 1 < 10 ? "Guard0" : "Guard") + std::to_string(i + 1), names, looks);
        if (map->useRandomInmateNames) SetInmateNames();
    }
    engine::SceneManager::LoadScene(GameCustomisation::IntroOrLoadingScene(map));
}

void ExtraPrisonSelectScreen::AddMissing(const std::string& id, std::vector<std::string>& names,
                                         std::vector<int>& looks) {
    // Checked before drawing, so an id that is already present uses up neither a name nor a look.
    if (GameCustomisationData::IsCharacterDataCreated(id)) return;
    auto data = std::make_shared<CharacterData>();
    data->characterID = id;
    data->name = GetRandomName(names);
    data->animation_index = GetRandomAnimationNumber(looks);
    GameCustomisationData::AddItem(std::move(data));
}

void ExtraPrisonSelectScreen::SetInmateNames() {
    const MapData* map = GameCustomisationData::GetSelectedMapData();
    if (!map) return;
    std::vector<std::string> names = NameList("Names.Inmates");
    std::vector<int> looks;
    // Prisoner04 is the player.
    for (int i = 0; i < map->NumInmates; ++i) {
        // The number skips 4: i = 2 gives Prisoner03, i = 3 gives Prisoner05 and i = 8 gives
        // Prisoner10. NumInmates therefore does not count the player.
        const int number = i < 3 ? i + 1 : i + 2;
        AddMissing((number < 10 ? "Prisoner0" : "Prisoner") + std::to_string(number), names, looks);
    }
}

std::string ExtraPrisonSelectScreen::GetPlayerStartingName() {
    // A name fixed by the map wins over a random one.
    if (const MapData* m = GetFocusedPrisonMapData(); m && !m->AssignedCharacterName.empty())
        return m->AssignedCharacterName;
    std::vector<std::string> names = NameList("Names.Inmates");
    return GetRandomName(names);
}

std::vector<std::string> ExtraPrisonSelectScreen::NameList(const std::string& key) {
    return CustomisationScreen::SplitNames(Localization::Get(key));
}

// Works on the caller's list, so each entry is handed out once; a name listed twice can come up
// twice.
std::string ExtraPrisonSelectScreen::GetRandomName(std::vector<std::string>& list) {
    if (list.empty()) return kNotEnoughNames;
    const int at = engine::Random::Range(0, static_cast<int>(list.size()));
    std::string name = std::move(list[static_cast<size_t>(at)]);
    list.erase(list.begin() + at);
    return name;
}

// Nine draws on one list give each look once, and the tenth starts a new round. The 9 matches
// CustomisationScreen::kNumLooks.
int ExtraPrisonSelectScreen::GetRandomAnimationNumber(std::vector<int>& list) {
    if (list.empty())
        for (int n = 1; n <= 9; ++n) list.push_back(n);
    const int at = engine::Random::Range(0, static_cast<int>(list.size()));
    const int number = list[static_cast<size_t>(at)];
    list.erase(list.begin() + at);
    return number;
}
