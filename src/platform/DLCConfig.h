// An extra prison set's configuration: its default music for the routine.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Lives on the root of a set's configuration template beside its map list. Every set keeps its
// own; the instance is the one last made current: on creation, by the registry while it reads a
// set, and by the level of an extra map (its set's, by dlcId), so each extra map plays its own.
class DLCConfig : public engine::Component {
public:
    // Unset: the map keeps its schedule's music (logged).
    engine::AudioClip* default_music = nullptr;

    // The current configuration; null when none was made current (built-in maps).
    static DLCConfig* Instance() { return m_instance; }
    void MakeInstance() { m_instance = this; }
    static void ClearInstance() { m_instance = nullptr; }

    void Awake() override { MakeInstance(); }
    void OnDestroy() override;
    ~DLCConfig() override;

    static void DescribeFields(engine::FieldTable<DLCConfig>& f);

private:
    static DLCConfig* m_instance;
};
