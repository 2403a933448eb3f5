#pragma once
// `wallkeeper play` and `wallkeeper balance`: the auto-play runner from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace game::app {
struct Options;
}

namespace game::play {

// Plays the stage (or the adventure) of the options; prints the wave lines and the summary to `out`.
// Returns 0 for a win, 3 for a loss, 1 for an error, 2 for a deck that is not card groups of the tables.
int RunPlayCommand(const app::Options& options, std::ostream& out);
// Plays the seeds of every stage asked for and prints the table; 0, or 1 for a usage error or a run error,
// 2 for a deck that is not card groups of the tables.
int RunBalanceCommand(const app::Options& options, std::ostream& out);

// The adventure's stages in order: the chain of stage records from the first one through `string_next`.
// Reads the tables when the catalog is empty.
std::vector<std::string> AdventureStages();

}  // namespace game::play
