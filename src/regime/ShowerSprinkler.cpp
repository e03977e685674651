// A shower head's water.
#include "regime/ShowerSprinkler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

// Switches the water's renderers by a count of the colliders under the head. Start collects the
// renderers and the two trigger callbacks move the count; a person with two matching colliders
// counts twice.
ENGINE_REGISTER_COMPONENT(ShowerSprinkler)

namespace {
bool Counts(const engine::Collider2D* other) {
    return other && (other->CompareTag("Player") || other->CompareTag("Inmate"));
}
}  // namespace

void ShowerSprinkler::Start() {
    std::vector<engine::Renderer*> found;
    GetGameObject()->GetComponentsInChildren<engine::Renderer>(found, true);
    showerRends.assign(found.begin(), found.end());
    // Taken from the count, so an entry that came before Start still shows the water.
    Show(m_peopleInShower > 0);
}

void ShowerSprinkler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!Counts(other)) return;
    if (m_peopleInShower++ == 0) Show(true);
}

void ShowerSprinkler::OnTriggerExit2D(engine::Collider2D* other) {
    // Stops at 0, so a stray exit cannot make the count negative and spoil the next first entry.
    if (!Counts(other) || m_peopleInShower <= 0) return;
    if (--m_peopleInShower == 0) Show(false);
}

void ShowerSprinkler::Show(bool shown) {
    for (const engine::Ref<engine::Renderer>& r : showerRends) {
        if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(shown);
    }
}
