// Opening the games service's screens of the title scene, as the prison lists' buttons will.
#pragma once

#include "platform/GamesServiceScreen.h"

namespace test {

inline bool OpenAchievementsScreen() {
    return GamesServiceScreen::Open(GamesServiceScreen::Kind::Achievements);
}
inline bool OpenLeaderboardsScreen() {
    return GamesServiceScreen::Open(GamesServiceScreen::Kind::Leaderboards);
}
inline void CloseGamesServiceScreens() {
    GamesServiceScreen::Close(GamesServiceScreen::Kind::Achievements);
    GamesServiceScreen::Close(GamesServiceScreen::Kind::Leaderboards);
}

}  // namespace test
