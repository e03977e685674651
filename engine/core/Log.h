// The engine's log: levels, an optional context object name, stderr and test sinks.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string context;  // name of the object or step that wrote it, may be empty
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view message, std::string_view context = {});
    static void Debug(std::string_view message, std::string_view context = {}) {
        Write(LogLevel::Debug, message, context);
    }
    static void Info(std::string_view message, std::string_view context = {}) {
        Write(LogLevel::Info, message, context);
    }
    static void Warning(std::string_view message, std::string_view context = {}) {
        Write(LogLevel::Warning, message, context);
    }
    static void Error(std::string_view message, std::string_view context = {}) {
        Write(LogLevel::Error, message, context);
    }

    // Messages below this level are dropped (default Info; Debug in development builds).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel GetMinimumLevel();
    // Development builds show developer channels and debug output.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool dev);
    // stderr output on or off (tests turn it off and read a MemorySink).
    static void SetStderrEnabled(bool enabled);
    static bool IsStderrEnabled();
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// The error out-parameter of fallible calls (Files, the field codecs, ObjectFormat): the message
// goes to *error when given, else to the log as an error. Always false, for `return Fail(...)`.
bool FailWith(std::string* error, std::string message);

// Collects entries while alive; tests read what was logged.
class MemoryLogSink {
public:
    MemoryLogSink();
    ~MemoryLogSink();
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    // True when some entry's message contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    int m_Id;
    std::vector<LogEntry> m_Entries;
};

}  // namespace engine
