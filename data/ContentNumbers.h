#pragma once
// The parts of the content check that look at numbers and at the shipped arena boards.
//
// A number in a table is added up during a run (levels, gains, waves of coins), so one that is far beyond
// the shipped content would carry a sum past what the game's integers hold: every integer and float field
// of every table row, nested records and map values included, must stay within kMaxContentMagnitude.
// The shipped arena boards are read as start-up reads them (a faulty one stops the start), and their
// numbers are held to the same bound.
#include <string>
#include <vector>

namespace game::data {

// The largest magnitude a number of the content may have: a run sums a few thousand of them at most, and
// a few thousand times this stays within a 32-bit integer.
inline constexpr int kMaxContentMagnitude = 1'000'000;

// Numbers of the loaded tables beyond the bound, one text per field ("file row N (id): field ...").
[[nodiscard]] std::vector<std::string> FindNumberProblems();

// Every shipped arena board of every level of the arena table: boards that do not load (or a level that
// repeats), and numbers beyond the bound.
[[nodiscard]] std::vector<std::string> FindArenaBoardProblems();

}  // namespace game::data
