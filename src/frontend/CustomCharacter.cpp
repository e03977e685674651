// The customisation screen's entries and their write-through to the hand-over record.
#include "frontend/CustomCharacter.h"

#include <algorithm>
#include <regex>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frontend/GameCustomisationData.h"

// Keeps one character entry, its widgets and its record in GameCustomisationData in step. The Name
// and AnimationIndex setters store the value and then run OnUpdateName or OnUpdateAnimation, which
// refresh the widgets and write to the record. Initialise must run first: until it sets m_ID,
// HasID logs an error and both update steps return early, so a change stays in the entry's own
// members. The cycle methods and SetToCurrentPlayersIndex go through the same index setter.
ENGINE_REGISTER_COMPONENT(CustomCharacter)

void CustomCharacter::DescribeFields(engine::FieldTable<CustomCharacter>& f) {
    ENGINE_FIELD(f, m_Type);
    ENGINE_FIELD(f, m_BodySprite);
    ENGINE_FIELD(f, m_BodyAnimationController);
    ENGINE_FIELD(f, m_BodyAnimator);
    ENGINE_FIELD(f, m_NameLabel);
    ENGINE_FIELD(f, m_PortraitSprite);
}

std::string CustomCharacter::ControllerName(const engine::AnimatorController* controller) {
    if (!controller) return {};
    // The text form names the resource and its kind: "avatar_3_anims (AnimatorController)".
    const std::string& path = controller->GetResourcePath();
    const size_t slash = path.rfind('/');
    const std::string text =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + " (AnimatorController)";
    // Bracketed groups go together with the blanks before them, so the suffix added above is cut
    // off again along with any group in the resource's own name: "guard (1) (AnimatorController)"
    // becomes "guard".
    static const std::regex kGroups(R"(\s*?(?:\(.*?\)|\[.*?\]|\{.*?\}))");
    return std::regex_replace(text, kGroups, "");
}

bool CustomCharacter::HasID() const {
    if (!m_ID.empty()) return true;
    engine::Log::Error(kNoIdError, GetName());
    return false;
}

void CustomCharacter::Initialise(const std::string& CharacterID) {
    m_ID = CharacterID;
    m_Name = GameCustomisationData::GetCharacterName(m_ID).value_or(std::string());
    OnUpdateName();
    // The setter clamps, so a record number of 0 gives -1 and ends up as look 0, which is written
    // back as 1.
    AnimationIndex(GameCustomisationData::GetAnimationNameIndex(m_ID) - 1);
    // The cast drops the fraction, so a draw of 0.5 gives 4999.
    m_PrisonerNumber = static_cast<int>(engine::Random::Value() * static_cast<float>(kMaxPrisonerNumber));
}

void CustomCharacter::Name(std::string name) {
    m_Name = std::move(name);
    OnUpdateName();
}

void CustomCharacter::AnimationIndex(int index) {
    if (NumLooks() == 0) return;
    m_AnimationIndex = std::clamp(index, 0, NumLooks() - 1);
    OnUpdateAnimation();
}

const std::string* CustomCharacter::BodySprite() const {
    // The index is bounded by the controller list, which may be longer than m_BodySprite, and it
    // is -1 until a look is set.
    if (m_AnimationIndex < 0 || m_AnimationIndex >= static_cast<int>(m_BodySprite.size())) return nullptr;
    return &m_BodySprite[static_cast<size_t>(m_AnimationIndex)];
}

void CustomCharacter::CycleNextAnimation() {
    if (NumLooks() == 0) return;
    // With 4 looks, 3 goes to 0; an unset -1 also gives 0.
    AnimationIndex((std::max(m_AnimationIndex, -1) + 1) % NumLooks());
}

void CustomCharacter::CyclePreviousAnimation() {
    if (NumLooks() == 0) return;
    AnimationIndex(m_AnimationIndex <= 0 ? NumLooks() - 1 : m_AnimationIndex - 1);
}

void CustomCharacter::SetNameLabel(const std::string& tempLabelName) {
    if (m_NameLabel) m_NameLabel->SetText(tempLabelName);
}

void CustomCharacter::SetToCurrentPlayersIndex() {
    AnimationIndex(GameCustomisationData::AnimationIndex);
}

void CustomCharacter::OnUpdateName() {
    if (!HasID()) return;
    GetGameObject()->SetName(m_ID + " " + m_Name);
    SetNameLabel(m_Name);
    GameCustomisationData::SetName(m_ID, m_Name);
    if (m_Type == CharacterType::Player) GameCustomisationData::SetPlayerName(m_Name);
}

void CustomCharacter::OnUpdateAnimation() {
    if (!HasID()) return;
    // The index is in range because AnimationIndex clamps it against this same list just before
    // the call.
    engine::AnimatorController* controller = m_BodyAnimationController[static_cast<size_t>(m_AnimationIndex)];
    if (m_BodyAnimator && controller) m_BodyAnimator->SetController(controller);
    if (m_PortraitSprite) {
        const std::string* sprite = BodySprite();
        m_PortraitSprite->SetSpriteName(sprite ? *sprite : std::string());
    }
    GameCustomisationData::SetAnimationIndex(m_ID, m_AnimationIndex + 1);
    if (m_Type != CharacterType::Player) return;
    GameCustomisationData::AnimationIndex = m_AnimationIndex;
    // A look without a controller keeps the player's controller as it was.
    if (controller) GameCustomisationData::SetPlayerAnimation(ControllerName(controller));
}
