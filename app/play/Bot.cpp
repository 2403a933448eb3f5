#include "app/play/Bot.h"

namespace game::play {

uint64_t BotRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int BotRandom::Below(int n) {
    if (n <= 0) return 0;
    // The top 32 bits scaled to [0, n): no modulo bias worth speaking of for the small n of a choice.
    return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

std::string Action::Describe() const {
    switch (kind) {
        case Kind::Next: return "next";
        case Kind::Buy: return "buy " + id;
        case Kind::Refresh: return "refresh";
        case Kind::LevelUp: return "level-up";
        case Kind::TakeArtifact: return "artifact " + id;
        case Kind::Continue: return "continue";
        case Kind::GiveUp: return "give-up";
    }
    return "?";
}

namespace {

// Index of the first action of a kind, or npos.
size_t First(const std::vector<Action>& actions, Action::Kind kind) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].kind == kind) return i;
    return std::string::npos;
}

// The index of the best action of a kind by a score (higher first, the earlier one on a tie), or npos.
template <class Score>
size_t Best(const std::vector<Action>& actions, Action::Kind kind, Score score) {
    size_t best = std::string::npos;
    long bestScore = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].kind != kind) continue;
        const long s = score(actions[i]);
        if (best == std::string::npos || s > bestScore) {
            best = i;
            bestScore = s;
        }
    }
    return best;
}

// The next board level pays off when the board is full, or when the extra coins it makes over the waves
// left cover its price.
bool LevelPaysOff(const Situation& now, const Action& up) {
    if (now.cards >= now.slots) return true;
    const int wavesLeft = now.maxWaves > 0 ? now.maxWaves - now.wave + 1 : 1;
    return (now.nextProduce - now.produce) * wavesLeft >= up.price;
}

}  // namespace

size_t GreedyBot::Choose(const Situation& now, const std::vector<Action>& actions) {
    using Kind = Action::Kind;
    if (size_t take = Best(actions, Kind::TakeArtifact, [](const Action& a) { return a.rare; });
        take != std::string::npos)
        return take;
    if (size_t go = First(actions, Kind::Continue); go != std::string::npos) return go;

    if (size_t up = First(actions, Kind::LevelUp); up != std::string::npos && LevelPaysOff(now, actions[up]))
        return up;
    if (now.cards < now.slots) {
        // Higher rarity first, then a role the deck already has, then the cheaper one.
        const size_t buy = Best(actions, Kind::Buy, [](const Action& a) {
            return static_cast<long>(a.rare) * 1000 + (a.ownCard ? 500 : 0) - a.price;
        });
        if (buy != std::string::npos) return buy;
        // Nothing worth buying on offer: a refresh, while it leaves coins for a card.
        if (size_t refresh = First(actions, Kind::Refresh);
            refresh != std::string::npos && now.refreshesThisPause < 2 && now.coin - actions[refresh].price >= 3)
            return refresh;
    }
    if (size_t next = First(actions, Kind::Next); next != std::string::npos) return next;
    if (size_t up = First(actions, Kind::GiveUp); up != std::string::npos) return up;
    return _random.Below(static_cast<int>(actions.size()));
}

size_t RandomBot::Choose(const Situation& now, const std::vector<Action>& actions) {
    // A pause of many actions ends: the random walk would otherwise shop for ever on a free refresh.
    if (now.actionsThisPause >= 20)
        if (size_t next = First(actions, Action::Kind::Next); next != std::string::npos) return next;
    return static_cast<size_t>(_random.Below(static_cast<int>(actions.size())));
}

std::unique_ptr<Bot> MakeBot(const std::string& name, uint64_t seed) {
    if (name == "greedy") return std::make_unique<GreedyBot>(seed);
    if (name == "random") return std::make_unique<RandomBot>(seed);
    return nullptr;
}

std::vector<std::string> BotNames() { return {"greedy", "random"}; }

}  // namespace game::play
