// The title scene's list of extra prisons: the prison list's twin for the free extra maps, with its
// own profile keys, a title without a number, and a New game that draws the cast itself.
#pragma once

#include <string>
#include <vector>

#include "frontend/CustomisationScreen.h"
#include "frontend/PrisonSelectScreen.h"

class ExtraPrisonSelectScreen : public PrisonSelectScreen {
public:
    static constexpr const char* kLastPlayedSaveKey = "LastPlayedMapExtra";
    static constexpr const char* kHasSeenExtraMenuKey = "HasSeenExtraMenu";
    static constexpr const char* kPlayerId = "Prisoner04";
    static constexpr const char* kNotEnoughNames = CustomisationScreen::kNoNames;

    bool CanPrisonBeDisplayed(int mapIndex) const override;
    void OnNewGameButton() override;
    void OnBackButton() override;
    void OnEnterGameCommon(int prisonMapIndex) override;
    void SetTitle(const std::string& prisonName, const std::string& prisonDifficulty);

    std::string GetPlayerStartingName();
    void SetInmateNames();
    // Takes a random entry out of the list; the fixed warning text once it is empty.
    static std::string GetRandomName(std::vector<std::string>& list);
    // Takes a random number out of 1..9, refilling the list when it is empty.
    static int GetRandomAnimationNumber(std::vector<int>& list);
    // The localised text of key, ", " read as "|", split at every "|" (empty entries kept).
    static std::vector<std::string> NameList(const std::string& key);
    // The new game's cast when the curtain has shut, then the intro scene or "Loading".
    void SetUpCharactersAndLoad();

    static void DescribeFields(engine::FieldTable<ExtraPrisonSelectScreen>& f);
    void OnEnable() override;

protected:
    const char* LastPlayedSaveKey() const override { return kLastPlayedSaveKey; }
    void ShowTitle(int mapIndex, const MapData& map) override;

private:
    // A record with a random name and look for each id that has none yet.
    static void AddMissing(const std::string& id, std::vector<std::string>& names, std::vector<int>& looks);
};
