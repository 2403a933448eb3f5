#pragma once
// The run's event log: one JSON object per line for what happens in a battle
// (state changes, purchases, attacks and their damage, deaths, coins), written
// by the auto-play runner to replay and compare runs.
//
// The log is off by default and costs one flag test per call then. While on,
// every Emit writes {"f": the engine's frame number, "k": kind, then the fields in the order
// given}. Lines carry no time stamps, addresses or other per-process values,
// so the same seed, bot and content give the same bytes.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class EventLog {
public:
    // One field of an event: a key and an integer, a text or a flag.
    struct Field {
        Field(std::string_view k, int v) : key(k), kind(Kind::Int), number(v) {}
        Field(std::string_view k, long v) : key(k), kind(Kind::Int), number(v) {}
        Field(std::string_view k, long long v) : key(k), kind(Kind::Int), number(v) {}
        Field(std::string_view k, bool v) : key(k), kind(Kind::Bool), number(v ? 1 : 0) {}
        Field(std::string_view k, std::string_view v) : key(k), kind(Kind::Text), text(v) {}
        Field(std::string_view k, const char* v) : key(k), kind(Kind::Text), text(v ? v : "") {}
        Field(std::string_view k, const std::string& v) : key(k), kind(Kind::Text), text(v) {}

        enum class Kind { Int, Bool, Text };
        std::string_view key;
        Kind kind;
        int64_t number = 0;
        std::string_view text;
    };

    // Where lines go (each without its newline); an empty sink switches the log off.
    static void SetSink(std::function<void(const std::string& line)> sink);
    // Whether a sink is set.
    [[nodiscard]] static bool Enabled() { return _enabled; }
    // Writes one event when the log is on.
    static void Emit(std::string_view kind, std::initializer_list<Field> fields = {});
    // The line Emit would write (for tests).
    [[nodiscard]] static std::string Format(long frame, std::string_view kind, std::initializer_list<Field> fields);

private:
    static inline bool _enabled = false;
};

}  // namespace game
