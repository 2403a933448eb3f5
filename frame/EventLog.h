#pragma once
// The run's event log: one JSON object per line for what happens in a battle
// (state changes, purchases, attacks and their damage, deaths, coins), written
// by the auto-play runner to replay and compare runs.
//
// The log is off by default and costs one flag test per call then. While on,
// every Emit writes {"f": the engine's frame number, "k": kind, then the fields in the order
// given}. Lines carry no time stamps, addresses or other per-process values,
// so the same seed, bot and content give the same bytes.
//
// Listeners (the battle report) are told of the same events as structured fields, whether or not a log is
// written. A few events exist for them alone (EmitReport: coins a role produced, skills fired); the log
// writes those only when asked (SetReportWritten), so a log keeps its bytes unless its writer wants them.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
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

    using Listener = std::function<void(std::string_view kind, std::initializer_list<Field> fields)>;

    // A listener's registration: it is told of every event for as long as this lives.
    class Listening {
    public:
        explicit Listening(int id) : _id(id) {}
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        int _id;
    };

    // Where lines go (each without its newline); an empty sink switches the log off.
    static void SetSink(std::function<void(const std::string& line)> sink);
    // Whether the log also writes the report's own events (off until asked; SetSink leaves it as it is).
    static void SetReportWritten(bool written);
    // Adds a listener; it is told of every event until the returned registration goes.
    [[nodiscard]] static std::unique_ptr<Listening> Listen(Listener listener);
    // Whether a sink or a listener is set (callers skip building the fields otherwise).
    [[nodiscard]] static bool Enabled() { return _enabled; }
    // Writes one event when the log is on, and tells the listeners.
    static void Emit(std::string_view kind, std::initializer_list<Field> fields = {});
    // An event for the listeners, written to the log only when SetReportWritten asked for it.
    static void EmitReport(std::string_view kind, std::initializer_list<Field> fields = {});
    // The line Emit would write (for tests).
    [[nodiscard]] static std::string Format(long frame, std::string_view kind, std::initializer_list<Field> fields);

private:
    static void Refresh();
    static void Write(std::string_view kind, std::initializer_list<Field> fields);
    static void Tell(std::string_view kind, std::initializer_list<Field> fields);
    static inline bool _enabled = false;
};

}  // namespace game
