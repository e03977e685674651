// The hint manager: collecting the hints, the one-time initialisation, completing, the stored set.
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialPassivePanel.h"

// Keeps a pending flag for each hint id, together with the list of hint objects. Start gathers and
// sorts the hints, then Update retries initialisation until loading has finished and the save
// store has a result. Only then are the stored flags read, early changes replayed over them and
// hints that are no longer pending destroyed. Changes requested before that point wait in m_early;
// later ones go straight to the flags.
ENGINE_REGISTER_COMPONENT(TutorialManager)

TutorialManager* TutorialManager::ms_instance = nullptr;
bool TutorialManager::ms_bLeftOut = false;

void TutorialManager::DescribeFields(engine::FieldTable<TutorialManager>& f) {
    ENGINE_FIELD(f, blockingTutorialPanel);
    ENGINE_FIELD(f, passiveTutorialPanel);
    ENGINE_FIELD(f, alwaysShowTutorials);
}

void TutorialManager::Awake() {
    if (ms_bLeftOut) {
        engine::Destroy(GetGameObject());
        return;
    }
    ms_instance = this;
}

void TutorialManager::OnDestroy() {
    if (ms_instance == this) ms_instance = nullptr;
}

void TutorialManager::Start() {
    if (ms_bLeftOut) return;
    std::vector<BaseTutorial*> found;
    GetGameObject()->GetComponentsInChildren(found, true);
    m_tutorial_list.assign(found.begin(), found.end());
    m_bTutorialLevel = TutorialLevelMan::IsTutorialLevel();
    if (m_bTutorialLevel) {
        // The list keeps its entries here, so the lookups below skip hints that are null or
        // already have destruction requested.
        for (const auto& hint : m_tutorial_list) {
            if (BaseTutorial* h = hint.Get()) engine::Destroy(h->GetGameObject());
        }
        return;
    }
    // Enum order becomes the order of the Initialise calls; hints sharing an id stay in the order
    // they were found.
    std::stable_sort(m_tutorial_list.begin(), m_tutorial_list.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->GetTutorialEnum()) < static_cast<int>(b->GetTutorialEnum());
    });
}

void TutorialManager::Update() {
    if (ms_bLeftOut) return;
    InitialiseTutorials();
}

void TutorialManager::InitialiseTutorials() {
    if (m_bTutorialsInitalised || m_bTutorialLevel || !LoadingManager::IsLoadingFinished()) return;
    const ExtendedSave* store = ExtendedSave::Instance();
    if (!store || store->result() == ExtSaveResult::kPending) return;
    // Set before the rest so that Save is not refused and a hint completing inside Initialise
    // updates the flags. Otherwise its change would land in m_early, which is not replayed again.
    m_bTutorialsInitalised = true;
    Load();
    if (GameCustomisationData::bNewGame) {
        m_tutorial_pending[static_cast<size_t>(Tutorials::WardenLetter)] = true;
        m_tutorial_pending[static_cast<size_t>(Tutorials::GymTutorial)] = true;
    }
    // This must follow Load, which replaces the whole set. Entries apply in request order, so (3,
    // true) followed by (3, false) leaves 3 not pending.
    for (const auto& [id, pending] : m_early) m_tutorial_pending[static_cast<size_t>(id)] = pending;
    const bool hadEarly = !m_early.empty();
    m_early.clear();
    std::erase_if(m_tutorial_list, [this](const engine::Ref<BaseTutorial>& hint) {
        BaseTutorial* h = hint.Get();
        if (!h) return true;
        // An id out of range counts as not pending, so its hint is destroyed too.
        if (GetTutorialPending(h->GetTutorialEnum())) return false;
        engine::Destroy(h->GetGameObject());
        return true;
    });
    if (hadEarly) Save();
    // A copy: an Initialise may add or complete hints.
    const std::vector<engine::Ref<BaseTutorial>> hints = m_tutorial_list;
    for (const auto& hint : hints) {
        if (BaseTutorial* h = hint.Get()) h->Initialise();
    }
}

// The bound is the current size of the set, so a stored set longer than kNumTutorials widens the
// accepted range.
bool TutorialManager::InRange(Tutorials id) const {
    const int i = static_cast<int>(id);
    return i >= 0 && i < static_cast<int>(m_tutorial_pending.size());
}

bool TutorialManager::GetTutorialPending(Tutorials id) const {
    return InRange(id) && m_tutorial_pending[static_cast<size_t>(id)];
}

BaseTutorial* TutorialManager::GetTutorial(Tutorials id) const {
    if (!GetTutorialPending(id)) return nullptr;
    for (const auto& hint : m_tutorial_list) {
        BaseTutorial* h = hint.Get();
        if (h && !h->GetGameObject()->IsDestroyRequested() && h->GetTutorialEnum() == id) return h;
    }
    return nullptr;
}

void TutorialManager::SetTutorialComplete(Tutorials id) {
    auto it = std::find_if(m_tutorial_list.begin(), m_tutorial_list.end(), [id](const auto& hint) {
        const BaseTutorial* h = hint.Get();
        return h && !h->GetGameObject()->IsDestroyRequested() && h->GetTutorialEnum() == id;
    });
    if (it == m_tutorial_list.end()) return;
    BaseTutorial* hint = it->Get();
    // Erased before OnComplete, which may call back into the manager: a nested completion cannot
    // find this hint again, and the iterator is no longer needed.
    m_tutorial_list.erase(it);
    hint->OnComplete();
    engine::Destroy(hint->GetGameObject());
    // A hint with an id out of range still completes and is destroyed; it just has no flag to
    // clear.
    if (!InRange(id)) return;
    if (!m_bTutorialsInitalised) {
        m_early.emplace_back(static_cast<int32_t>(id), false);
        return;
    }
    m_tutorial_pending[static_cast<size_t>(id)] = false;
    Save();
}

void TutorialManager::SetTutorialPending(Tutorials id) {
    if (!InRange(id)) return;
    if (!m_bTutorialsInitalised) {
        m_early.emplace_back(static_cast<int32_t>(id), true);
        return;
    }
    m_tutorial_pending[static_cast<size_t>(id)] = true;
    Save();
}

// Moves the hint under the first child, or under the manager itself if there is none, and marks it
// pending. The queued entry keeps an early hint from being dropped at initialisation. After
// initialisation the flag changes in memory only, until something else calls Save.
void TutorialManager::AddTutorialObject(BaseTutorial* hint) {
    if (!hint) return;
    engine::Transform* parent = GetGameObject()->GetTransform()->GetChild(0);
    if (!parent) parent = GetGameObject()->GetTransform();
    hint->GetGameObject()->GetTransform()->SetParent(parent, false);
    hint->GetGameObject()->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    m_tutorial_list.emplace_back(hint);
    const Tutorials id = hint->GetTutorialEnum();
    if (!InRange(id)) return;
    if (m_bTutorialsInitalised) {
        m_tutorial_pending[static_cast<size_t>(id)] = true;
    } else {
        m_early.emplace_back(static_cast<int32_t>(id), true);
    }
}

void TutorialManager::ResetTutorials() {
    if (!m_bTutorialsInitalised) {
        // Queued behind earlier entries, these override them: a completion of 2 followed by a
        // reset leaves 2 pending.
        for (int i = 0; i < kNumTutorials; ++i) m_early.emplace_back(i, true);
        return;
    }
    std::fill(m_tutorial_pending.begin(), m_tutorial_pending.end(), true);
    Save();
}

void TutorialManager::Load() {
    const std::vector<bool> all(kNumTutorials, true);
    m_tutorial_pending = all;
    if (alwaysShowTutorials) return;
    if (const ExtendedSave* store = ExtendedSave::Instance()) {
        m_tutorial_pending = store->GetBitArray(sSaveKey, all);
        // A shorter stored set is padded with true: with 20 ids and 17 stored flags, ids 17 to 19
        // start out pending.
        if (m_tutorial_pending.size() < all.size()) m_tutorial_pending.resize(all.size(), true);
    }
}

void TutorialManager::Save() {
    // Before the load the set in memory is not the profile's: writing it would lose the stored one.
    if (m_bTutorialLevel || alwaysShowTutorials || !m_bTutorialsInitalised) return;
    if (ExtendedSave* store = ExtendedSave::Instance()) store->SetBitArray(sSaveKey, m_tutorial_pending);
}
