// The versions of the save format, and the one check every load makes.
#pragma once

#include <cstdint>
#include <string>

// Every version of the save format, oldest first. Append only: never reorder, renumber or remove
// an entry, since the number is written into every save. A change to what a record writes adds a
// version here (with what changed) and a fixture saved at the version before.
enum class SaveVersion : int32_t {
    // Both formats as first released: the root's SaveGameVersionNumber, and in typed text
    // SavingWhen; one record per registered object.
    First = 1,
};

// The version this game writes: the last entry above.
inline constexpr SaveVersion kCurrentSaveVersion = SaveVersion::First;

// True when this game can read a save of that version (this one or an older one); otherwise
// the reason, naming both versions.
bool IsReadableSaveVersion(int32_t version, std::string& error);
