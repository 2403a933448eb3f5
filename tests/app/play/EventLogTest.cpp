// The run's event log: one JSON object per line, fields in the order given, off until a sink is set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/EventLog.h"

namespace game {
namespace {

// Checks the text of event lines and who receives an event. Format builds a line from a frame, a
// kind and fields; Emit and EmitReport pass events to listeners and, where allowed, to the sink.
// The sink, the listeners and the report switch are shared static state, so each test that sets
// them must undo it or later tests would not start with the log off.
TEST(EventLog, WritesTheFrameTheKindAndTheFieldsInOrder) {
    const std::string line =
        EventLog::Format(42, "hit", {{"from", "r_1"}, {"damage", 3}, {"dead", false}, {"a", std::string("b")}});
    EXPECT_EQ(line, R"({"f":42,"k":"hit","from":"r_1","damage":3,"dead":false,"a":"b"})");
}

TEST(EventLog, EscapesTextsAndKeepsChineseAsIs) {
    const std::string line = EventLog::Format(0, "tip", {{"text", "银币不足 \"x\"\\\n\t\x01"}});
    EXPECT_EQ(line, "{\"f\":0,\"k\":\"tip\",\"text\":\"银币不足 \\\"x\\\"\\\\\\n\\t\\u0001\"}");
    // Every line is one JSON object.
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["text"], "银币不足 \"x\"\\\n\t\x01");
}

TEST(EventLog, IsOffUntilASinkIsSetAndOffAgainWithoutOne) {
    EXPECT_FALSE(EventLog::Enabled());
    std::vector<std::string> lines;
    EventLog::Emit("lost");  // no sink: nothing happens
    EventLog::SetSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(EventLog::Enabled());
    EventLog::Emit("kept", {{"n", 1}});
    // An empty function removes the sink, so the next event is dropped.
    EventLog::SetSink({});
    EXPECT_FALSE(EventLog::Enabled());
    EventLog::Emit("lost");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"f":0,"k":"kept","n":1})");  // no engine: frame 0
}

TEST(EventLog, ListenersHearEveryEventAndTheReportsOwnOnesAreWrittenOnlyWhenAsked) {
    std::vector<std::string> heard, lines;
    auto listening = EventLog::Listen([&](std::string_view kind, std::initializer_list<EventLog::Field> fields) {
        heard.push_back(std::string(kind) + ":" + std::to_string(fields.size()));
    });
    EXPECT_TRUE(EventLog::Enabled());  // a listener is enough
    // Heard by the listener but never written, as the sink is set only on the next line.
    EventLog::Emit("hit", {{"damage", 2}});
    EventLog::SetSink([&](const std::string& l) { lines.push_back(l); });
    // Reaches the listener only: report events go to the sink just while SetReportWritten is true.
    EventLog::EmitReport("skill", {{"role", "r_1"}, {"skill", "s_1"}});
    EventLog::SetReportWritten(true);
    EventLog::EmitReport("produce", {{"coins", 3}});
    EventLog::SetReportWritten(false);
    EventLog::SetSink({});
    // Dropping the handle ends the listening, and with the sink gone too the log is off.
    listening.reset();
    EXPECT_FALSE(EventLog::Enabled());
    EventLog::Emit("lost");
    EXPECT_EQ(heard, (std::vector<std::string>{"hit:1", "skill:2", "produce:1"}));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"f":0,"k":"produce","coins":3})"}));
}

}  // namespace
}  // namespace game
