#pragma once
// What the command line asked for.
#include <string>

namespace game::app {

struct Options {
    bool headless = false;
    long frames = 0;      // 0: run until the window closes
    int seed = 0;         // 0: chosen at boot
    std::string dataDir;  // empty: the default data folder
    std::string assets;   // empty: found beside the program
    int windowWidth = 540;
    int windowHeight = 960;
    bool checkContent = false;
    std::string advert = "ok";  // desktop stand-in answer: ok | fail | error
    std::string screenshot;  // written after the last frame (window only)
    std::string scene = "Main";  // first scene after boot
    std::string command;         // "", "profile"
    std::string verb;            // profile: "show" or "new"
};

// Parses argv; returns -1 to go on, or an exit code (help printed, or a usage error reported).
int ParseOptions(int argc, char** argv, Options& out);

}  // namespace game::app
