#pragma once
// The engine's diagnostic log: plain lines, never shown to the player.
//
// Lines go to stderr (unless echo is off) and to a bounded in-memory history,
// which tests read to check what the game reported. Colour mark-up such as
// "<color=red>" is kept verbatim: it is part of the line.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Whether lines are also printed to stderr (tests turn it off).
    static void SetEcho(bool echo);
    // Lowest level printed to stderr; everything is kept in the history.
    static void SetEchoLevel(LogLevel level);

    // The most recent lines (at most HistoryLimit), oldest first.
    static std::vector<std::string> History();
    static bool Contains(std::string_view fragment);
    static void ClearHistory();

    static constexpr size_t HistoryLimit = 4096;
};

}  // namespace platform
