// A component's part of the save record of its object, found by the part's name.
#pragma once

#include <string_view>

class SaveArchive;
namespace engine {
class GameObject;
}

// The people's records hand their scope to the parts of their object's components ("GuardAI",
// "InmateAI", "Shakedown", "VisitWandererAI", "LastFightTimer"); a part describes its own element
// or node (or values) into the record, for the formats it is kept in.
class SaveRecordPart {
public:
    virtual ~SaveRecordPart() = default;
    virtual std::string_view SavePartName() const = 0;
    virtual void DescribeSavePart(SaveArchive& record) = 0;

    // The first live component of the object with a part of that name; null for none.
    static SaveRecordPart* Find(const engine::GameObject* go, std::string_view name);
};
