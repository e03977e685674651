// A breakable prop (a crate): the look and sounds of its health component's hits.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

namespace engine {
class AudioClip;
class AudioSource;
class Sprite;
}  // namespace engine
class DamageableItem;

// A hit plays the damage sound; zero health plays the destruction sound, shows the broken picture
// (or hides the renderer without one) and switches the collider off. Its record keeps it broken.
class GenericDamageableObject : public engine::Component, public Saveable {
public:
    enum class GenericDamageableStateEnum : int32_t { Healthy = 0, Destroyed = 1 };

    engine::Ref<DamageableItem> m_DamageableComponent;
    GenericDamageableStateEnum m_State = GenericDamageableStateEnum::Healthy;
    // Connects to the health component's empty event lists by itself.
    bool m_AutoSetupCallbacks = true;
    // Pictures as "Atlas/Name"; without a normal one the renderer's sprite at start.
    std::string m_NormalSprite;
    std::string m_DestroyedSprite;
    engine::AudioClip* m_DamagedClip = nullptr;
    engine::Ref<engine::AudioSource> m_DamagedSource;
    float m_DamagedVolume = 1.0f;
    engine::AudioClip* m_DestroyedClip = nullptr;
    engine::Ref<engine::AudioSource> m_DestroyedSource;
    float m_DestroyedVolume = 1.0f;

    // Stores a different state (or the same one when forced) and applies it.
    void SetState(GenericDamageableStateEnum state, bool ForceUpdate);
    // The stored state onto sprite and collider; a value outside the enum changes nothing.
    void UpdateState();
    void OnDamage();
    void OnZeroHealth();

    void Start() override;

    // "<name><floor(x)>_<floor(y)>" (no separator after the name). XML: "TheState" with "State";
    // typed text: int "State" (a record without it leaves the look alone).
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;

    static void DescribeFields(engine::FieldTable<GenericDamageableObject>& f);

private:
    std::shared_ptr<engine::Sprite> m_NormalLook;
    std::shared_ptr<engine::Sprite> m_DestroyedLook;
};
