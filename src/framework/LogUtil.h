// Diagnostics coloured by their writer, with the caller's location, and the on-screen log.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "framework/LogUser.h"

class LogUtilText;

// Class-wide only. Messages go to the engine log (engine::Log) as ordinary messages, warnings or
// errors; the caller's location is taken where the public operation is called.
class LogUtil {
public:
    // Where a logging operation was called from, taken by its default argument (clang 14 has no
    // std::source_location).
    struct CallerLocation {
        const char* file;
        const char* function;
        int line;
        static constexpr CallerLocation Here(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             int line = __builtin_LINE()) {
            return {file, function, line};
        }
    };

    // The two on-screen text objects ("LogUtil_GUITEXT", "LogUtil_GUITEXT_UPDATING"), created on
    // first use in the active scene (again after a scene change removed them).
    static engine::Ref<LogUtilText> m_ImmediateGUILogText;
    static engine::Ref<LogUtilText> m_ImmediateUpdatingGUILogText;
    // The on-screen log is emptied before a line is added once its text is longer than this many
    // characters (UTF-16 units) or it holds m_LineBreakLimit lines.
    static int m_GUICharacterClearLimit;
    static int m_LineBreakLimit;
    // Lines added since the last clear.
    static int m_LineBreaks;

    // The coloured text followed by GetStackTrace of the caller.
    static void Log(std::string_view s, LogUser eUser = LogUser::Default,
                    CallerLocation where = CallerLocation::Here());
    static void LogWarning(std::string_view s, LogUser eUser = LogUser::Default,
                           CallerLocation where = CallerLocation::Here());
    static void LogError(std::string_view s, LogUser eUser = LogUser::Default,
                         CallerLocation where = CallerLocation::Here());
    // The exception's text as an error entry whose context is "Exception".
    static void LogException(const std::exception& e, LogUser eUser = LogUser::Default);
    // Do nothing.
    template <class... Args>
    static void LogFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogErrorFormat(std::string_view, const Args&...) {}
    static void StartLogReflection() {}
    static void StopLogReflection() {}

    // Append a line to the on-screen log ("ERROR: ", "WARNING: "); GUILogDebug first writes like Log.
    static void GUILogError(std::string_view s, LogUser eUser = LogUser::Default);
    static void GUILogWarning(std::string_view s, LogUser eUser = LogUser::Default);
    static void GUILogDebug(std::string_view s, LogUser eUser = LogUser::Default,
                            CallerLocation where = CallerLocation::Here());
    // Replaces the second object's text with "DEBUG: <color=#" + colour + "ff>" + s + "</color>";
    // colour is six hexadecimal digits ("ff8000").
    static void GUILogDebug_Updating(std::string_view s, LogUser eUser, std::string_view colour);
    // Empties the on-screen log and resets the line count.
    static void LogGUIClear();
    // Shows or hides both on-screen objects (those that exist).
    static void ToggleGUILog();
    static void SetGUIMaxLineBreaks(int maxLinebreaks);
    static void SetGUIMaxCharacters(int charLimit);

    // TMX cyan, Quests pink, Essential #ffa0a0, MapError orange: "<color=X>" + s + "</Color>";
    // every other writer's text unchanged.
    static std::string ColourTheText(std::string_view s, LogUser eUser);
    // "\n" + file + ": <b>" + method + "</b> - Line <b>" + line + "</b>\n\n". The file is cut to the
    // part after the last "Assets\" (or "Assets/") when it has one, otherwise made relative to the
    // source tree; the method is the function's own name, without template arguments.
    static std::string GetStackTrace(const CallerLocation& where);

private:
    static LogUtilText* GUIText(bool updating);
    static void AddGUILine(const std::string& line);
};
