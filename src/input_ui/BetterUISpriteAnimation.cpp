// Sprite frame animation.
#include "input_ui/BetterUISpriteAnimation.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/xml/XmlConvert.h"

// Builds named lists of sprite names from the atlas and steps through the current one as time
// passes. RebuildSpriteList fills the map of sets, Play, ReversePlay and Reset choose a set and a
// direction or frame, and Update moves the shared index and shows the frame. The lists are not
// refreshed by themselves: a changed atlas or custom set needs another RebuildSpriteList.
ENGINE_REGISTER_COMPONENT(BetterUISpriteAnimation)

namespace {
constexpr const char* kNormal = "normal";
}  // namespace

void BetterUISpriteAnimation::CustomAnimationSet::DescribeFields(engine::FieldTable<CustomAnimationSet>& f) {
    ENGINE_FIELD(f, name);
    ENGINE_FIELD(f, frames);
}

void BetterUISpriteAnimation::DescribeFields(engine::FieldTable<BetterUISpriteAnimation>& f) {
    ENGINE_FIELD(f, m_FrameRate);
    ENGINE_FIELD(f, m_Prefix);
    ENGINE_FIELD(f, m_StartActive);
    ENGINE_FIELD(f, m_Loop);
    ENGINE_FIELD(f, m_Reverse);
    ENGINE_FIELD(f, m_SnapToPixel);
    ENGINE_FIELD(f, m_DefaultAnimation);
    ENGINE_FIELD(f, m_CustomAnimationSets);
    ENGINE_FIELD(f, m_Sprite);
}

void BetterUISpriteAnimation::Start() {
    RebuildSpriteList();
    if (!m_StartActive) {
        // Reset shows the first frame but also starts playing, so Stop has to come after it.
        Reset();
        Stop();
    }
}

void BetterUISpriteAnimation::namePrefix(const std::string& prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildSpriteList();
}

void BetterUISpriteAnimation::RebuildSpriteList() {
    if (!m_Sprite) m_Sprite = GetComponent<engine::UISprite>();
    std::vector<std::string> normal;
    if (engine::UISprite* sprite = m_Sprite.Get()) {
        if (const engine::UIAtlas* atlas = sprite->GetAtlas()) {
            for (const std::string& n : atlas->GetSpriteNames()) {
                // An empty prefix matches every sprite of the atlas.
                if (n.starts_with(m_Prefix)) normal.push_back(n);
            }
        }
    }
    // Plain text order decides the frame numbers: "run10" sorts before "run2", so numbered names
    // need leading zeros.
    std::sort(normal.begin(), normal.end());
    m_AnimationSet[kNormal] = normal;
    if (!normal.empty()) {
        for (const CustomAnimationSet& set : m_CustomAnimationSets) {
            if (set.name.empty() || set.frames.empty()) continue;
            std::vector<std::string> frames;
            std::string_view rest = set.frames;
            while (true) {
                const size_t comma = rest.find(',');
                int n = -1;
                // For the last part comma is npos and substr takes all that is left. With three
                // normal frames, "2,0,9" gives frames 2 and 0, and the 9 is dropped.
                if (engine::XmlConvert::TryParse(rest.substr(0, comma), n) && n >= 0 &&
                    n < static_cast<int>(normal.size()))
                    frames.push_back(normal[static_cast<size_t>(n)]);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
            // Stored even when every part was skipped; playing such an empty set succeeds but
            // shows nothing. Later sets still take their numbers from the local normal list, even
            // if a custom set replaced the "normal" entry.
            m_AnimationSet[set.name] = std::move(frames);
        }
    }
    if (m_AnimationSet.contains(m_DefaultAnimation)) {
        m_currentSet = m_DefaultAnimation;
    } else {
        // The "normal" set was stored above, so this fallback exists even when it is empty. The
        // default name itself is overwritten, so Reset uses "normal" too.
        m_DefaultAnimation = m_currentSet = kNormal;
    }
}

const std::vector<std::string>& BetterUISpriteAnimation::Frames(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid.
    static const std::vector<std::string> none;
    auto it = m_AnimationSet.find(name);
    return it == m_AnimationSet.end() ? none : it->second;
}

const std::vector<std::string>* BetterUISpriteAnimation::Current() const {
    auto it = m_AnimationSet.find(m_currentSet);
    return it == m_AnimationSet.end() ? nullptr : &it->second;
}

int BetterUISpriteAnimation::GetFrameCount(const std::string& name) const {
    return static_cast<int>(Frames(name).size());
}

void BetterUISpriteAnimation::ShowFrame() {
    engine::UISprite* sprite = m_Sprite.Get();
    const std::vector<std::string>* frames = Current();
    // The index can lie outside the current set, because Play keeps it when changing to a shorter
    // one.
    if (!sprite || !frames || m_Index < 0 || m_Index >= static_cast<int>(frames->size())) return;
    sprite->SetSpriteName((*frames)[static_cast<size_t>(m_Index)]);
    if (m_SnapToPixel) sprite->MakePixelPerfect();
}

void BetterUISpriteAnimation::Reset() {
    m_Index = 0;
    m_Active = true;
    m_currentSet = m_DefaultAnimation;
    ShowFrame();
}

bool BetterUISpriteAnimation::Play(const std::string& name) {
    if (!m_AnimationSet.contains(name)) return false;
    // Only the state changes here; the sprite keeps its picture until Update makes the next step.
    m_currentSet = name;
    m_Reverse = false;
    m_Active = true;
    return true;
}

bool BetterUISpriteAnimation::ReversePlay(const std::string& name) {
    if (!m_AnimationSet.contains(name)) return false;
    m_currentSet = name;
    m_Reverse = true;
    m_Active = true;
    // The inner max keeps the upper bound at 0 for an empty set, as std::clamp needs bounds in
    // order.
    m_Index = std::clamp(m_Index, 0, std::max(GetFrameCount(name) - 1, 0));
    return true;
}

void BetterUISpriteAnimation::Update() {
    const std::vector<std::string>* frames = Current();
    // Returns before time is added, so a stopped animation gathers none; the rate check also
    // prevents a division by zero.
    if (!m_Active || !frames || frames->empty() || m_FrameRate <= 0) return;
    m_Delta += engine::Time::UnscaledDeltaTime();
    const float rate = 1.0f / static_cast<float>(m_FrameRate);
    if (!(m_Delta > rate)) return;
    // Takes off one step rather than zeroing. At 10 frames per second, a 0.25 s frame makes one
    // step and leaves 0.15 s for the following updates.
    m_Delta -= rate;
    const int count = static_cast<int>(frames->size());
    if (m_Reverse) {
        if (--m_Index < 0) {
            m_Index = count - 1;
            m_Active = m_Loop;
        }
    } else if (++m_Index >= count) {
        m_Index = 0;
        m_Active = m_Loop;
    }
    // Without looping, the index has wrapped and playing has stopped, so the sprite keeps the last
    // frame shown.
    if (m_Active) ShowFrame();
}
