// One world label that follows an object: a character's name, an item, a map object or a desk.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class AIOpinionHandler;
class ItemObject;

enum class FollowTextType { INVALID = -1, CharacterName = 0, Item = 1, MapObject = 2, count = 3 };
ENGINE_ENUM_NAMES(FollowTextType, INVALID, CharacterName, Item, MapObject, count)

// The builder (UIItemBuilder) creates, pools, orders and focuses the labels; characters keep the
// one over them (Character::m_CharacterNameTagIndex) to hide or rename it.
//
// Looks: normal (alpha 0.5), focused (alpha 1, cursor, holds for FocusFadeTime) and hidden. Each
// frame an unforced label that is not focused (or whose focus ran out, or whose object went
// inactive) fades by the scaled frame time over fadeTime, so labels hold while the game is
// paused; FadeAlpha is not clamped and goes below 0, which the builder reads as faded out.
// ForceHidden keeps the label fully transparent over every look.
class FollowingText : public engine::Component {
public:
    enum class OpinionState { INVALID = 0, Hate = 1, Dislike = 2, Neutral = 3, Like = 4, Love = 5 };

    static constexpr float fNormalTransparency = 0.5f;
    static constexpr float fFocusedTransparency = 0.75f;
    static constexpr int iFocusedItemDepth = 35;
    static constexpr float kFocusHoldTime = 600.0f;

    // The text's alpha; setting it sets text and background.
    float alpha() const;
    void alpha(float a);
    // The text's depth; d puts the text at d, the cursor at d - 1 and the background at d - 2.
    int depth() const;
    void depth(int d);
    // A desk label keeps its desk text: setting shows m_DeskName when that is not empty, else the
    // value, and renames the text widget's object to it.
    std::string Text() const;
    void Text(const std::string& text);

    // Binds the label to an object (nothing when it already follows it). A "Desk" whose
    // container has a named owner shows "Text.Item.CharactersDesk" with the owner's name.
    void SetItemToFollow(engine::GameObject* item);
    void SetTextType(FollowTextType type);
    FollowTextType GetTextType() const { return m_Type; }
    // Colours by type and remembers the text colour as the normal one.
    void SetupColour();
    // A character name takes the colour of the follower's opinion band of the player; it is
    // recoloured only when the band changes. Other types only take FadeAlpha.
    void SetNPCNameColor();
    void SetTextColour(engine::Color col);
    // Places the label over its object through the game and UI cameras; only when the object or
    // the game camera moved since the last placement.
    void PositionSelf();
    // A pooled label shown again for the same character; text, follower and colours stay.
    void Reset();
    void SetNormal();
    void SetFocused();
    void SetHidden();
    void ForceHidden(bool force) { m_bForceHidden = force; }
    void CursorOn() { m_bShowCursor = true; }
    void CursorOff() { m_bShowCursor = false; }
    // The followed object's instance id; -2 when it follows nothing.
    int GetParentInstanceID() const;
    engine::GameObject* GetParent() const { return m_Parent.Get(); }
    bool Follows(const engine::GameObject* go) const { return go && m_Parent.Get() == go; }
    void UpdateDistanceFromPlayer(engine::Vector3 playerPosition);
    void Fade();
    bool IsFocused() const { return m_bFocused; }
    bool IsCursorShown() const { return m_bShowCursor; }

    // The builder's order: active labels first, the farther from the player first among them.
    static bool SortsBefore(const FollowingText* a, const FollowingText* b);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<FollowingText>& f);

    // Data fields.
    float fadeTime = 1.0f;
    float FadeAlpha = 1.0f;
    float fDistanceFromPlayer = 0.0f;
    engine::Ref<engine::UILabel> m_Label;
    engine::Ref<engine::UISprite> m_Background;
    engine::Ref<engine::UISprite> m_Cursor;
    bool m_bFocused = false;
    // Claimed by a character; never cleared, so a claimed pool label stays that character's.
    bool m_LockedToParent = false;
    engine::Vector3 m_LastCameraPosition{-999.0f, -999.0f, -999.0f};
    engine::Vector3 m_LastPosition{-999.0f, -999.0f, -999.0f};
    std::string m_DeskName;
    OpinionState m_currentOpinion = OpinionState::INVALID;
    bool m_bForceHidden = false;
    engine::Color m_FocusedBackground = engine::Color::white();
    engine::Color m_UnFocusedBackground = engine::Color::white();
    engine::Color m_UnFocusedColor = engine::Color::white();
    engine::Vector3 m_normal_scale = engine::Vector3::one();
    float m_focused_scale = 1.0f;
    float FocusFadeTime = 3.0f;
    float m_FocusFadeTimer = kFocusHoldTime;
    bool m_bShowCursor = false;
    bool ForcedShow = false;

private:
    void SetWidgetAlphas(float text, float background, float cursor);
    static OpinionState BandOf(float opinion);

    engine::Ref<engine::GameObject> m_Parent;
    engine::Ref<ItemObject> m_ItemObject;
    engine::Ref<AIOpinionHandler> m_OpinionHandler;
    FollowTextType m_Type = FollowTextType::INVALID;
    engine::Ref<engine::Transform> m_ParentTransform;
    engine::Ref<engine::Transform> m_CameraTransform;
};
ENGINE_ENUM_NAMES(FollowingText::OpinionState, INVALID, Hate, Dislike, Neutral, Like, Love)
