// Breakable props: wiring to the health component, the two looks, the sounds and the record.
#include "characters/GenericDamageableObject.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/DamageableItem.h"

// Gives a breakable prop its two looks and its hit sounds, driven by the health component's
// events. Start connects OnDamage and OnZeroHealth to the DamageableItem, prepares audio sources
// and pictures and then applies m_State. OnZeroHealth, SetState and a loaded record change m_State
// and go through UpdateState, the one place that writes to the sprite and the collider.
ENGINE_REGISTER_COMPONENT(GenericDamageableObject)
ENGINE_REGISTER_MESSAGE(GenericDamageableObject, "OnDamage", &GenericDamageableObject::OnDamage);
ENGINE_REGISTER_MESSAGE(GenericDamageableObject, "OnZeroHealth", &GenericDamageableObject::OnZeroHealth);

namespace {
using State = GenericDamageableObject::GenericDamageableStateEnum;

// Splits at the last slash: "Props/Crates/Box" gives the atlas "Props/Crates" and the picture
// "Box". A path without a slash gives null, which later counts as having no picture.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    return engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
}
}  // namespace

void GenericDamageableObject::DescribeFields(engine::FieldTable<GenericDamageableObject>& f) {
    ENGINE_FIELD(f, m_AutoSetupCallbacks);
    ENGINE_FIELD(f, m_NormalSprite);
    ENGINE_FIELD(f, m_DestroyedSprite);
    ENGINE_FIELD(f, m_DamagedClip);
    ENGINE_FIELD(f, m_DamagedVolume);
    ENGINE_FIELD(f, m_DestroyedClip);
    ENGINE_FIELD(f, m_DestroyedVolume);
}

void GenericDamageableObject::Start() {
    DamageableItem* damageable = GetComponent<DamageableItem>();
    m_DamageableComponent = damageable;
    if (damageable && m_AutoSetupCallbacks) {
        // Lists the map's authors filled are theirs.
        if (damageable->m_OnDamage.empty() && damageable->m_OnDamageCallbacks.empty())
            damageable->m_OnDamageCallbacks.emplace_back([this] { OnDamage(); });
        // Each event is judged by its own lists, so a filled damage event does not keep the
        // destruction from being connected here.
        if (damageable->m_OnZeroHealth.empty() && damageable->m_OnZeroHealthCallbacks.empty())
            damageable->m_OnZeroHealthCallbacks.emplace_back([this] { OnZeroHealth(); });
    }
    // Sources already on the object are used up in order before new ones are added. With one
    // source present and both clips set, the damage sound takes that one and the destruction sound
    // gets a new one.
    std::vector<engine::AudioSource*> sources;
    GetGameObject()->GetComponents(sources);
    size_t next = 0;
    auto take = [&](engine::AudioClip* clip, float volume) -> engine::AudioSource* {
        engine::AudioSource* source =
            next < sources.size() ? sources[next] : GetGameObject()->AddComponent<engine::AudioSource>();
        ++next;
        source->SetClip(clip);
        source->SetVolume(volume);
        return source;
    };
    // A clip at zero volume claims no source, so the destruction sound may take the first one.
    // m_DamagedSource then stays empty and OnDamage is silent.
    if (m_DamagedClip && m_DamagedVolume > 0.0f) m_DamagedSource = take(m_DamagedClip, m_DamagedVolume);
    if (m_DestroyedClip && m_DestroyedVolume > 0.0f)
        m_DestroyedSource = take(m_DestroyedClip, m_DestroyedVolume);
    m_NormalLook = SpriteAt(m_NormalSprite);
    m_DestroyedLook = SpriteAt(m_DestroyedSprite);
    // The renderer's own sprite has to be remembered before UpdateState runs, since that may put
    // the broken picture in its place.
    if (!m_NormalLook) {
        if (const auto* renderer = GetComponent<engine::SpriteRenderer>())
            m_NormalLook = renderer->GetSprite();
    }
    // Comes after the pictures are loaded: a destroyed prop whose m_DestroyedLook is still null
    // would be hidden instead of shown broken.
    UpdateState();
}

void GenericDamageableObject::SetState(GenericDamageableStateEnum state, bool ForceUpdate) {
    if (state == m_State && !ForceUpdate) return;
    m_State = state;
    UpdateState();
}

void GenericDamageableObject::UpdateState() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    auto* collider = GetComponent<engine::Collider2D>();
    if (m_State == State::Healthy) {
        if (renderer) {
            if (m_NormalLook) {
                renderer->SetSprite(m_NormalLook);
            } else {
                renderer->SetEnabled(true);
            }
        }
        if (collider) collider->SetEnabled(true);
    } else if (m_State == State::Destroyed) {
        if (renderer) {
            if (m_DestroyedLook) {
                renderer->SetSprite(m_DestroyedLook);
            } else {
                renderer->SetEnabled(false);
            }
        }
        if (collider) collider->SetEnabled(false);
    }
}

void GenericDamageableObject::OnDamage() {
    if (engine::AudioSource* source = m_DamagedSource.Get()) source->Play();
}

void GenericDamageableObject::OnZeroHealth() {
    if (engine::AudioSource* source = m_DestroyedSource.Get()) source->Play();
    // The sound comes before this check, so a repeated zero-health event is heard again while the
    // look is left as it is.
    if (m_State == State::Destroyed) return;
    m_State = State::Destroyed;
    UpdateState();
}

// Rounding down keeps the tiles on both sides of zero apart: a plain cast would turn both -0.5 and
// 0.5 into 0. A "Crate" at (3.7, -0.5) yields "Crate3_-1" before sanitising.
std::string GenericDamageableObject::GetSID() {
    const engine::GameObject* go = GetGameObject();
    const engine::Vector3 p = go->GetTransform()->GetPosition();
    return SaveGame::SanitiseSaveID(go->GetName() + std::to_string(static_cast<int>(std::floor(p.x))) + "_" +
                                    std::to_string(static_cast<int>(std::floor(p.y))));
}

void GenericDamageableObject::DescribeRecord(SaveArchive& record) {
    // Serves both directions: when writing, this current value is what gets stored; when reading,
    // the record's value replaces it.
    int state = static_cast<int>(m_State);
    if (record.Is(SaveFormat::Xml)) {
        const bool found =
            record.Child("TheState", [&](SaveArchive& e) { e.Value("State", state, {.xmlAt = 0}); });
        if (record.IsReading() && !found) return;
    } else {
        // A missing value reads as -1, which matches neither branch of UpdateState, so sprite and
        // collider stay as they are.
        record.Value("State", state, {.fallback = -1});
    }
    if (!record.IsReading()) return;
    m_State = static_cast<State>(state);
    UpdateState();
}
