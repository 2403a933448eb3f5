#pragma once
// What the command line asked for.
#include <string>
#include <vector>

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
    std::string command;         // "", "profile", "play", "balance"
    std::string verb;            // profile: "show" or "new"

    // play and balance: the auto-play bot.
    std::string stage = "sl_1";  // play: the stage to play
    bool all = false;            // play: the whole adventure in order, the profile carried
    int arena = 0;               // play: arena battles from the arena tab after the stages
    std::string bot = "greedy";  // greedy | random
    float speed = 1;             // play in the window: K times faster
    std::string logFile;         // play: the event log
    bool logReport = false;      // play: the log also writes the battle report's events (produce, skill)
    bool autoMode = false;       // play: the battle's auto mode plays the pauses instead of the bot
    bool json = false;           // print the summary (balance: the table) as JSON
    std::string stages = "all";  // balance: "all" or stage ids separated by commas
    std::string seeds = "1..50"; // balance: A..B or one seed
    float waveSeconds = 600;     // simulated seconds a wave may take before the run fails
    int jobs = 0;                // balance: runs at once (0: one per processor)
    int stopAfter = 0;           // play: stop once this many waves have ended (0: play to the result)
    std::string plot;            // balance: also draw the table as an SVG chart into this file
    std::vector<std::string> deck;  // play and balance: the run's deck of card groups (empty: the profile's own)
};

// "list_1,list_2" into its ids (empty parts are skipped).
std::vector<std::string> SplitDeck(const std::string& text);

// Parses argv; returns -1 to go on, or an exit code (help printed, or a usage error reported).
int ParseOptions(int argc, char** argv, Options& out);

}  // namespace game::app
