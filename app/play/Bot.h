#pragma once
// The auto-play bots: players that decide what to do at the pause between
// waves and in the battle's dialogues.
//
// A bot never touches the game's state. The runner lists what a player could
// do now (buy an offer it can afford, refresh the shop, raise the board,
// take an artifact, go on to the battle) as actions that press the same
// buttons a player presses; the bot picks one of them. Each bot has its own
// seeded generator, so a run is replayed by its seed.
//
// Contents
//   BotRandom  - the bots' own generator
//   Action     - one thing a player can do now, and what it is worth knowing about it
//   Situation  - the numbers of the battle a bot may weigh
//   Bot        - the interface; GreedyBot and RandomBot
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace platform {
class Button;
}

namespace game::play {

// splitmix64: small, fast and the same on every platform; ranges by our own arithmetic.
class BotRandom {
public:
    explicit BotRandom(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    // Uniform in [0, n); 0 when n <= 0.
    int Below(int n);

private:
    uint64_t _state;
};

struct Action {
    enum class Kind { Next, Buy, Refresh, LevelUp, TakeArtifact, Continue, GiveUp };
    Kind kind = Kind::Next;
    // Coins it costs now (0 when free).
    int price = 0;
    // Buy: the offered role's rarity and id, and whether the battle's deck already has that role.
    // TakeArtifact: the artifact's rarity and id.
    int rare = 0;
    std::string id;
    bool ownCard = false;
    // Presses the buttons; false when the game refused (the bot then goes on to another choice).
    std::function<bool()> perform;
    // The button it presses (the auto mode highlights it); may be empty.
    platform::Ref<platform::Button> button;

    [[nodiscard]] std::string Describe() const;
};

struct Situation {
    int coin = 0;
    int wave = 0;      // the wave about to be played (1-based)
    int maxWaves = 0;  // waves of the stage
    int level = 1;     // the player's board level
    int cards = 0;     // cards of the battle
    int slots = 0;     // cells of the player's board at its level
    int actionsThisPause = 0;
    int refreshesThisPause = 0;
    // The coins the board makes per wave at this level and the next one (0 at the top level).
    int produce = 0;
    int nextProduce = 0;
};

class Bot {
public:
    virtual ~Bot() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    // Picks one of `actions` (never empty); the runner performs it.
    virtual size_t Choose(const Situation& now, const std::vector<Action>& actions) = 0;
};

// A sensible player: takes the best-rated artifact, raises the board when the next level pays off or the
// board is full, buys what it can afford (higher rarity and roles it already has first) while it has free
// places, refreshes a shop with nothing worth buying while it has coins to spare, and otherwise fights.
class GreedyBot : public Bot {
public:
    explicit GreedyBot(uint64_t seed) : _random(seed) {}
    [[nodiscard]] std::string Name() const override { return "greedy"; }
    size_t Choose(const Situation& now, const std::vector<Action>& actions) override;

private:
    BotRandom _random;
};

// Uniform among the legal actions (a long pause ends after a bounded number of actions).
class RandomBot : public Bot {
public:
    explicit RandomBot(uint64_t seed) : _random(seed) {}
    [[nodiscard]] std::string Name() const override { return "random"; }
    size_t Choose(const Situation& now, const std::vector<Action>& actions) override;

private:
    BotRandom _random;
};

// The bot of a name ("greedy", "random"), or null.
std::unique_ptr<Bot> MakeBot(const std::string& name, uint64_t seed);
// The names MakeBot knows.
std::vector<std::string> BotNames();

}  // namespace game::play
