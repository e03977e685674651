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

}  // namespace engine::os
