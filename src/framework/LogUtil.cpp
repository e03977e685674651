// Writer colours, caller locations and the on-screen log of LogUtil.
#include "framework/LogUtil.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LogUtilText.h"

// Sends messages to the engine log with a writer colour and the caller's location, and keeps two
// on-screen texts. One text collects lines and is emptied when it reaches a limit; the other shows
// only its latest message. Both are created on first use through GUIText, which needs a running
// application, so without one the on-screen calls do nothing. The limits and the line counter are
// shared by all callers and concern the collecting text alone.
engine::Ref<LogUtilText> LogUtil::m_ImmediateGUILogText;
engine::Ref<LogUtilText> LogUtil::m_ImmediateUpdatingGUILogText;
int LogUtil::m_GUICharacterClearLimit = 3000;
int LogUtil::m_LineBreakLimit = 20;
int LogUtil::m_LineBreaks = 0;

namespace {

// UTF-16 units of UTF-8 text: four-byte sequences count two.
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes (10xxxxxx) are skipped, so a two-byte "é" counts one and a four-byte
        // emoji counts two.
        if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// The function's name without template arguments ("Typed<int>" is "Typed").
std::string MethodName(std::string_view name) {
    // Operator names are left whole, since the ">" in "operator>" closes no template list.
    if (name.ends_with('>') && !name.starts_with("operator")) {
        int depth = 0;
        for (size_t i = name.size(); i-- > 0;) {
            if (name[i] == '>') ++depth;
            // Scanning backwards finds the bracket that matches the last one: in "F<G<int>>" depth
            // rises to 2, falls to 1 at G's bracket and to 0 at F's, leaving "F".
            if (name[i] == '<' && --depth == 0) return std::string(name.substr(0, i));
        }
    }
    return std::string(name);
}

std::string SourceFile(std::string_view file) {
    for (std::string_view marker : {"Assets\\", "Assets/"}) {
        // The last marker wins, so a path with two "Assets/" folders is cut after the inner one.
        const size_t at = file.rfind(marker);
        if (at != std::string_view::npos) return std::string(file.substr(at + marker.size()));
    }
    const std::string_view root = CELLBREAK_SOURCE_DIR "/";
    if (file.starts_with(root)) file.remove_prefix(root.size());
    // A build that compiles with paths relative to the build folder (ccache's base folder).
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    return std::string(file);
}

}  // namespace

std::string LogUtil::ColourTheText(std::string_view s, LogUser eUser) {
    const char* colour = nullptr;
    switch (eUser) {
        case LogUser::TMX:
            colour = "cyan";
            break;
        case LogUser::Quests:
            colour = "pink";
            break;
        case LogUser::Essential:
            colour = "#ffa0a0";
            break;
        case LogUser::MapError:
            colour = "orange";
            break;
        default:
            // Writers without a colour of their own get the text back with no tags.
            return std::string(s);
    }
    return std::string("<color=") + colour + ">" + std::string(s) + "</Color>";
}

// Describes the single call site it is given rather than walking the stack. The leading line break
// puts the location below the message.
std::string LogUtil::GetStackTrace(const CallerLocation& where) {
    return "\n" + SourceFile(where.file) + ": <b>" + MethodName(where.function) + "</b> - Line <b>" +
           std::to_string(where.line) + "</b>\n\n";
}

void LogUtil::Log(std::string_view s, LogUser eUser, CallerLocation where) {
    engine::Log::Info(ColourTheText(s, eUser) + GetStackTrace(where));
}

void LogUtil::LogWarning(std::string_view s, LogUser eUser, CallerLocation where) {
    engine::Log::Warning(ColourTheText(s, eUser) + GetStackTrace(where));
}

void LogUtil::LogError(std::string_view s, LogUser eUser, CallerLocation where) {
    engine::Log::Error(ColourTheText(s, eUser) + GetStackTrace(where));
}

void LogUtil::LogException(const std::exception& e, LogUser) {
    engine::Log::Error(e.what(), "Exception");
}

LogUtilText* LogUtil::GUIText(bool updating) {
    // A reference, so the assignment at the end fills the static slot and the next call finds the
    // text.
    engine::Ref<LogUtilText>& slot = updating ? m_ImmediateUpdatingGUILogText : m_ImmediateGUILogText;
    if (LogUtilText* text = slot.Get()) return text;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    engine::GameObject* go =
        engine::GameObject::Create(updating ? "LogUtil_GUITEXT_UPDATING" : "LogUtil_GUITEXT");
    // The texts sit at opposite sides, each anchored to the corner it grows from.
    go->GetTransform()->SetLocalPosition({updating ? 0.99f : 0.0f, 0.85f, 0.0f});
    auto* text = go->AddComponent<LogUtilText>();
    text->anchor = updating ? LogUtilText::Anchor::UpperRight : LogUtilText::Anchor::UpperLeft;
    text->fontSize = 15;
    text->bold = true;
    text->italic = true;
    text->richText = true;
    slot = text;
    return text;
}

void LogUtil::AddGUILine(const std::string& line) {
    LogUtilText* text = GUIText(false);
    if (!text) return;
    // Limits are tested before appending, so the text may pass the character limit by one message.
    // With 20 lines allowed, the 21st clears the text and becomes the first. The max keeps a
    // negative limit from turning into a huge unsigned one.
    if (Utf16Length(text->text) > static_cast<size_t>(std::max(m_GUICharacterClearLimit, 0)) ||
        m_LineBreaks >= m_LineBreakLimit) {
        LogGUIClear();
    }
    text->text += line;
    // Counts messages, not line breaks: a text with several breaks still adds one.
    ++m_LineBreaks;
}

void LogUtil::GUILogError(std::string_view s, LogUser) {
    AddGUILine("<color=#800000ff>ERROR: " + std::string(s) + "\n</color>");
}

void LogUtil::GUILogWarning(std::string_view s, LogUser) {
    AddGUILine("<color=#ffa500ff>WARNING: " + std::string(s) + "\n</color>");
}

void LogUtil::GUILogDebug(std::string_view s, LogUser eUser, CallerLocation where) {
    // Passing where along keeps the logged location at the original caller instead of this line.
    Log(s, eUser, where);
    AddGUILine("<color=#222222ff>DEBUG: " + std::string(s) + "</color>\n");
}

void LogUtil::GUILogDebug_Updating(std::string_view s, LogUser, std::string_view colour) {
    // Replaces the text instead of appending, so no limit applies. The colour comes without "#" or
    // alpha: "ff0000" becomes "#ff0000ff".
    if (LogUtilText* text = GUIText(true))
        text->text = "DEBUG: <color=#" + std::string(colour) + "ff>" + std::string(s) + "</color>";
}

void LogUtil::LogGUIClear() {
    // Reads the slot directly, because GUIText would create a text just to clear it.
    if (LogUtilText* text = m_ImmediateGUILogText.Get()) text->text.clear();
    m_LineBreaks = 0;
}

void LogUtil::ToggleGUILog() {
    for (LogUtilText* text : {m_ImmediateGUILogText.Get(), m_ImmediateUpdatingGUILogText.Get()}) {
        // Each text flips its own state, so two that differ stay different. A disabled text still
        // receives new messages.
        if (text) text->SetEnabled(!text->IsEnabled());
    }
}

void LogUtil::SetGUIMaxLineBreaks(int maxLinebreaks) {
    // Applies from the next added line; zero or less clears the text before every line.
    m_LineBreakLimit = maxLinebreaks;
}

void LogUtil::SetGUIMaxCharacters(int charLimit) {
    m_GUICharacterClearLimit = charLimit;
}
