// Component classes with every kind of field, for the template, scene and registry tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

enum class Mood { Calm = 0, Angry = 2, Asleep = 5 };
ENGINE_ENUM_NAMES(Mood, Calm, Angry, Asleep)

class Sample : public engine::Component {
public:
    int m_Count = 0;
    float m_Speed = 1.0f;
    bool m_Flag = false;
    std::string m_Label = "none";
    Mood m_Mood = Mood::Calm;
    engine::Vector2 m_Offset;
    engine::Vector3 m_Target;
    engine::Color m_Tint = engine::Color::white();
    std::vector<int> m_Numbers;
    std::vector<engine::Vector2> m_Path;
    std::vector<std::string> m_Names;
    engine::Ref<engine::GameObject> m_Partner;
    engine::Ref<engine::Transform> m_Anchor;
    engine::Ref<Sample> m_Other;
    std::vector<engine::Ref<engine::GameObject>> m_Group;
    engine::TextAsset* m_Notes = nullptr;

    // What Awake saw: every field is set before it runs.
    int m_CountAtAwake = -1;
    bool m_PartnerAtAwake = false;
    static int s_Awakes;

    void Awake() override {
        m_CountAtAwake = m_Count;
        m_PartnerAtAwake = m_Partner != nullptr;
        ++s_Awakes;
    }

    static void DescribeFields(engine::FieldTable<Sample>& f) {
        ENGINE_FIELD(f, m_Count);
        ENGINE_FIELD(f, m_Speed);
        ENGINE_FIELD(f, m_Flag);
        ENGINE_FIELD(f, m_Label);
        ENGINE_FIELD(f, m_Mood);
        ENGINE_FIELD(f, m_Offset);
        ENGINE_FIELD(f, m_Target);
        ENGINE_FIELD(f, m_Tint);
        ENGINE_FIELD(f, m_Numbers);
        ENGINE_FIELD(f, m_Path);
        ENGINE_FIELD(f, m_Names);
        ENGINE_FIELD(f, m_Partner);
        ENGINE_FIELD(f, m_Anchor);
        ENGINE_FIELD(f, m_Other);
        ENGINE_FIELD(f, m_Group);
        ENGINE_FIELD(f, m_Notes);
    }
};

// Adds a field to its base's.
class Extended : public Sample {
public:
    int m_Extra = 4;
    static void DescribeFields(engine::FieldTable<Extended>& f) {
        f.Inherit<Sample>();
        ENGINE_FIELD(f, m_Extra);
    }
};

// Declares nothing: its base's fields are its own.
class Inheriting : public Sample {};

// A component referring only to another component type.
class Marker : public engine::Component {
public:
    engine::Ref<Extended> m_Extended;
    static void DescribeFields(engine::FieldTable<Marker>& f) { ENGINE_FIELD(f, m_Extended); }
};

// Writes its lifecycle to a shared log, e.g. "Awake Guard".
class Probe : public engine::Component {
public:
    std::string m_Id;
    static std::vector<std::string> s_Log;
    static void DescribeFields(engine::FieldTable<Probe>& f) { ENGINE_FIELD(f, m_Id); }
    void Awake() override { s_Log.push_back("Awake " + m_Id); }
    void OnEnable() override { s_Log.push_back("OnEnable " + m_Id); }
    void Start() override { s_Log.push_back("Start " + m_Id); }
    void Update() override {
        if (!m_Updated) s_Log.push_back("Update " + m_Id);
        m_Updated = true;
    }
    void OnDestroy() override { s_Log.push_back("OnDestroy " + m_Id); }

private:
    bool m_Updated = false;
};
