// A fresh temporary home for the game's data, config and picture folders, for runs that must not
// touch the player's own: set through the environment, so child processes inherit it too. The
// previous values come back and the folder is removed with everything in it afterwards.
#pragma once

#include <optional>
#include <string>

namespace test {

class OwnUserFolders {
public:
    OwnUserFolders();
    ~OwnUserFolders();
    OwnUserFolders(const OwnUserFolders&) = delete;
    OwnUserFolders& operator=(const OwnUserFolders&) = delete;

    // Empty when no temporary folder could be made; the environment is then left as it was.
    const std::string& Root() const { return m_Root; }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::string m_Root;
    Saved m_Saved[3] = {{"XDG_DATA_HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"XDG_PICTURES_DIR", {}}};
};

}  // namespace test
