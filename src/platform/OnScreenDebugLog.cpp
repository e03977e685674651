// The developers' on-screen logs: window, scrolling, show chord, text element and camera.
#include "platform/OnScreenDebugLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenCanvas.h"
#include "input_ui/PlatformInput.h"
#include "platform/DebugStepLogger.h"
#include "platform/TrackedDebugLogger.h"

namespace {
// Shows a developers' log as a scrolling window of text on a label drawn by a camera that the logs
// share. The derived loggers supply the entries, header and footer, and NoteAdded wakes the
// component when there is something to show. Each Update of a shown log places the label, rebuilds
// the text from m_CurrentStartDisplay and then handles scrolling, so a scroll becomes visible in
// the next frame. Entries carry "<color=...>" tags, which are turned into the toolkit's codes just
// before the text reaches the label.
constexpr float kDoubleClickTime = 0.2f;
constexpr const char* kTextChild = "Text";

// A colour component times 255, truncated toward zero as an int (kept in the int range).
int Channel(float v) {
    const double scaled = static_cast<double>(v) * 255.0;
    // Only a NaN differs from itself. It has to be caught here because clamp would let it through,
    // and converting it to int is undefined.
    if (!(scaled == scaled)) return 0;
    // The limits keep the conversion defined for huge values. In range the fraction is dropped:
    // 0.5 gives 127.5 and so 127.
    return static_cast<int>(std::clamp(scaled, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The toolkit's code for a colour name or "#RRGGBB"; empty for anything else.
std::string ToolkitCode(std::string_view colour) {
    struct Named {
        std::string_view name, code;
    };
    // The match is exact and in lower case, so "Red" is not found.
    static constexpr Named kNames[] = {{"cyan", "[00FFFF]"},  {"orange", "[FFA500]"}, {"red", "[FF0000]"},
                                       {"white", "[FFFFFF]"}, {"yellow", "[FFFF00]"}, {"green", "[00FF00]"}};
    for (const Named& n : kNames)
        if (colour == n.name) return std::string(n.code);
    // The length is tested first, so colour[0] is not read from an empty view. "#00ff00" passes
    // and becomes "[00FF00]".
    if (colour.size() == 7 && colour[0] == '#' && std::all_of(colour.begin() + 1, colour.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        std::string code = "[";
        for (char c : colour.substr(1))
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return code + "]";
    }
    return {};
}
}  // namespace

void OnScreenDebugLog::DescribeFields(engine::FieldTable<OnScreenDebugLog>& f) {
    ENGINE_FIELD(f, m_DebugOutput);
    ENGINE_FIELD(f, m_LinesToDisplay);
    ENGINE_FIELD(f, m_LinesToScrollPerPress);
    ENGINE_FIELD(f, m_AutoLockToLastLine);
}

std::string OnScreenDebugLog::GetHexFromColor(engine::Color color) {
    // A negative component becomes a large unsigned number: -0.1 gives -25 and prints as FFFFFFE7.
    // Three of these with the "#" and the terminator take 26 characters, so the buffer holds the
    // worst case.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(Channel(color.r)),
                  static_cast<unsigned>(Channel(color.g)), static_cast<unsigned>(Channel(color.b)));
    return buffer;
}

// Copies the text in one pass and swaps the tags as it meets them.
// "<color=red>a<color=blue>b</color>c</color>" becomes "[FF0000]abc[-]": blue has no code, so its
// entry in opened is false and the first close writes nothing, while the second one closes red.
std::string OnScreenDebugLog::ToToolkitColours(std::string_view text) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::string out;
    out.reserve(text.size());
    // Tags whose colour the toolkit cannot show open nothing, and their closes close nothing.
    std::vector<bool> opened;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            const size_t end = text.find('>', i + kOpen.size());
            // An opening tag without its ">" is no tag; it falls through and is copied as plain
            // characters.
            if (end != std::string_view::npos) {
                const std::string code = ToolkitCode(text.substr(i + kOpen.size(), end - i - kOpen.size()));
                out += code;
                opened.push_back(!code.empty());
                i = end + 1;
                continue;
            }
        } else if (text.compare(i, kClose.size(), kClose) == 0) {
            // A close with nothing open is dropped from the output.
            if (!opened.empty()) {
                if (opened.back()) out += "[-]";
                opened.pop_back();
            }
            i += kClose.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Writes only the opening tag; the caller has to add the "</color>". customColor goes in
// unchecked, and one that ToolkitCode does not know leaves the text uncoloured.
void OnScreenDebugLog::AppendColourTag(std::string& out, LogLevel level, const std::string& customColor) {
    switch (level) {
        case LogLevel::DebugLog:
            out += "<color=#00ff00>";
            return;
        case LogLevel::WarningLog:
            out += "<color=orange>";
            return;
        case LogLevel::ErrorLog:
            out += "<color=red>";
            return;
        case LogLevel::ExceptionLog:
            out += "<color=white>";
            return;
        case LogLevel::Custom:
            out += "<color=";
            out += customColor;
            out += '>';
            return;
    }
    // Reached only by a level value outside the enumerators.
    out += "<color=yellow>";
}

// Either logger may own the camera, so both are asked. It is null until one of them has it.
engine::Camera* OnScreenDebugLog::SharedCamera() {
    if (engine::Camera* c = DebugStepLogger::DebugTextCamera.Get()) return c;
    return TrackedDebugLogger::DebugTextCamera.Get();
}

engine::GameObject* OnScreenDebugLog::CreateLogObject(const char* name, engine::Vector3 viewportPoint,
                                                      engine::Camera*& madeCamera) {
    madeCamera = nullptr;
    engine::GameObject* go = engine::GameObject::Create(name);
    // This position is a viewport point kept in the transform, not a place in the world; Place
    // reads it from there.
    go->GetTransform()->SetPosition(viewportPoint);
    // A negative layer index is raised to 0.
    go->SetLayer(std::max(0, engine::LayerMask::NameToLayer("DEBUG")));
    if (!SharedCamera()) {
        madeCamera = go->AddComponent<engine::Camera>();
        // The camera draws over what is already there: it clears nothing and sees only the "DEBUG"
        // layer.
        madeCamera->SetClearFlags(engine::Camera::ClearFlags::Nothing);
        madeCamera->SetCullingMask(engine::LayerMask::GetMask({"DEBUG"}));
        madeCamera->SetDepth(10.0f);
        go->AddComponent<engine::UIScreenCanvas>();
    }
    return go;
}

void OnScreenDebugLog::Start() {
    // The log object outlives scene changes, so its entries stay on screen across them.
    if (engine::Application* app = engine::Application::CurrentOrNull())
        app->DontDestroyOnLoad(GetGameObject());
    // A label set by the scene is used as it is; only a missing one is built here.
    if (!m_DebugOutput) {
        engine::GameObject* text = engine::GameObject::Create(kTextChild, GetTransform());
        text->SetLayer(GetGameObject()->GetLayer());
        text->AddComponent<engine::UIPanel>()->SetDepth(1000);
        engine::UILabel* label = text->AddComponent<engine::UILabel>();
        label->SetPivot(KeepsToRight() ? engine::UIPivot::TopRight : engine::UIPivot::TopLeft);
        label->SetAlignment(KeepsToRight() ? engine::UILabel::Alignment::Right
                                           : engine::UILabel::Alignment::Left);
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        label->SetFontSize(12);
        label->SetSupportEncoding(true);
        label->SetText(" - ");
        m_DebugOutput = label;
    }
    Place();
    // A log without entries needs no per-frame work. If NoteAdded ran before Start, the flag is
    // already set and the component stays enabled.
    if (!m_bHasText) SetEnabled(false);
}

// The text element at the viewport point the object's position names, on the shared camera.
void OnScreenDebugLog::Place() {
    engine::UILabel* label = m_DebugOutput.Get();
    engine::Camera* camera = SharedCamera();
    // A label on the log's own object must not be moved: its position is the viewport point read
    // below, and the next call would take the world position for it.
    if (!label || !camera || label->GetGameObject() == GetGameObject()) return;
    auto* canvas = camera->GetGameObject()->GetComponent<engine::UIScreenCanvas>();
    if (!canvas) return;
    canvas->Sync();
    const engine::Vector3 own = GetTransform()->GetPosition();
    label->GetTransform()->SetPosition(canvas->ViewportToWorld({own.x, own.y}));
}

void OnScreenDebugLog::NoteAdded() {
    m_bHasText = true;
    SetEnabled(true);
}

void OnScreenDebugLog::Rebuild() {
    const int count = EntryCount();
    // While locked, the window follows the end: with 42 entries and 30 lines it starts at 12, and
    // with 10 entries at 0.
    if (m_AutoLockToLastLine) m_CurrentStartDisplay = std::max(0, count - m_LinesToDisplay);
    m_DebugStringBuilder.clear();
    m_DebugStringBuilder.reserve(5000);
    // The header belongs to the first entry and the footer to the last, so each shows only when
    // the window reaches that end. Of 42 entries, a start of 0 shows the header alone, 12 the
    // footer alone and 5 neither; a short log shows both.
    if (m_CurrentStartDisplay == 0) {
        m_DebugStringBuilder += Header();
        m_DebugStringBuilder += '\n';
    }
    AppendWindow(m_DebugStringBuilder, m_CurrentStartDisplay, m_LinesToDisplay);
    if (m_CurrentStartDisplay + m_LinesToDisplay >= count) {
        m_DebugStringBuilder += Footer();
        m_DebugStringBuilder += '\n';
    }
    if (engine::UILabel* label = m_DebugOutput.Get()) label->SetText(ToToolkitColours(m_DebugStringBuilder));
}

void OnScreenDebugLog::Scroll() {
    const int count = EntryCount();
    // Scrolling up releases the lock, or Rebuild would pull the window back to the end. From a
    // start of 12 one release goes to 7, and a second within the double-click time jumps to 0.
    if (PlatformInput::GetButtonUp("UITabLeft")) {
        m_AutoLockToLastLine = false;
        if (m_bUpLegibleForDoubleClick && m_UpDoubleClickTime > 0.0f)
            m_CurrentStartDisplay = 0;
        else
            m_CurrentStartDisplay = std::max(0, m_CurrentStartDisplay - m_LinesToScrollPerPress);
        m_bUpLegibleForDoubleClick = true;
        m_UpDoubleClickTime = kDoubleClickTime;
        m_bDownLegibleForDoubleClick = false;
        m_DownDoubleClickTime = 0.0f;
    } else if (PlatformInput::GetButtonUp("UITabRight")) {
        m_CurrentStartDisplay += m_LinesToScrollPerPress;
        // Reaching the end locks the window again so that new entries are followed. With 42
        // entries, a step from 7 to 12 shows the last line and locks; a step from 0 to 5 does not,
        // but a second quick release jumps to 12.
        if (m_CurrentStartDisplay + m_LinesToDisplay >= count ||
            (m_bDownLegibleForDoubleClick && m_DownDoubleClickTime > 0.0f)) {
            m_AutoLockToLastLine = true;
            m_CurrentStartDisplay = std::max(0, count - m_LinesToDisplay);
        }
        m_bDownLegibleForDoubleClick = true;
        m_DownDoubleClickTime = kDoubleClickTime;
        // Each direction cancels the other's waiting double click, so up followed by down counts
        // as two single steps.
        m_bUpLegibleForDoubleClick = false;
        m_UpDoubleClickTime = 0.0f;
    }
}

void OnScreenDebugLog::Update() {
    if (!m_bHasText) {
        SetEnabled(false);
    } else if (m_bShow) {
        Place();
        Rebuild();
        Scroll();
    }
    // The chord is tested even while the log is hidden, since it is also the way to bring it back.
    // It comes after Scroll, so the release that hides the log has also scrolled it.
    if (PlatformInput::GetButtonUp("UITabLeft") && PlatformInput::GetAxis("ExerciseRight") > 0.5f) {
        m_bShow = !m_bShow;
        if (engine::UILabel* label = m_DebugOutput.Get()) {
            // When the label sits on this object only the label is switched off; the object stays
            // active because this component has to go on watching for the chord.
            if (label->GetGameObject() == GetGameObject())
                label->SetEnabled(m_bShow);
            else
                label->GetGameObject()->SetActive(m_bShow);
        }
    }
    // The timers run down after Scroll, so the frame of the release already counts. At 0.06
    // seconds a frame, 0.2 falls to 0.14, 0.08 and 0.02 and then below zero, so a second release
    // within the next three frames is a double click.
    const float dt = engine::Time::DeltaTime();
    if (m_bUpLegibleForDoubleClick) {
        m_UpDoubleClickTime -= dt;
        if (m_UpDoubleClickTime <= 0.0f) m_bUpLegibleForDoubleClick = false;
    }
    if (m_bDownLegibleForDoubleClick) {
        m_DownDoubleClickTime -= dt;
        if (m_DownDoubleClickTime <= 0.0f) m_bDownLegibleForDoubleClick = false;
    }
}
