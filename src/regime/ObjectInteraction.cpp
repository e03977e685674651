// Object interaction: fields and the list of characters using the object.
#include "regime/ObjectInteraction.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ObjectInteraction)

void ObjectInteraction::DescribeFields(engine::FieldTable<ObjectInteraction>& f) {
    ENGINE_FIELD(f, characterStateHandler);
}

void ObjectInteraction::AddInteractor(Character* interactor) {
    if (interactor) interactors.emplace_back(interactor);
}

void ObjectInteraction::RemoveInteractor(Character* interactor) {
    auto it = std::find_if(interactors.begin(), interactors.end(),
                           [interactor](const engine::Ref<Character>& r) { return r.Raw() == interactor; });
    if (it != interactors.end()) interactors.erase(it);
}
