// Where the game keeps its saves and profile, and the move-in of files left in the external folder.
#pragma once

#include <string>
#include <vector>

// The internal folder is the player's data folder (engine::Files::DataFolder: --data-dir, else
// $XDG_DATA_HOME/cellbreak, else ~/.local/share/cellbreak). The external folder is an optional
// setting, the preference "ExternalDataFolder" (none by default): an older or shared location
// whose saves and profile are moved in when the profile loads.
//
// Both folders are asked for on every request: on the desktop the answers are cheap and may change
// while the program runs (tests, a data-folder override), so no answer is cached.
class PlatformDataPath {
public:
    static constexpr const char* kExternalFolderKey = "ExternalDataFolder";

    // The internal folder; "" when there is none (no home folder). Callers build paths as the
    // folder, "/" and the file name.
    static std::string Path();
    static std::string GetPath();
    // The external folder, "" for none.
    static std::string AndroidExternalPath();
    static std::string AndroidGetFilesDir();
    static std::string AndroidGetExternalFilesDir();

    // Moves every file of the external folder (not of its subfolders) whose extension (the name
    // from its last "." on, compared exactly) is listed; true when at least one was copied in.
    // False when there is no external folder, it is missing or empty, or it is the internal
    // folder itself.
    static bool MoveAllFromExternalToInternal(const std::vector<std::string>& fileExtensions);
    // Moves one file, named without folder: the external file is copied over the internal one and
    // then renamed to its name + ".backup" (replacing an older backup). When the internal file is
    // as new as the external one or newer, it is kept and the external file only gets renamed.
    // True when the file was copied. A failed copy leaves both files as they were.
    static bool MoveFromExternalToInternal(const std::string& file);
};
