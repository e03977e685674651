// Proximity lists.
#include "regime/ProximityDetector.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/LoadingManager.h"

void ProximityDetector::Update() {
    if (!LoadingManager::IsLoadingFinished() || !findCharacterByDistance) return;
    FindNearbyCharacters();
}

void ProximityDetector::FindNearbyCharacters() {
    const engine::GameObject* self = GetGameObject();
    const engine::Vector3 here = GetTransform()->GetPosition();
    const float maxSqr = maxCharacterDistance * maxCharacterDistance;
    const float touchSqr = kTouchDistance * kTouchDistance;
    std::vector<std::pair<float, engine::GameObject*>> found;
    for (Character* c : Character::allCharacters) {
        engine::GameObject* go = c ? c->GetGameObject() : nullptr;
        if (!go || go == self || !go->ActiveInHierarchy()) continue;
        if (engine::Physics2D::GetIgnoreLayerCollision(self->GetLayer(), go->GetLayer())) continue;
        const engine::Vector3 d = go->GetTransform()->GetPosition() - here;
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sqr < maxSqr) found.emplace_back(sqr, go);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    nearbyCharacters.clear();
    touchDistanceCharacters.clear();
    for (const auto& [sqr, go] : found) nearbyCharacters.emplace_back(go);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (it->first <= touchSqr) touchDistanceCharacters.emplace_back(it->second);
    }
}

namespace {

engine::GameObject* LooseItem(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    return go && go->CompareTag("GameItem") ? go : nullptr;
}

}  // namespace

void ProximityDetector::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* item = LooseItem(other);
    if (!item) return;
    auto it = std::find_if(m_ItemContacts.begin(), m_ItemContacts.end(),
                           [item](const ItemContact& c) { return c.item.Get() == item; });
    if (it != m_ItemContacts.end()) {
        ++it->contacts;
        return;
    }
    m_ItemContacts.push_back({item, 1});
    if (std::none_of(nearbyItems.begin(), nearbyItems.end(),
                     [item](const auto& r) { return r.Get() == item; }))
        nearbyItems.emplace_back(item);
}

void ProximityDetector::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* item = LooseItem(other);
    if (!item) return;
    auto it = std::find_if(m_ItemContacts.begin(), m_ItemContacts.end(),
                           [item](const ItemContact& c) { return c.item.Get() == item; });
    if (it == m_ItemContacts.end() || --it->contacts > 0) return;
    m_ItemContacts.erase(it);
    std::erase_if(nearbyItems, [item](const auto& r) { return r.Get() == item || !r; });
}

void ProximityDetector::DescribeFields(engine::FieldTable<ProximityDetector>& f) {
    ENGINE_FIELD(f, findCharacterByDistance);
    ENGINE_FIELD(f, maxCharacterDistance);
}

ENGINE_REGISTER_COMPONENT(ProximityDetector)
