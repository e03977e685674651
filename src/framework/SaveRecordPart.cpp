// Finding a record part among an object's components.
#include "framework/SaveRecordPart.h"

#include <vector>

#include "engine/core/GameObject.h"

// Returns the first part, in GetComponents order, whose SavePartName matches exactly; null when
// the object is null or has no such part.
SaveRecordPart* SaveRecordPart::Find(const engine::GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    std::vector<SaveRecordPart*> parts;
    go->GetComponents<SaveRecordPart>(parts);
    for (SaveRecordPart* part : parts) {
        if (part->SavePartName() == name) return part;
    }
    return nullptr;
}
