// One person of the customisation screen's row: character id, name, body look and prisoner number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// The entry mirrors its person's record in GameCustomisationData: setting the name or the look
// writes it there (and, for the player, the record's player name, look index and controller).
// Looks are 0-based here and 1-based in the record; the number of looks is the length of
// m_BodyAnimationController, and an entry without controllers keeps its look untouched.
class CustomCharacter : public engine::Component {
public:
    enum class CharacterType : int32_t { Player = 0, Inmate = 1, Guard = 2 };

    static constexpr const char* kNoIdError = "Character has no ID. Please ensure Initialise is called";
    static constexpr const char* kUnsetName = "UNSET";
    // Prisoner numbers are drawn from 0 to this, both included.
    static constexpr int kMaxPrisonerNumber = 9999;

    // Template data.
    CharacterType m_Type = CharacterType::Inmate;
    // The portrait sprite of each look, by look index.
    std::vector<std::string> m_BodySprite;
    // The body controller of each look, by look index.
    std::vector<engine::AnimatorController*> m_BodyAnimationController;
    engine::Ref<engine::Animator> m_BodyAnimator;
    engine::Ref<engine::UILabel> m_NameLabel;
    // The entry's own picture of the current look (the portrait of m_BodySprite); optional.
    engine::Ref<engine::UISprite> m_PortraitSprite;

    // State.
    std::string m_Name = kUnsetName;
    int m_AnimationIndex = -1;
    int m_PrisonerNumber = 0;

    // Binds the entry to the id, then takes name and look from the record and draws a number.
    void Initialise(const std::string& CharacterID);

    const std::string& Name() const { return m_Name; }
    void Name(std::string name);
    const std::string& ID() const { return m_ID; }
    int AnimationIndex() const { return m_AnimationIndex; }
    // Clamped into the looks; ignored without looks.
    void AnimationIndex(int index);
    int PrisonerNumer() const { return m_PrisonerNumber; }
    // The current look's portrait; null when the look index is outside m_BodySprite.
    const std::string* BodySprite() const;
    int NumLooks() const { return static_cast<int>(m_BodyAnimationController.size()); }

    // Next wraps from the last look to the first (an unset look goes to the first); previous
    // wraps from the first to the last. Nothing without looks.
    void CycleNextAnimation();
    void CyclePreviousAnimation();
    // Shows a text in the name label without storing it.
    void SetNameLabel(const std::string& tempLabelName);
    // The look of the record's player look index.
    void SetToCurrentPlayersIndex();

    // The controller's bare name: its text form without bracketed groups ("avatar_3_anims").
    static std::string ControllerName(const engine::AnimatorController* controller);

    static void DescribeFields(engine::FieldTable<CustomCharacter>& f);

private:
    void OnUpdateName();
    void OnUpdateAnimation();
    bool HasID() const;

    std::string m_ID;
};
ENGINE_ENUM_NAMES(CustomCharacter::CharacterType, Player, Inmate, Guard)
