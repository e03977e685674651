// The player's record.
#include "framework/SavePlayer.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/PersonRecord.h"

// Describes the player as two components in a row, character first.
ENGINE_REGISTER_COMPONENT(SavePlayer)

std::string SavePlayer::GetSID() {
    return PersonRecord::SaveID(GetGameObject(), "Player_");
}

bool SavePlayer::HasRecord() {
    return GetComponent<Character>() && GetComponent<Player>();
}

// Neither component is null-checked here; HasRecord, which asks for both, must have been true.
void SavePlayer::DescribeRecord(SaveArchive& record) {
    GetComponent<Character>()->DescribeContents(record);
    GetComponent<Player>()->DescribeContents(record);
}
