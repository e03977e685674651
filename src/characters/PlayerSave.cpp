// The player's own part of his save record.
#include <cstdint>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"

void Player::DescribeContents(SaveArchive& record) {
    record.Child("Player", [this](SaveArchive& a) {
        CharacterStats* stats = character ? character->stats.Get() : nullptr;
        int32_t money = stats ? stats->money : 0;
        a.Value("Money", money, {.fallback = 0, .textFallback = -1});
        if (a.IsReading() && stats) stats->money = money;
    });
}

void Player::SaveContents(engine::XmlWriter& writer) {
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeContents(record);
}

void Player::SaveContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeContents(record);
}

void Player::LoadContents(engine::XmlReader& reader) {
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void Player::LoadContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}
