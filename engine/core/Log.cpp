// Log implementation: synchronous, main thread only.
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
// Filters messages by level and passes the accepted ones to stderr and to registered sinks. All
// settings and sinks live in one LogState, created on first use by State(), so logging also works
// during static initialization. MemoryLogSink registers itself as a sink for its lifetime and
// answers queries on the entries it gathered.
struct LogState {
    LogLevel minimum = LogLevel::Info;
    bool dev = false;
    bool toStderr = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    LogState& s = State();
    // With the minimum at Info, a Debug message ends here and reaches neither stderr nor the
    // sinks.
    if (level < s.minimum) return;
    LogEntry e{level, std::string(context), std::string(message)};
    if (s.toStderr) {
        if (e.context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), e.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), e.context.c_str(), e.message.c_str());
        }
    }
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    // Sinks run in the order they were added, as ids only grow and the map is sorted by id. One
    // removed by an earlier sink during this loop still gets the entry.
    for (auto& [id, sink] : sinks) sink(e);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel Log::GetMinimumLevel() {
    return State().minimum;
}
bool Log::IsDevelopmentBuild() {
    return State().dev;
}
// Sets the flag alone; the minimum level is not touched.
void Log::SetDevelopmentBuild(bool dev) {
    State().dev = dev;
}
void Log::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}
bool Log::IsStderrEnabled() {
    return State().toStderr;
}
int Log::AddSink(Sink sink) {
    // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

MemoryLogSink::MemoryLogSink() {
    // The sink captures this, so the object must keep its address and unregister before it goes.
    m_Id = Log::AddSink([this](const LogEntry& e) { m_Entries.push_back(e); });
}
MemoryLogSink::~MemoryLogSink() {
    Log::RemoveSink(m_Id);
}
bool MemoryLogSink::Contains(std::string_view text) const {
    for (const auto& e : m_Entries) {
        if (e.message.find(text) != std::string::npos) return true;
    }
    return false;
}
bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : m_Entries) {
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    }
    return false;
}
int MemoryLogSink::Count(LogLevel level) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; the level must be equal, not just higher.
    for (const auto& e : m_Entries) n += e.level == level;
    return n;
}

bool FailWith(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    } else {
        Log::Error(message);
    }
    return false;
}

}  // namespace engine
