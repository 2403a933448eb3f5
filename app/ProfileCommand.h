#pragma once
// `wallkeeper profile show|new|boards [--data-dir DIR]`: looks into the saved profile, or writes a fresh one.
#include <iosfwd>
#include <string>

namespace game::app {

// show: prints {"profile": ..., "settings": ...} as JSON (fields in declared order, maps in stored
//       order; "settings" is null without a settings file, and "settingsError" says why one failed to
//       load); returns 0. Without a profile it says so and returns 1; when the profile fails to load it
//       prints the reason and returns 1.
// new:  writes a new profile set up from the tables (replacing any old one); returns 0, or 1 on failure.
// boards: writes each arena board the folder filed (pvp_data/<level>/<time>.save, a won 25-wave stage files
//       one) beside it as <time>.json in the shipped boards' layout; returns 0, or 1 when there was none.
// `dataDir` empty: the default data folder. Any other verb: a usage message, 2.
int RunProfileCommand(const std::string& verb, const std::string& dataDir, std::ostream& out);

}  // namespace game::app
