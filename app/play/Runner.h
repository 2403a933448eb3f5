#pragma once
// The auto-play runner: boots the game, starts a stage from the main menu's
// adventure tab (or an arena battle from its arena tab) and lets a bot play
// it through the game's own buttons until the result panel opens, headless
// (fixed 1/60 s frames, as fast as the machine allows) or in the window
// (optionally faster).
//
// Each frame the runner looks at the screen the way a player does: a dialogue
// or tutorial page is tapped away, the continue box and the board level-up
// view are answered, and at the pause between waves the bot picks one of the
// actions a player could take (buy, refresh, raise the board, take an
// artifact, go on). It prints one line per wave and keeps a watchdog: a wave
// (or a pause) that does not end within a bound of simulated time fails the
// run.
#include <iosfwd>
#include <string>
#include <vector>

namespace game::play {

struct PlayConfig {
    // The stages in the order they are played; the profile is carried from one to the next.
    std::vector<std::string> stages{"sl_1"};
    // Stages are chosen on the adventure tab (its arrows, then its start button) instead of being set
    // into the profile directly (which opens any stage asked for).
    bool throughMenu = false;
    // Arena battles played from the arena tab after the stages.
    int arenaBattles = 0;
    int seed = 1;
    std::string bot = "greedy";
    bool headless = true;
    // The game plays this many times faster in the window (headless it changes nothing: the steps are the same).
    float speed = 1;
    int windowWidth = 540;
    int windowHeight = 960;
    // The event log's file (empty: no log).
    std::string logFile;
    // The log also writes the battle report's own events ("produce", "skill").
    bool logReport = false;
    // The battle's auto mode (the settings' idleMode) plays the pauses between waves; the bot still answers
    // the dialogues, the continue box and the result panel.
    bool autoMode = false;
    // The profile's folder (empty: a fresh folder, removed afterwards).
    std::string dataDir;
    // Simulated seconds a wave, or a pause between waves, may take before the run fails.
    float waveSeconds = 600;
    // Where the wave lines go (null: nowhere).
    std::ostream* lines = nullptr;
    // The profile's deck for the run: these card groups, every card of them owned (at level 1 when new to
    // the profile). Empty: the profile's own deck. The ids must be card groups of the tables.
    std::vector<std::string> deck;
    // Stops the run once this many waves of a stage have ended (0: play to the result; tests).
    int stopAfterWaves = 0;
};

// How a stage ended: the numbers of its last wave.
struct StageResult {
    std::string stage;
    enum class Outcome { Win, Loss, Error, Stopped } outcome = Outcome::Error;
    int wave = 0;      // the wave reached (the last one played, 1-based)
    int maxWaves = 0;  // waves of the stage
    int coins = 0;
    int level = 0;
    int cards = 0;
    int wallLife = 0;
    bool arena = false;  // an arena battle (its loss is part of the ladder, not a failed run)
    int stars = 0;       // arena: rank stars won (negative: lost)
    double simSeconds = 0;   // simulated seconds from the start button to the result
    double wallSeconds = 0;  // real seconds of the same
    long frames = 0;
};

struct PlayResult {
    // 0 every stage won (or the run stopped as asked), 3 an adventure stage lost, 1 an error.
    int exitCode = 1;
    std::string error;
    std::string bot;
    int seed = 0;
    std::vector<StageResult> stages;
    // What the profile gained over the run: gold, card copies and arena rank stars.
    int goldEarned = 0;
    int cardsEarned = 0;
    int starsEarned = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    long frames = 0;
    // Frames drawn (or, headless, engine frames begun): fewer than the logic steps when the game runs faster.
    long drawnFrames = 0;
};

// Plays the stages of `config`; never throws for game reasons (an error is a result with exit code 1).
PlayResult Play(const PlayConfig& config);

// "result: win stage sl_1 ..." — the one summary line of a run.
std::string SummaryLine(const PlayResult& result);
// The summary as one JSON object.
std::string SummaryJson(const PlayResult& result);

}  // namespace game::play
