// Developer-channel diagnostics: time-stamped, styled lines in the engine's log.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

// Class-wide only. Lines use the log's rich-text tags ("<color=..>", "<b>", "<i>", "<size=..>");
// the engine log (engine::Log) receives them as they are.
class Log {
public:
    enum class Category : int { Default = 0, Alder = 1, Borin = 2, Cadel = 3, Todo = 4, NumCategories = 5 };

    // Indexed by category: "" for Default (no colour tag), then the channel colours.
    static const std::array<std::string, static_cast<int>(Category::NumCategories)> CategoryColors;
    // Always true; when cleared, DebugOut writes the text alone.
    static bool ShowCategories;

    // Only in a development build (engine::Log::IsDevelopmentBuild); otherwise nothing. The line:
    // the opening tags (colour for a category other than Default, then "<b>", "<i>",
    // "<size=N>" for size > 0), the channel prefix ("<b>[ALDER] </b>"...; none for Default), the
    // local time "HH:mm:ss.ff", two blanks and the text; the closing tags go in reverse order
    // before the line's first line break (when it has one after its first character), else at the
    // end, so only the first line is styled. Written as an ordinary message with the context's
    // name (a game object or component; may be null).
    static void DebugOut(std::string_view debugText, Category category = Category::Default,
                         const engine::Object* context = nullptr, bool bold = false, bool italic = false,
                         int size = 0);
    // The text unchanged, as a warning or an error.
    static void WarningOut(std::string_view text);
    static void ErrorOut(std::string_view text);
    // Accept a text and do nothing.
    static void DebugAlder(std::string_view text);
    static void DebugBorin(std::string_view text);
    static void DebugCadel(std::string_view text);
    static void Todo(std::string_view text);

    // The line DebugOut writes for a given time stamp (no development-build check).
    static std::string FormatDebugLine(std::string_view debugText, Category category, bool bold, bool italic,
                                       int size, std::string_view timeStamp);
    // The local time now as "HH:mm:ss.ff" (hundredths).
    static std::string TimeStamp();
};
