#pragma once
// The tag words with a fixed meaning to the game.
//
// A role lists its tags in `map_tag`; most words name a TagData row (a race
// such as "soldier" or "forest") and mean only what that row says. The words
// here are read by the rules themselves, and every rule that asks for one uses
// these names.
namespace game::data {

struct TagWords {
    // One of a kind: a deck holds a hero once, and a transformation never hands one out.
    static constexpr const char* Hero = "hero";
    // Stands where it was put: never moves.
    static constexpr const char* Building = "building";
    // Counts map_upgrade["num"] down and then turns into map_upgrade["next"].
    static constexpr const char* Upgrade = "upgrade";
    // Takes no side: no pay, no attack of its own, its own cells when the board moves.
    static constexpr const char* Neutral = "neutral";
    // Part of the scenery: like a neutral role, and it never moves.
    static constexpr const char* Environment = "environment";
    // Joins the board by itself at a round's start when a cell is free.
    static constexpr const char* Train = "train";
    // The two blood races, each with a skill of its own (s2_2_1, s2_4_1).
    static constexpr const char* Vampire = "vampire";
    static constexpr const char* BloodSlave = "blood slave";
    // The kind (TagData string_type) of a believer tag: a role keeps one believer skill, re-dressed by a new one.
    static constexpr const char* BelieverKind = "信徒标签";
    // The first believer rank: the tag id that 教化 and 虔诚 give.
    static constexpr const char* FirstBeliever = "eclectic believer";
};

}  // namespace game::data
