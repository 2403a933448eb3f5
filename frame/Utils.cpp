/*
 * Holds the data folder path in one shared slot and offers stateless helpers for time and number
 * text, plus a class lookup that turns exceptions into log lines.
 */
#include "frame/Utils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "frame/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace game {
namespace {
std::string& RootSlot() {
    static std::string root;
    return root;
}

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wallkeeper";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wallkeeper";
    return "wallkeeper-data";
}
}  // namespace

// The default is filled in only while the slot is empty, so setting an empty path brings it back
// on the next call. The returned reference shows later changes.
const std::string& Utils::RootPath() {
    std::string& root = RootSlot();
    if (root.empty()) root = DefaultDataFolder();
    return root;
}

void Utils::SetRootPath(const std::string& path) { RootSlot() = path; }

std::string Utils::LocalTime(std::chrono::system_clock::time_point time, const char* format) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    // strftime returns 0 when the result does not fit the buffer, and its contents are then
    // unspecified, so empty text is returned.
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

std::string Utils::Fixed(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string Utils::GetTime(int second) {
    const int minutes = second / 60;
    const int seconds = second % 60;
    // Below 600 seconds the minutes have one digit and need padding: 599 gives 09:59.
    std::string text = second < 600 ? "0" : "";
    text += std::to_string(minutes);
    text += ":";
    if (seconds < 10) text += "0";
    text += std::to_string(seconds);
    return text;
}

const ClassInfo* Utils::GetType(const std::string& path, const std::string& fullname) {
    try {
        return ClassRegistry::Find(fullname);
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        platform::Log::Error("no class " + fullname + " in:" + path);
        return nullptr;
    }
}

}  // namespace game
