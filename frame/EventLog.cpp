/*
 * Hands each event to an optional sink as one line of JSON and to the listeners as unformatted
 * fields. A flag recomputed whenever the sink or the listener list changes lets both emit methods
 * return early when nobody is attached. Reports always reach the listeners, but the sink only
 * while reportWritten is set.
 */
#include "frame/EventLog.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace game {

namespace {

std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

struct EventListeners {
    std::vector<std::pair<int, EventLog::Listener>> list;
    int nextId = 1;
    bool reportWritten = false;
};
EventListeners& TheEventListeners() {
    static EventListeners listeners;
    return listeners;
}

// JSON string escaping; UTF-8 passes through unchanged.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast
                // they would count as control characters and be escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

void EventLog::Refresh() { _enabled = static_cast<bool>(Sink()) || !TheEventListeners().list.empty(); }

void EventLog::SetSink(std::function<void(const std::string& line)> sink) {
    Sink() = std::move(sink);
    Refresh();
}

void EventLog::SetReportWritten(bool written) { TheEventListeners().reportWritten = written; }

std::unique_ptr<EventLog::Listening> EventLog::Listen(Listener listener) {
    EventListeners& all = TheEventListeners();
    // Ids only count up and are not reused, so a handle removes its own entry and no other.
    const int id = all.nextId++;
    all.list.emplace_back(id, std::move(listener));
    Refresh();
    // The handle owns the registration: destroying it ends the listening, so a caller that drops
    // the result hears nothing.
    return std::make_unique<Listening>(id);
}

EventLog::Listening::~Listening() {
    std::erase_if(TheEventListeners().list, [this](const auto& entry) { return entry.first == _id; });
    Refresh();
}

void EventLog::Tell(std::string_view kind, std::initializer_list<Field> fields) {
    // Over a copy: a listener may add or remove listeners.
    const auto list = TheEventListeners().list;
    // A listener removed during this loop still gets the current event; one added gets the next.
    for (const auto& [id, listener] : list) listener(kind, fields);
}

std::string EventLog::Format(long frameNumber, std::string_view kind, std::initializer_list<Field> fields) {
    // Frame 12, kind "coin" and an Int field "num" of 5 give {"f":12,"k":"coin","num":5}; fields
    // keep the caller's order.
    std::string line = "{\"f\":" + std::to_string(frameNumber) + ",\"k\":";
    AppendQuoted(line, kind);
    for (const Field& field : fields) {
        line += ',';
        AppendQuoted(line, field.key);
        line += ':';
        switch (field.kind) {
            case Field::Kind::Int: line += std::to_string(field.number); break;
            case Field::Kind::Bool: line += field.number ? "true" : "false"; break;
            case Field::Kind::Text: AppendQuoted(line, field.text); break;
        }
    }
    line += '}';
    return line;
}

void EventLog::Write(std::string_view kind, std::initializer_list<Field> fields) {
    // Needed besides the flag, which is also set when there are listeners but no sink.
    if (!Sink()) return;
    const platform::Engine* engine = platform::Engine::Instance();
    Sink()(Format(engine ? engine->frameCount() : 0, kind, fields));
}

void EventLog::Emit(std::string_view kind, std::initializer_list<Field> fields) {
    if (!_enabled) return;
    Write(kind, fields);
    Tell(kind, fields);
}

void EventLog::EmitReport(std::string_view kind, std::initializer_list<Field> fields) {
    if (!_enabled) return;
    if (TheEventListeners().reportWritten) Write(kind, fields);
    Tell(kind, fields);
}

}  // namespace game
