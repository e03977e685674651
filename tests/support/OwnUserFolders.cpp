// Temporary user folders under the system temp folder.
#include "OwnUserFolders.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test {

OwnUserFolders::OwnUserFolders() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "cellbreak-home-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, so the string must be writable.
    if (!mkdtemp(pattern.data())) {
        std::perror("cellbreak: no temporary folder for the game's user folders");
        return;
    }
    m_Root = pattern;
    const char* under[3] = {"/data", "/config", "/pictures"};
    for (int i = 0; i < 3; ++i) {
        // The old value is saved before it is overwritten; a variable that was unset stays empty
        // here, which tells the destructor to unset it again.
        if (const char* v = std::getenv(m_Saved[i].name)) m_Saved[i].value = v;
        setenv(m_Saved[i].name, (m_Root + under[i]).c_str(), 1);
    }
}

OwnUserFolders::~OwnUserFolders() {
    // An empty root means the constructor changed no variables.
    if (m_Root.empty()) return;
    for (const Saved& s : m_Saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_Root, ec);
}

}  // namespace test
