// Developer-channel line layout and output.
#include "framework/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Builds styled one-line diagnostics and hands them to the engine log. DebugOut is the gate:
// outside a development build it returns before any formatting, otherwise it joins the time stamp,
// the styled text and the context's name. FormatDebugLine takes the time stamp as an argument, so
// its result depends only on its arguments, ShowCategories and this colour table. The table is
// indexed by the category's number, so its order has to follow the enum.
const std::array<std::string, static_cast<int>(Log::Category::NumCategories)> Log::CategoryColors = {
    "", "brown", "green", "orange", "#702030ff"};
bool Log::ShowCategories = true;

namespace {

const char* ChannelPrefix(Log::Category category) {
    switch (category) {
        case Log::Category::Alder:
            return "<b>[ALDER] </b>";
        case Log::Category::Borin:
            return "<b>[BORIN] </b>";
        case Log::Category::Cadel:
            return "<b>[CADEL] </b>";
        case Log::Category::Todo:
            return "<b>[TODO] </b>";
        default:
            return "";
    }
}

// A null context fails both casts and gives an empty name, as does an object that is neither a
// game object nor a component.
std::string ContextName(const engine::Object* context) {
    if (auto* go = dynamic_cast<const engine::GameObject*>(context)) return go->GetName();
    if (auto* c = dynamic_cast<const engine::Component*>(context)) return c->GetName();
    return {};
}

}  // namespace

std::string Log::TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Evaluated left to right and truncated: 987 ms into a second gives 98, never 100.
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    // localtime_r fills this local struct instead of a buffer shared between callers.
    std::tm local{};
    localtime_r(&t, &local);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%02d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(hundredths));
    return buf;
}

std::string Log::FormatDebugLine(std::string_view debugText, Category category, bool bold, bool italic,
                                 int size, std::string_view timeStamp) {
    // With categories off, even the time stamp and the bold, italic and size arguments are
    // ignored.
    if (!ShowCategories) return std::string(debugText);
    const int index = static_cast<int>(category);
    // The range check also guards the table access below: a number outside the enum gets no
    // colour.
    const bool coloured =
        category != Category::Default && index >= 0 && index < static_cast<int>(Category::NumCategories);
    std::string open, close;
    if (coloured) {
        open += "<color=" + CategoryColors[static_cast<size_t>(index)] + ">";
        // Each closing tag goes in front of the earlier ones, so tags nest: bold Borin opens with
        // "<color=green><b>" and closes with "</b></color>".
        close = "</color>" + close;
    }
    if (bold) {
        open += "<b>";
        close = "</b>" + close;
    }
    if (italic) {
        open += "<i>";
        close = "</i>" + close;
    }
    if (size > 0) {
        open += "<size=" + std::to_string(size) + ">";
        close = "</size>" + close;
    }
    std::string line = open + ChannelPrefix(category);
    line += timeStamp;
    line += "  ";
    line += debugText;
    const size_t lineBreak = line.find('\n');
    if (lineBreak != std::string::npos && lineBreak > 0) {
        // For the text "a\nb" the closing tags land right after "a", and "b" follows unstyled.
        line.insert(lineBreak, close);
    } else {
        line += close;
    }
    return line;
}

void Log::DebugOut(std::string_view debugText, Category category, const engine::Object* context, bool bold,
                   bool italic, int size) {
    if (!engine::Log::IsDevelopmentBuild()) return;
    engine::Log::Info(FormatDebugLine(debugText, category, bold, italic, size, TimeStamp()),
                      ContextName(context));
}

void Log::WarningOut(std::string_view text) {
    engine::Log::Warning(text);
}

void Log::ErrorOut(std::string_view text) {
    engine::Log::Error(text);
}

void Log::DebugAlder(std::string_view) {}
void Log::DebugBorin(std::string_view) {}
void Log::DebugCadel(std::string_view) {}
void Log::Todo(std::string_view) {}
