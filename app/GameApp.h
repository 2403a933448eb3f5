#pragma once
// The program's top level: reads the command line, picks the backend, boots
// the game and runs its frames, or runs one of the maintenance commands.

#include <string>

namespace game::app {

struct Options;

int Main(int argc, char** argv);
// Runs the game with parsed options; returns the exit code.
int RunGame(const Options& options, const char* argv0);
// Registers every scene builder and template factory of the game.
void RegisterContent();

// Values of the boot scene.
struct Boot {
    int seed = 0;
    std::string firstScene = "Main";
};
Boot& BootOptions();

}  // namespace game::app
