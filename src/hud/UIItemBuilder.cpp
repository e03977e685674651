// The world labels' shared state, start-up, layer look-up and per-frame work.
#include "hud/UIItemBuilder.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "hud/FollowingText.h"
#include "hud/ObjectHealth.h"
#include "input_ui/SpeechBox.h"
#include "input_ui/UICameraHelper.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"

// Keeps the labels that float over the world, grouped in one text panel per floor layer. Awake
// copies the scene's settings into static state and switches the whole system on only when every
// needed piece is present; the static look-ups and label factories then work from that state. Each
// Update fades the panels by their distance from the player's floor, refreshes the labels on the
// current and the peeked layer, and fades out those on the others. Labels are reused through their
// active flag: a name is switched off only after its fade has reached zero.
ENGINE_REGISTER_COMPONENT(UIItemBuilder)

namespace {
constexpr const char* kLog = "UIItemBuilder";
}  // namespace

UIItemBuilder* UIItemBuilder::s_Instance = nullptr;
engine::Ref<engine::Transform> UIItemBuilder::m_playerTransform;
engine::Template* UIItemBuilder::m_SpeechBoxTemplate = nullptr;
engine::Template* UIItemBuilder::m_NameLabelTemplate = nullptr;
engine::Template* UIItemBuilder::m_TileHealthTemplate = nullptr;
engine::Ref<engine::Transform> UIItemBuilder::m_UIRootTransform;
std::vector<UIItemBuilder::LayerTextContainer> UIItemBuilder::m_TextRoots;
// Turns true only after Awake has found everything; until then layer checks fail, label creation
// returns null and Update does nothing.
bool UIItemBuilder::m_ValidData = false;
// The -1 differs from any real floor index, so the first Update on a floor sees a change and sets
// the panel alphas.
int UIItemBuilder::m_CurrentLayer = -1;
bool UIItemBuilder::m_StandingOnSomething = false;
bool UIItemBuilder::m_bCharacterNamesForcedToShow = false;
int UIItemBuilder::lastCharacterLayer = -1;
int UIItemBuilder::lastLayerIndex = -1;

void UIItemBuilder::DescribeFields(engine::FieldTable<UIItemBuilder>& f) {
    ENGINE_FIELD(f, PlayerTransform);
    ENGINE_FIELD(f, SpeechBoxTemplate);
    ENGINE_FIELD(f, NameLabelTemplate);
    ENGINE_FIELD(f, TileHealthTemplate);
    ENGINE_FIELD(f, TextRoots);
    ENGINE_FIELD(f, NumberOfShownNames);
}

// Statics outlive the component, so a new static member must be reset here too, or its value would
// carry over into the next builder.
void UIItemBuilder::ResetSharedState() {
    s_Instance = nullptr;
    m_playerTransform.Reset();
    m_SpeechBoxTemplate = m_NameLabelTemplate = m_TileHealthTemplate = nullptr;
    m_UIRootTransform.Reset();
    m_TextRoots.clear();
    m_ValidData = false;
    m_CurrentLayer = -1;
    m_StandingOnSomething = false;
    m_bCharacterNamesForcedToShow = false;
    lastCharacterLayer = -1;
    lastLayerIndex = -1;
}

void UIItemBuilder::Awake() {
    ResetSharedState();
    s_Instance = this;
    m_playerTransform = PlayerTransform;
    m_SpeechBoxTemplate = SpeechBoxTemplate;
    m_NameLabelTemplate = NameLabelTemplate;
    m_TileHealthTemplate = TileHealthTemplate;

    // Gathers every missing piece before reporting, so one log entry names them all.
    std::vector<std::string> missing;
    if (!m_SpeechBoxTemplate) missing.emplace_back("the speech-bubble template");
    if (!m_NameLabelTemplate) missing.emplace_back("the name-label template");
    if (!m_TileHealthTemplate) missing.emplace_back("the tile-health template");
    if (TextRoots.size() < 2) missing.emplace_back("TextRoots (two panels or more)");
    for (size_t i = 0; i < TextRoots.size(); ++i) {
        if (!TextRoots[i]) missing.push_back("TextRoots entry " + std::to_string(i));
    }
    engine::GameObject* uiRoot = engine::GameObject::Find("UI Root");
    if (!uiRoot) missing.emplace_back("an object named \"UI Root\"");
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
        engine::Log::Error("world labels are off, the builder lacks " + list, kLog);
        // Leaves m_ValidData false and m_TextRoots empty, which turns the labels off without each
        // caller having to know why.
        return;
    }
    m_UIRootTransform = uiRoot->GetTransform();
    // Must be set, and the containers below filled, before the pool is built: MakeLabel goes
    // through CheckValidLayer, which needs both.
    m_ValidData = true;
    for (const engine::Ref<engine::UIPanel>& panel : TextRoots) m_TextRoots.emplace_back(panel.Get());

    // Index 1 exists because fewer than two TextRoots entries ended Awake above. The pooled name
    // labels start inactive and wait in this layer's list.
    LayerTextContainer& pool = m_TextRoots[1];
    for (int i = 0; i < kNamePoolSize; ++i) {
        FollowingText* label = MakeLabel(1);
        if (!label) break;
        label->GetGameObject()->SetActive(false);
        pool.m_CharacterNames.emplace_back(label);
    }
}

void UIItemBuilder::OnDestroy() {
    // If another builder has already taken over in its Awake, the shared state is his and must
    // survive the end of this one.
    if (s_Instance == this) ResetSharedState();
}

engine::Transform* UIItemBuilder::PlayerTransformNow() {
    // Looks the player up by tag when the scene gave no transform or the cached one is gone. While
    // no player is found the result is null and the next call searches again.
    if (!m_playerTransform) {
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            m_playerTransform = player->GetTransform();
    }
    return m_playerTransform.Get();
}

// ---------------------------------------------------------------- layers

engine::Transform* UIItemBuilder::GetUIRootTransform() {
    return m_ValidData ? m_UIRootTransform.Get() : nullptr;
}

// Matches by substring: the layer name must contain the panel object's name, and the first match
// wins. The order of TextRoots therefore matters: with panels named A and AB in that order, layer
// AB gives index 0. No match gives -1.
int UIItemBuilder::GetLayerFromName(std::string_view strLayerName) {
    std::string name(strLayerName);
    // The player's layer belongs to no fixed floor, so the name of the floor he is on replaces it.
    // With no floor available the name stays as it is.
    if (name == "Player") {
        GameFloorWorld* world = GameFloorWorld::Get();
        const GameFloor* floor = world ? world->GetFloor(world->GetCurrentFloorIndex()) : nullptr;
        if (floor) name = floor->GetLayerName();
    }
    for (size_t i = 0; i < m_TextRoots.size(); ++i) {
        const engine::UIPanel* panel = m_TextRoots[i].m_Root.Get();
        if (panel && name.find(panel->GetGameObject()->GetName()) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

bool UIItemBuilder::CheckValidLayer(int iLayerIndex, std::string_view /*strOptionalDebug*/) {
    // The range test must come before the indexing, and the final test rejects a layer whose panel
    // no longer exists.
    return m_ValidData && iLayerIndex >= 0 && iLayerIndex < static_cast<int>(m_TextRoots.size()) &&
           m_TextRoots[static_cast<size_t>(iLayerIndex)].m_Root;
}

int UIItemBuilder::LayerOf(const engine::GameObject* go) {
    if (!go || !m_ValidData) return -1;
    return GetLayerFromName(engine::LayerMask::LayerToName(go->GetLayer()));
}

// The label comes back without a parent; MakeLabel attaches it to a layer's panel, other callers
// must place it themselves.
FollowingText* UIItemBuilder::CreateEmptyFollowText() {
    if (!m_ValidData || !m_NameLabelTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(m_NameLabelTemplate);
    if (!go) return nullptr;
    FollowingText* label = go->GetComponent<FollowingText>();
    if (!label) {
        engine::Log::Error("the name-label template has no FollowingText", kLog);
        // The instance is of no use without its FollowingText, so it is destroyed instead of being
        // left in the scene; the caller gets null.
        engine::Destroy(go);
    }
    return label;
}

FollowingText* UIItemBuilder::MakeLabel(int iLayerIndex) {
    if (!CheckValidLayer(iLayerIndex)) return nullptr;
    FollowingText* label = CreateEmptyFollowText();
    if (!label) return nullptr;
    label->GetTransform()->SetParent(m_TextRoots[static_cast<size_t>(iLayerIndex)].m_Root->GetTransform(),
                                     false);
    return label;
}

// ---------------------------------------------------------------- per frame

void UIItemBuilder::UpdateAlphas(int f, bool standing, int peek) {
    // The step by which a panel dims per floor of distance, steeper on floor 0. From floor 0 the
    // next layer gets 0.3 and the one after 0, as 1 - 1.4 is clamped. From floor 2, layer 3 gets
    // 0.6 and layer 4 gets 0.2.
    const float c = f == 0 ? 0.7f : 0.4f;
    for (size_t n = 0; n < m_TextRoots.size(); ++n) {
        const int i = static_cast<int>(n);
        float a;
        // Layer 0 is fully transparent from any other floor, however near; from floor 1 the
        // distance formula would have given it 0.6.
        if (i == 0 && f != 0) {
            a = 0.0f;
        } else if (i == f) {
            // Standing on something dims the player's own layer too: to 0.3 on floor 0, to 0.6 on
            // the others.
            a = standing ? 1.0f - c : 1.0f;
        } else if (i == peek) {
            a = 1.0f - c;
        } else {
            a = std::max(0.0f, 1.0f - c * static_cast<float>(std::abs(f - i)));
        }
        LayerTextContainer& layer = m_TextRoots[n];
        // Skips panels whose alpha stays the same; the stored value must therefore change together
        // with the panel's.
        if (a == layer.m_CurrentAlpha) continue;
        layer.m_CurrentAlpha = a;
        if (engine::UIPanel* panel = layer.m_Root.Get()) panel->SetAlpha(a);
    }
}

void UIItemBuilder::Update() {
    if (!m_ValidData) return;
    engine::Transform* player = PlayerTransformNow();
    GameFloorWorld* world = GameFloorWorld::Get();
    // Without a player or a world the labels keep the state of the last full update.
    if (!player || !world) return;

    const int f = world->GetCurrentFloorIndex();
    const Character* character = player->GetGameObject()->GetComponent<Character>();
    const bool standing = character && character->IsCharacterStandingOnSomething();
    const GameFloor* floor = world->GetFloor(f);
    // A peek of -1 equals no layer index, so only the current layer counts as visible then.
    const int peek = standing && floor && floor->IsFloorAbovePeekable() ? m_CurrentLayer + 1 : -1;
    if (f != m_CurrentLayer || standing != m_StandingOnSomething) {
        m_CurrentLayer = f;
        m_StandingOnSomething = standing;
        UpdateAlphas(f, standing, peek);
    }

    const engine::Vector3 at = player->GetPosition();
    for (size_t n = 0; n < m_TextRoots.size(); ++n) {
        const int i = static_cast<int>(n);
        // Other layers still need their update each frame, because their labels fade out over time
        // before they are switched off.
        if (i == peek || i == m_CurrentLayer) {
            UpdateVisibleLayer(m_TextRoots[n], at);
        } else {
            UpdateHiddenLayer(m_TextRoots[n]);
        }
    }
}

namespace {
// Accepts null, so callers can pass a reference's target unchecked.
bool Active(const FollowingText* label) {
    return label && label->GetGameObject()->ActiveSelf();
}

// Live labels only: a label destroyed with its scene leaves a null entry.
void DropDead(std::vector<engine::Ref<FollowingText>>& labels) {
    std::erase_if(labels, [](const engine::Ref<FollowingText>& r) { return !r; });
}
}  // namespace

void UIItemBuilder::UpdateVisibleLayer(LayerTextContainer& layer, engine::Vector3 player) {
    auto& names = layer.m_CharacterNames;
    // Dead entries must go first: the loops and the sort below work on the references that remain.
    DropDead(names);
    // Distances are refreshed before sorting, so the order reflects where the player is in this
    // frame.
    for (const auto& ref : names) {
        if (Active(ref.Get())) ref->UpdateDistanceFromPlayer(player);
    }
    // Mostly in order already from the last frame.
    const auto before = [](const engine::Ref<FollowingText>& a, const engine::Ref<FollowingText>& b) {
        return FollowingText::SortsBefore(a.Get(), b.Get());
    };
    if (!std::is_sorted(names.begin(), names.end(), before)) std::sort(names.begin(), names.end(), before);
    FollowingText* focused = layer.m_focusedItem.Get();
    for (size_t k = 0; k < names.size(); ++k) {
        FollowingText* label = names[k].Get();
        // Stopping here relies on SortsBefore placing active labels ahead of inactive ones.
        if (!Active(label)) break;
        // The first NumberOfShownNames labels in sort order show, the rest are told to hide. The
        // forced flag lifts that limit.
        if (static_cast<int>(k) < NumberOfShownNames || m_bCharacterNamesForcedToShow) {
            if (label != focused) label->SetNormal();
            // Earlier labels get the higher depth: 30, 27, 24 and so on. Map object names start at
            // 60 and item names at 90.
            label->depth(30 - 3 * static_cast<int>(k));
        } else {
            label->SetHidden();
        }
    }
    for (size_t k = names.size(); k-- > 0;) {
        FollowingText* label = names[k].Get();
        // Hiding only starts the fade, so the object stays active until its alpha is used up.
        if (Active(label) && label->FadeAlpha <= 0.0f) label->GetGameObject()->SetActive(false);
    }
    // Comes after the loop so that it has the last word, even when the focused label lies beyond
    // the limit and was just told to hide.
    if (focused) focused->SetFocused();

    // Converted once, as every health label of the layer is compared with the same player
    // position.
    const engine::Vector3 ui = UICameraHelper::WorldToUIPosition(player);
    const engine::Vector2 q{ui.x, ui.y};
    for (auto& [id, health] : layer.m_tileHeath) {
        ObjectHealth* label = health.Get();
        if (!label) continue;
        // The health label and its tile share an id. Once the tile is gone or inactive in the
        // hierarchy, its label is switched off at once, without a fade.
        const engine::GameObject* tracked = layer.m_tiles[id].Get();
        if (!tracked || !tracked->ActiveInHierarchy()) {
            label->GetGameObject()->SetActive(false);
        } else {
            label->CheckDistance(q);
        }
    }

    int k = 0;
    for (const auto& ref : layer.m_MapObjectNames) {
        if (Active(ref.Get())) ref->depth(60 - 3 * k);
        // Counts inactive and dead entries too, so a label's depth depends on its place in the
        // list and doesn't jump when another one is switched off.
        ++k;
    }
    k = 0;
    for (const auto& ref : layer.m_ItemNames) {
        if (Active(ref.Get())) ref->depth(90 - 3 * k);
        ++k;
    }
}

void UIItemBuilder::UpdateHiddenLayer(LayerTextContainer& layer) {
    auto& names = layer.m_CharacterNames;
    for (size_t k = names.size(); k-- > 0;) {
        FollowingText* label = names[k].Get();
        if (!Active(label)) continue;
        // Repeated each frame while the label is active; once the fade has run out the label is
        // switched off and skipped from then on.
        label->SetHidden();
        if (label->FadeAlpha <= 0.0f) label->GetGameObject()->SetActive(false);
    }
    if (FollowingText* focused = layer.m_focusedItem.Get()) {
        // Leaves the focused state before hiding, and the reference is dropped below, so the layer
        // has no focused label when it becomes visible again.
        focused->SetNormal();
        focused->SetHidden();
    }
    layer.m_focusedItem.Reset();
    for (auto& [id, health] : layer.m_tileHeath) {
        ObjectHealth* label = health.Get();
        if (label && label->GetGameObject()->ActiveSelf()) label->GetGameObject()->SetActive(false);
    }
}
