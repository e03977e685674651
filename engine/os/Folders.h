// Per-user folders of the platform: where the game keeps its data and its configuration.
#pragma once

#include <string>
#include <string_view>

namespace engine::os {

// $XDG_DATA_HOME/<app> when that variable holds an absolute path, else ~/.local/share/<app>.
// "" when no home folder can be found. The folder is not created.
std::string UserDataFolder(std::string_view app);
// $XDG_CONFIG_HOME/<app>, else ~/.config/<app>; "" when no home folder can be found.
std::string UserConfigFolder(std::string_view app);
// Where the user's pictures go: $XDG_PICTURES_DIR/<app>, else ~/Pictures/<app>; "" when no home
// folder can be found, and on Android (its albums are reached through the platform instead).
std::string UserPicturesFolder(std::string_view app);

}  // namespace engine::os
