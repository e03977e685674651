// The developers' full-screen overlay.
#include "platform/TestScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

// Showing the overlay switches the listed objects off and remembers their active flags; hiding it
// writes those flags back. m_OldStates links the two by index and doubles as the shown marker.
ENGINE_REGISTER_COMPONENT(TestScreen)

void TestScreen::DescribeFields(engine::FieldTable<TestScreen>& f) {
    ENGINE_FIELD(f, m_TurnOff);
    ENGINE_FIELD(f, m_TurnOffPaths);
    ENGINE_FIELD(f, m_CloseButton);
}

void TestScreen::Awake() {
    if (engine::UIButton* close = m_CloseButton.Get())
        close->AddOnClick([this] { DeactivateScreen(); }, this);
}

void TestScreen::ActivateScreen() {
    // A second showing would record the objects already switched off as inactive and lose their
    // real flags.
    if (!m_OldStates.empty()) return;
    // Resolved once, because another pass would append the same objects to m_TurnOff again.
    if (!m_PathsFound) {
        m_PathsFound = true;
        engine::Transform* parent = GetTransform()->GetParent();
        for (const std::string& path : m_TurnOffPaths) {
            engine::Transform* found = parent ? parent->Find(path) : nullptr;
            if (!found) engine::Log::Error("[TestScreen::ActivateScreen] no object " + path, "TestScreen");
            m_TurnOff.emplace_back(found ? found->GetGameObject() : nullptr);
        }
    }
    for (const auto& ref : m_TurnOff) {
        engine::GameObject* go = ref.Get();
        // A missing object still gets a flag, which keeps index i on the same object in both
        // vectors.
        m_OldStates.push_back(go && go->ActiveSelf());
        if (go) go->SetActive(false);
    }
    GetGameObject()->SetActive(true);
}

void TestScreen::DeactivateScreen() {
    if (m_OldStates.empty()) return;
    for (size_t i = 0; i < m_TurnOff.size() && i < m_OldStates.size(); ++i)
        if (engine::GameObject* go = m_TurnOff[i].Get()) go->SetActive(m_OldStates[i]);
    m_OldStates.clear();
    GetGameObject()->SetActive(false);
}

void TestScreen::ForceDeactivateScreen() {
    // This path does not read m_OldStates, so it also works when the overlay was never shown.
    for (const auto& ref : m_TurnOff)
        if (engine::GameObject* go = ref.Get()) go->SetActive(true);
    m_OldStates.clear();
    GetGameObject()->SetActive(false);
}
