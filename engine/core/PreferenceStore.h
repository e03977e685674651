// The player's preferences ("Language", "AltControls", the device model...): typed key/value
// pairs kept in one file in the config folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Process-wide and main-thread only. The file is read on first use (bounded like every other read
// of outside data, see Files); changes stay in memory until
// Save. A key holds one type at a time: setting it with another type replaces it, and a getter
// of another type returns its default.
// A file that cannot be read as preferences (malformed, unknown entries, a newer version, beyond
// the limits below) is logged as an error, moved aside to "<file>.broken" (replacing an older one)
// and the store starts empty. When it cannot be moved aside it is kept as it is and Save writes
// nothing for the rest of the run (until SetFilePath), so the player's file is never lost.
class PreferenceStore {
public:
    // Limits of the file and of the store alike: a setter beyond them is refused with a logged
    // error, so whatever the store holds its file can be read back.
    static constexpr size_t kMaxEntries = 10'000;
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxValueBytes = 64 * 1024;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every entry atomically, creating the config folder if needed. False (logged) when
    // the write fails; the previous file then stays as it was.
    static bool Save();

    // The file used: <config folder>/preferences.xml unless set. When the config folder changes
    // (another run's data folder) the entries in memory are forgotten and the new file is read. Setting it
    // (tests; "" restores the default) forgets the entries in memory, unsaved ones included; the new file is
    // read on next use.
    static void SetFilePath(std::string path);
    static std::string GetFilePath();
};

}  // namespace engine
