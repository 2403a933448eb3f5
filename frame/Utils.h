#pragma once
// Small shared services: the data folder, time text, layout refresh and the
// lookup of the program's own classes by full name.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Transform;
}

namespace game {

struct ClassInfo;

class Utils {
public:
    // The persistent data folder (saves live there). Taken once at first use from
    // $XDG_DATA_HOME/wallkeeper or ~/.local/share/wallkeeper, unless set first (--data-dir).
    static const std::string& RootPath();
    static void SetRootPath(const std::string& path);

    // Minutes and seconds: 65 -> "01:05", 600 -> "10:00", 3725 -> "62:05".
    static std::string GetTime(int second);

    // A number with that many digits after the point: Fixed(2.345, 1) -> "2.3", Fixed(99.6, 0) -> "100".
    static std::string Fixed(double value, int digits);

    // A moment in the machine's local time, written with strftime's format ("%Y-%m-%d_%H-%M-%S").
    static std::string LocalTime(std::chrono::system_clock::time_point time, const char* format);

    // The program's class with that full name ("Game.Skill." + type), or nullptr. A failing lookup is
    // logged with "no class <name> in:<path>"; a name that simply does not exist is not.
    static const ClassInfo* GetType(const std::string& path, const std::string& fullname);

    // Rebuilds the layout of every descendant of an interface element, depth first.
    static void ReShow(platform::Transform* t);
};

}  // namespace game
