// The player holding a shipped item, for tests that use items on the real level.
#pragma once

class ItemObject;
class Player;

namespace test {

// Makes the item, puts it in the player's pocket, selects and equips it; null (with a failure)
// when it cannot be made, pocketed or equipped.
ItemObject* PocketAndEquip(Player& player, const char* name);

}  // namespace test
