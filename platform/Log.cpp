/*
 * Every function works on the one LogState behind Logs(). Info, Warning and Error only choose a
 * level for Write, which filters what is printed but stores each line. There is no lock, so
 * callers must not log from several threads at once.
 */
#include "platform/Log.h"

#include <cstdio>
#include <deque>

namespace platform {
namespace {
struct LogState {
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::deque<std::string> history;
};
LogState& Logs() {
    // Built on first use, so static initialisers can log too.
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = Logs();
    if (s.echo && level >= s.echoLevel) {
        const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        // The precision bounds the read, since a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    s.history.emplace_back(line);
    if (s.history.size() > HistoryLimit) s.history.pop_front();
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::SetEcho(bool echo) { Logs().echo = echo; }
void Log::SetEchoLevel(LogLevel level) { Logs().echoLevel = level; }

std::vector<std::string> Log::History() {
    const auto& h = Logs().history;
    return {h.begin(), h.end()};
}

bool Log::Contains(std::string_view fragment) {
    for (const auto& line : Logs().history)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearHistory() { Logs().history.clear(); }

}  // namespace platform
