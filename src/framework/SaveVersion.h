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
    // The character part holds the accessories ("CharacterAccessories") before the pocket.
    Accessories = 2,
    // The people's records whole: in typed text the fight ("Combat") inside the character part and
    // its place, facing, timers and flags; the player's heat, total heat and followers; the kitchen
    // counters and the workbench keep their items (SaveContainer).
    WholePeople = 3,
    // Both formats hold the same: XML gains the period ("SavingWhen"), the clock's time and every
    // value of the character and player parts; the player part keeps the pocket's slot places
    // ("PocketSlots") and the item bar's hand ("Hand"), the character part "SentToInfirmary";
    // a lockdown ("Lockdown" of the routine manager, "LockdownLeft" and "LockdownWarned" of the
    // clock) and a stay in solitary ("InSolitary"; SavingWhen 0) resume.
    SameInBothFormats = 4,
};
// Saves of versions 2 and 3 were written with the number 1: a save that says 1 may have any of
// the first three shapes. Every reader finds its values by name, and a value a save lacks takes
// its documented default, so the number is only checked against this game's.

// The version this game writes: the last entry above.
inline constexpr SaveVersion kCurrentSaveVersion = SaveVersion::SameInBothFormats;

// True when this game can read a save of that version (this one or an older one); otherwise
// the reason, naming both versions.
bool IsReadableSaveVersion(int32_t version, std::string& error);
