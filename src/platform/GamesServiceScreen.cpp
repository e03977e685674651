// Showing and hiding the games service's screens.
#include "platform/GamesServiceScreen.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "platform/Leaderboards.h"

// Keeps a shared list of live screen holders, so that static calls can open, close or query a
// screen by kind. Awake adds a holder and hides its panel, and OnDestroy removes it. Opening
// stores the focused object and closing gives the focus back. A leaderboards holder also polls its
// panel each frame and closes it once exit is requested.
ENGINE_REGISTER_COMPONENT(GamesServiceScreen)

void GamesServiceScreen::DescribeFields(engine::FieldTable<GamesServiceScreen>& f) {
    ENGINE_FIELD(f, m_Kind);
    ENGINE_FIELD(f, m_Panel);
    ENGINE_FIELD(f, m_BackButton);
}

std::vector<GamesServiceScreen*>& GamesServiceScreen::All() {
    static std::vector<GamesServiceScreen*> all;
    return all;
}

void GamesServiceScreen::Awake() {
    All().push_back(this);
    if (m_Panel) m_Panel->SetActive(false);
    if (m_BackButton) m_BackButton->SetOnClick([this] { Close(m_Kind); }, this);
}

void GamesServiceScreen::OnDestroy() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

GamesServiceScreen* GamesServiceScreen::Find(Kind kind) {
    // Skips holders without a panel, so callers may use m_Panel of a non-null result unchecked.
    for (GamesServiceScreen* s : All())
        if (s->m_Kind == kind && s->m_Panel) return s;
    return nullptr;
}

bool GamesServiceScreen::Open(Kind kind) {
    GamesServiceScreen* s = Find(kind);
    if (!s) return false;
    // Only a closed panel records the focus; a repeated Open would otherwise store the back button
    // as the object to return to.
    if (!s->m_Panel->ActiveSelf()) {
        s->m_FocusBefore = engine::UICamera::GetSelectedObject();
        s->m_Panel->SetActive(true);
        if (s->m_BackButton) engine::UICamera::SetSelectedObject(s->m_BackButton->GetGameObject());
    }
    return true;
}

void GamesServiceScreen::Close(Kind kind) {
    GamesServiceScreen* s = Find(kind);
    if (!s || !s->m_Panel->ActiveSelf()) return;
    s->m_Panel->SetActive(false);
    engine::UICamera::SetSelectedObject(s->m_FocusBefore.Get());
    s->m_FocusBefore.Reset();
}

bool GamesServiceScreen::IsOpen(Kind kind) {
    GamesServiceScreen* s = Find(kind);
    return s && s->m_Panel->ActiveInHierarchy();
}

void GamesServiceScreen::Update() {
    if (m_Kind != Kind::Leaderboards || !m_Panel || !m_Panel->ActiveSelf()) return;
    const Leaderboards* board = m_Panel->GetComponent<Leaderboards>();
    if (board && board->exitRequested()) Close(m_Kind);
}
