// What the people's records share: their ids and their parts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class Character;
class SaveArchive;
namespace engine {
class GameObject;
}

namespace PersonRecord {
// prefix + the character id of the object's Character, through SaveGame::SanitiseSaveID; empty
// without a Character or with an unset or empty id.
std::string SaveID(const engine::GameObject* go, std::string_view prefix);
// Each named part the object has, in the order given, described into the record.
void DescribeParts(const engine::GameObject* go, SaveArchive& record,
                   std::initializer_list<std::string_view> names);
// The object has at least one of the named parts.
bool HasAnyPart(const engine::GameObject* go, std::initializer_list<std::string_view> names);
}  // namespace PersonRecord
