// World labels: binding, colours, looks, fading and placement over the followed object.
#include "hud/FollowingText.h"

#include "ai/AIOpinionHandler.h"
#include "ai/NamesManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "framework/Localization.h"
#include "input_ui/UICameraHelper.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "world/MainCamera.h"

// Keeps a text label over an object in the world. SetItemToFollow binds the object and caches the
// components that SetTextType needs to choose a colour, so binding comes first. Unless
// force-hidden, each Update places the label, fades it when neither forced to show nor held by
// focus, and then refreshes the colour or alpha. FadeAlpha links these steps: Fade lowers it,
// SetFocused and Reset put it back to 1, and SetNPCNameColor applies it. SetNormal and SetFocused
// switch between the two looks.
ENGINE_REGISTER_COMPONENT(FollowingText)

namespace {
// Stands for "no position yet": as a last position it differs from any real place, so the next
// PositionSelf sees a move.
const engine::Vector3 kNowhere{-999.0f, -999.0f, -999.0f};

engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}
}  // namespace

void FollowingText::DescribeFields(engine::FieldTable<FollowingText>& f) {
    ENGINE_FIELD(f, fadeTime);
    ENGINE_FIELD(f, m_Label);
    ENGINE_FIELD(f, m_Background);
    ENGINE_FIELD(f, m_Cursor);
    ENGINE_FIELD(f, m_FocusedBackground);
    ENGINE_FIELD(f, m_UnFocusedBackground);
    ENGINE_FIELD(f, m_normal_scale);
    ENGINE_FIELD(f, m_focused_scale);
}

// The label speaks for the whole widget; without one the answer is 0, fully transparent.
float FollowingText::alpha() const {
    const engine::UILabel* l = m_Label.Get();
    return l ? l->GetAlpha() : 0.0f;
}

void FollowingText::alpha(float a) {
    if (engine::UILabel* l = m_Label.Get()) l->SetAlpha(a);
    if (engine::UISprite* b = m_Background.Get()) b->SetAlpha(a);
}

int FollowingText::depth() const {
    const engine::UILabel* l = m_Label.Get();
    return l ? l->GetDepth() : 0;
}

// Keeps the layers in order with the text on top: a depth of 10 puts the label at 10, the cursor
// at 9 and the background at 8.
void FollowingText::depth(int d) {
    if (engine::UILabel* l = m_Label.Get()) l->SetDepth(d);
    if (engine::UISprite* c = m_Cursor.Get()) c->SetDepth(d - 1);
    if (engine::UISprite* b = m_Background.Get()) b->SetDepth(d - 2);
}

std::string FollowingText::Text() const {
    const engine::UILabel* l = m_Label.Get();
    return l ? l->GetText() : std::string();
}

void FollowingText::Text(const std::string& text) {
    engine::UILabel* l = m_Label.Get();
    if (!l) return;
    // A desk's owner text overrides whatever the caller passes, until another object is bound.
    if (!m_DeskName.empty()) {
        l->SetText(m_DeskName);
        return;
    }
    l->SetText(text);
    l->GetGameObject()->SetName(text);
}

void FollowingText::SetItemToFollow(engine::GameObject* item) {
    // Binding the same object again costs nothing and keeps the cached components and the desk
    // name.
    if (m_Parent.Get() == item) return;
    m_ItemObject.Reset();
    m_OpinionHandler.Reset();
    m_Parent = item;
    // Cleared before anything else is looked up, since Text would otherwise go on showing the
    // previous desk's owner.
    m_DeskName.clear();
    if (!item) return;
    m_ItemObject = item->GetComponent<ItemObject>();
    m_OpinionHandler = item->GetComponent<AIOpinionHandler>();
    // Desks are recognised by the exact object name. One without a container, or whose owner has
    // no name, keeps the ordinary text.
    if (item->GetName() == "Desk") {
        ItemInventory* inventory = item->GetComponent<ItemInventory>();
        ItemContainer* container = inventory ? inventory->GetItemContainer() : nullptr;
        const NamesManager* names = NamesManager::GetInstance();
        if (container && names) {
            const std::optional<std::string> owner = names->GetNameByID(container->GetOwnerID());
            if (owner && !owner->empty()) {
                std::string text = Localization::Get("Text.Item.CharactersDesk");
                const std::string key = "%name%";
                // The search resumes behind the inserted name, so a name that itself held the key
                // could not loop forever. With "%name% desk" and the owner "Ann" the match at 0 is
                // replaced and the search goes on from 3.
                for (size_t at = text.find(key); at != std::string::npos;
                     at = text.find(key, at + owner->size()))
                    text.replace(at, key.size(), *owner);
                m_DeskName = text;
                // m_DeskName has to be set before this call, because Text reads the member and
                // ignores its argument when it is filled.
                Text(m_DeskName);
            }
        }
    }
    m_ParentTransform = item->GetTransform();
}

void FollowingText::SetTextType(FollowTextType type) {
    m_Type = type;
    // Reads the cached components, so with nothing bound an item label turns white and a name
    // label keeps its colour.
    SetupColour();
}

void FollowingText::SetupColour() {
    engine::UILabel* l = m_Label.Get();
    if (!l) return;
    switch (m_Type) {
        case FollowTextType::MapObject:
            l->SetColor(engine::Color::white());
            break;
        case FollowTextType::Item: {
            const ItemObject* item = m_ItemObject.Get();
            l->SetColor(item && item->IsContraband() ? engine::Color{1.0f, 0.21960784f, 0.21960784f, 1.0f}
                                                     : engine::Color::white());
            break;
        }
        case FollowTextType::CharacterName:
            SetNPCNameColor();
            break;
        default:
            break;
    }
    // Read back from the label so that SetNormal can restore it, also when the branch above left
    // the colour alone.
    m_UnFocusedColor = l->GetColor();
}

// Tests from the top down with inclusive lower limits: 61 is Like, 60.9 is Neutral, 80.5 is still
// Like, and anything below 21, negative values included, is Hate.
FollowingText::OpinionState FollowingText::BandOf(float o) {
    if (o >= 81.0f) return OpinionState::Love;
    if (o >= 61.0f) return OpinionState::Like;
    if (o >= 41.0f) return OpinionState::Neutral;
    if (o >= 21.0f) return OpinionState::Dislike;
    return OpinionState::Hate;
}

void FollowingText::SetNPCNameColor() {
    // Labels of the other types have no opinion colour; for them this step only carries FadeAlpha
    // to the text and the background.
    if (m_Type != FollowTextType::CharacterName) {
        alpha(FadeAlpha);
        return;
    }
    const AIOpinionHandler* opinion = m_OpinionHandler.Get();
    if (!m_Parent.Get() || !opinion) return;
    const OpinionState band = BandOf(opinion->GetOpinion());
    // The colour is written only when the opinion crosses into another band, so a change from 62
    // to 75 does nothing.
    if (band == m_currentOpinion) return;
    m_currentOpinion = band;
    engine::Color c;
    switch (band) {
        case OpinionState::Hate:
            c = Rgb(255, 0, 0);
            break;
        case OpinionState::Dislike:
            c = Rgb(255, 200, 0);
            break;
        case OpinionState::Neutral:
            c = Rgb(255, 247, 0);
            break;
        case OpinionState::Like:
            c = Rgb(214, 249, 2);
            break;
        default:
            c = Rgb(0, 255, 0);
            break;
    }
    SetTextColour(c);
    // The new colour comes with alpha 1, so the current fade is applied after it; in the other
    // order a faded name would flash up on a band change.
    if (engine::UILabel* l = m_Label.Get()) l->SetAlpha(FadeAlpha);
}

void FollowingText::SetTextColour(engine::Color col) {
    m_UnFocusedColor = col;
    if (engine::UILabel* l = m_Label.Get()) l->SetColor(col);
}

void FollowingText::PositionSelf() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    const engine::Transform* target = m_ParentTransform.Get();
    if (!target) return;
    bool moved = false;
    const engine::Vector3 at = target->GetPosition();
    // The last positions of target and camera are remembered, and the projection is skipped when
    // neither has changed.
    if (at != m_LastPosition) {
        m_LastPosition = at;
        moved = true;
    }
    // Looked up late and tried again on later calls, as the main camera may not exist yet.
    if (!m_CameraTransform) m_CameraTransform = MainCamera::TheTransform;
    const engine::Transform* camera = m_CameraTransform.Get();
    // Without a camera the old value is compared with itself, so only a move of the target
    // repositions the label.
    const engine::Vector3 cameraAt = camera ? camera->GetPosition() : m_LastCameraPosition;
    if (cameraAt != m_LastCameraPosition) {
        m_LastCameraPosition = cameraAt;
    } else if (!moved) {
        return;
    }
    const engine::Vector3 p = UICameraHelper::WorldToUIPosition(at);
    // A depth of 0 keeps the label in the UI plane whatever the projection returns.
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
}

void FollowingText::SetWidgetAlphas(float text, float background, float cursor) {
    if (engine::UILabel* l = m_Label.Get()) l->SetAlpha(text);
    if (engine::UISprite* b = m_Background.Get()) b->SetAlpha(background);
    if (engine::UISprite* c = m_Cursor.Get()) c->SetAlpha(cursor);
}

void FollowingText::Reset() {
    m_bShowCursor = false;
    ForcedShow = false;
    // Both positions must be forgotten before PositionSelf below, or a label reused at the same
    // spot would be taken as already placed. If the object is inactive now, they stay forgotten
    // until a call finds it active.
    m_LastPosition = kNowhere;
    m_LastCameraPosition = kNowhere;
    fadeTime = 1.0f;
    FadeAlpha = 1.0f;
    m_bFocused = false;
    PositionSelf();
    if (engine::UILabel* l = m_Label.Get()) l->SetAlpha(fNormalTransparency);
    GetTransform()->SetLocalScale(engine::Vector3::one());
    FocusFadeTime = kFocusHoldTime;
    m_FocusFadeTimer = kFocusHoldTime;
}

void FollowingText::SetNormal() {
    if (engine::UILabel* l = m_Label.Get()) l->SetColor(m_UnFocusedColor);
    if (engine::UISprite* b = m_Background.Get()) b->SetColor(m_UnFocusedBackground);
    m_bFocused = false;
    m_bShowCursor = false;
    // Follows the colour changes, which bring an alpha of their own.
    SetWidgetAlphas(fNormalTransparency, fNormalTransparency, 0.0f);
    // A forced label does not fade in Update, so one caught half faded would stay that way unless
    // restored here.
    if (ForcedShow) FadeAlpha = 1.0f;
    GetTransform()->SetLocalScale(m_normal_scale);
    PositionSelf();
}

void FollowingText::SetFocused() {
    // Calling this again while focused does not restart the hold time; the label has to lose focus
    // first.
    if (m_bFocused) return;
    if (engine::UISprite* b = m_Background.Get()) b->SetColor(m_FocusedBackground);
    SetWidgetAlphas(1.0f, 1.0f, 1.0f);
    FadeAlpha = 1.0f;
    m_bFocused = true;
    m_bShowCursor = true;
    // Update counts this down and starts the fade once it falls below zero.
    m_FocusFadeTimer = FocusFadeTime;
    GetTransform()->SetLocalScale(m_normal_scale * m_focused_scale);
    depth(iFocusedItemDepth);
    PositionSelf();
}

void FollowingText::SetHidden() {
    // Nothing disappears at once: without focus the label fades out over the next updates, unless
    // ForcedShow holds it.
    m_bFocused = false;
    m_bShowCursor = false;
}

int FollowingText::GetParentInstanceID() const {
    const engine::GameObject* parent = m_Parent.Get();
    return parent ? parent->GetInstanceID() : -2;
}

void FollowingText::UpdateDistanceFromPlayer(engine::Vector3 playerPosition) {
    const engine::GameObject* parent = m_Parent.Get();
    if (!parent) return;
    // SortsBefore compares this stored value, so it must be refreshed before sorting; with no
    // parent the old distance stays.
    fDistanceFromPlayer = engine::Vector3::Distance(playerPosition, parent->GetTransform()->GetPosition());
}

void FollowingText::Fade() {
    // fadeTime is the length of a full fade in seconds: at 2 and a frame of 0.1 s the step is
    // 0.05. Zero or less fades out in a single frame and avoids the division.
    const float step = fadeTime > 0.0f ? engine::Time::DeltaTime() / fadeTime : 1.0f;
    FadeAlpha -= engine::Mathf::Clamp01(step);
    SetWidgetAlphas(FadeAlpha, FadeAlpha, m_bShowCursor ? FadeAlpha : 0.0f);
}

// Active labels come first, and among them the farther one: distance 8 sorts before 3. Two
// inactive labels, or two at equal distance, answer false both ways, as a sort's ordering
// requires.
bool FollowingText::SortsBefore(const FollowingText* a, const FollowingText* b) {
    const bool activeA = a->GetGameObject()->ActiveSelf(), activeB = b->GetGameObject()->ActiveSelf();
    if (activeA != activeB) return activeA;
    if (!activeA) return false;
    return a->fDistanceFromPlayer > b->fDistanceFromPlayer;
}

void FollowingText::Start() {
    PositionSelf();
    if (engine::UILabel* l = m_Label.Get()) l->SetAlpha(fNormalTransparency);
    GetTransform()->SetLocalScale(m_normal_scale);
    FocusFadeTime = kFocusHoldTime;
    m_FocusFadeTimer = kFocusHoldTime;
}

void FollowingText::Update() {
    if (m_bForceHidden) {
        // The cursor too, so a focused label is hidden as well.
        SetWidgetAlphas(0.0f, 0.0f, 0.0f);
        // Leaves before the fade and the hold timer, so both stand still while the label is
        // force-hidden.
        return;
    }
    PositionSelf();
    if (!ForcedShow) {
        const engine::GameObject* parent = m_Parent.Get();
        // Focus holds off the fade only while time remains and the followed object is there and
        // active; losing any of these starts it.
        if (!m_bFocused || m_FocusFadeTimer < 0.0f || !parent || !parent->ActiveInHierarchy()) {
            Fade();
        } else {
            m_FocusFadeTimer -= engine::Time::DeltaTime();
        }
    }
    // Comes after Fade so that labels other than character names get this frame's FadeAlpha, not
    // the last one.
    SetNPCNameColor();
}
