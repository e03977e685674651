// The generator: the power switch of the electric fences, the metal detectors and the cameras.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "framework/Saveable.h"

namespace engine {
class AudioClip;
}
class Character;

// Using it cuts the power for TimeToReset seconds (using it again while off restarts the count);
// then it switches itself back on. Each switch goes to the fences and detectors first, then to
// the world events the cameras follow. Saved as "Generator" (typed text: the time left and the
// state; the XML record is a placeholder, so an XML load keeps the power on).
class GeneratorController : public engine::Component, public Saveable {
public:
    static constexpr const char* kSaveID = "Generator";

    float TimeToReset = 16.0f;
    engine::AudioClip* onSound = nullptr;
    engine::AudioClip* offSound = nullptr;
    float m_fTimer = 0.0f;
    bool m_bIsActive = true;

    void IteractWithGenerator(Character* interacter);
    void SetGeneratorState(bool bOn, bool bPlaySound);
    bool IsActive() const { return m_bIsActive; }

    void Start() override;
    void Update() override;

    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override;

    static void DescribeFields(engine::FieldTable<GeneratorController>& f);

private:
    bool m_bReadRecord = false;
};
