/*
 * Turns argv into a filled Options in two passes. First the parser writes most values straight
 * into the caller's fields, while the window size and the decks land in local strings. Once
 * parsing has succeeded, those strings are checked and converted, the command name is set and
 * defaults that depend on several options are settled. A failure in either pass returns an exit
 * code at once, so Options may then be partly filled and should not be used.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>
#include <sstream>
#include <utility>

#include "app/WindowSession.h"

namespace game::app {

namespace options_detail {
// Shared by play and balance, so the two --deck options describe the same format.
constexpr const char* DeckHelp =
    "The run's deck: card group ids separated by commas (list_1,list_3,...), every card owned at level 1";
}  // namespace options_detail

// Cuts at commas only and keeps order, duplicates and spaces: "list_1,,list_2," gives list_1 and
// list_2, while "," or an empty text gives an empty list.
std::vector<std::string> SplitDeck(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream parts(text);
    for (std::string id; std::getline(parts, id, ',');)
        if (!id.empty()) out.push_back(id);
    return out;
}

// The parser keeps references to out and to the local strings, so all of them must outlive the
// parse call. An option that is not given leaves its field as the caller had it.
int ParseOptions(int argc, char** argv, Options& out) {
    using options_detail::DeckHelp;
    CLI::App cli{"Wallkeeper: defend the wall."};
    cli.set_version_flag("--version", "Wallkeeper 0.1");
    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames, as fast as possible)");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", out.seed, "Boot seed of the game's random source (0: chosen at boot)");
    cli.add_option("--data-dir", out.dataDir, "Folder of the save files");
    cli.add_option("--assets", out.assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    // Held as text because one option fills two fields; it is split into width and height after
    // the parse.
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--check-content", out.checkContent, "Load every table and report dangling references");
    cli.add_option("--advert", out.advert, "How the desktop advert stand-in answers: ok, fail or error")
        ->check(CLI::IsMember({"ok", "fail", "error"}));
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a picture (with --frames)");
    cli.add_option("--scene", out.scene, "First scene after boot (default Main)");
    AddWindowSessionOptions(cli);  // --screenshot-on-signal, --event-log

    // The program's options may also follow a subcommand: what a subcommand does not know goes to the program.
    // A subcommand's own --seed, --data-dir or --headless writes the same field after the program's, so the
    // one given after the subcommand wins.
    cli.fallthrough();
    const char* programOptions = "The program's options (--assets, --window, --advert, ...) may come before or after "
                                 "the subcommand.";

    // The verb is positional and required: "profile show" parses, while "profile" alone ends as a
    // usage error.
    auto* profile = cli.add_subcommand("profile", "Look into or reset the saved profile");
    profile->footer(programOptions);
    profile->add_option("verb", out.verb, "show | new | boards (the filed arena boards as shipped JSON)")
        ->required()
        ->check(CLI::IsMember({"show", "new", "boards"}));
    profile->add_option("--data-dir", out.dataDir, "Folder of the save files");

    auto* play = cli.add_subcommand("play", "Let a bot play a stage (or the whole adventure)");
    play->footer(programOptions);
    play->add_option("--stage", out.stage, "Stage id (default sl_1)");
    play->add_flag("--all", out.all, "Play the adventure's stages in order from the adventure tab, carrying the profile");
    // An explicit "--arena 0" differs from leaving the option out: the check after the parse
    // counts occurrences, not the value, so 0 together with --all still means no arena battles.
    play->add_option("--arena", out.arena, "Then play N arena battles from the arena tab (after --all: 3 unless given)")
        ->check(CLI::NonNegativeNumber);
    play->add_option("--seed", out.seed, "Seed of the game and of the bot (default 1)");
    play->add_option("--bot", out.bot, "greedy or random")->check(CLI::IsMember({"greedy", "random"}));
    play->add_flag("--headless", out.headless, "Play without a window, as fast as possible");
    play->add_option("--speed", out.speed, "In the window: play K times faster")->check(CLI::Range(0.1f, 100.0f));
    play->add_option("--log", out.logFile, "Write the run's event log (one JSON object per line)");
    play->add_flag("--log-report", out.logReport, "The log also writes the battle report's events (produce, skill)");
    play->add_flag("--auto", out.autoMode, "The battle's auto mode plays the pauses between waves (greedy choices)");
    play->add_flag("--json", out.json, "Print the summary as JSON");
    play->add_option("--data-dir", out.dataDir, "Folder of the profile (default: a fresh one)");
    play->add_option("--wave-limit", out.waveSeconds, "Simulated seconds a wave may take (watchdog)")
        ->check(CLI::Range(1.0f, 36000.0f));
    // Each subcommand has its own deck string, and both are turned into out.deck by one loop after
    // the parse.
    std::string playDeck;
    play->add_option("--deck", playDeck, DeckHelp);
    play->add_option("--stop-after", out.stopAfter, "Stop once N waves have ended (exit 0)")->check(CLI::NonNegativeNumber);

    auto* balance = cli.add_subcommand("balance", "Play many seeds headless and report win rates per stage");
    balance->footer(programOptions);
    balance->add_option("--stages", out.stages, "all, or stage ids separated by commas");
    balance->add_option("--seeds", out.seeds, "Seeds A..B (default 1..50)");
    balance->add_option("--bot", out.bot, "greedy or random")->check(CLI::IsMember({"greedy", "random"}));
    balance->add_flag("--json", out.json, "Print the table as JSON");
    balance->add_option("--jobs", out.jobs, "Runs at once, each in its own process (0: one per processor)")
        ->check(CLI::Range(0, 256));
    balance->add_option("--plot", out.plot, "Also draw the table as a chart: an SVG file of win rate and median wave");
    std::string balanceDeck;
    balance->add_option("--deck", balanceDeck, DeckHelp);
    balance->add_option("--wave-limit", out.waveSeconds, "Simulated seconds a wave may take (watchdog)")
        ->check(CLI::Range(1.0f, 36000.0f));

    // Help and version requests also arrive here as exceptions. For those, exit prints the text
    // and returns 0; for a real usage error it prints the message and returns a nonzero code.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Balance defines no --seed of its own, so one written after the subcommand falls through to
    // the program. Counting on cli therefore catches both "--seed 3 balance" and "balance --seed
    // 3".
    if (balance->parsed() && cli.count("--seed") > 0) {
        std::fprintf(stderr, "wallkeeper balance: --seed is not used here; --seeds A..B picks the seeds\n");
        return 2;
    }
    // Only commands that define --deck belong in this list, since count throws for an option name
    // the command does not know.
    for (auto [command, text] : {std::pair{play, &playDeck}, std::pair{balance, &balanceDeck}}) {
        if (!command->parsed() || command->count("--deck") == 0) continue;
        out.deck = SplitDeck(*text);
        // Reached only when --deck was given, so a value such as "," is refused here instead of
        // passing for an absent deck, which means the profile's own.
        if (out.deck.empty()) {
            std::fprintf(stderr, "wallkeeper %s: --deck wants card group ids separated by commas, for example "
                                 "list_1,list_2\n",
                         command->get_name().c_str());
            return 2;
        }
    }
    // Without a subcommand none of these checks hold and the command stays as it was, empty by
    // default.
    if (profile->parsed()) out.command = "profile";
    if (play->parsed()) out.command = "play";
    // The whole adventure goes on into the arena it opens: three battles unless --arena says how many.
    if (play->parsed() && out.all && play->count("--arena") == 0) out.arena = 3;
    if (balance->parsed()) out.command = "balance";
    if (!window.empty()) {
        std::smatch m;
        // The whole text must match, with two to five digits on each side: "540x960" gives 540 and
        // 960, while "9x960" or "540x960px" is refused. The digit limit also keeps stoi within the
        // range of int.
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "--window wants WxH, for example 540x960\n");
            return 2;
        }
        out.windowWidth = std::stoi(m[1]);
        out.windowHeight = std::stoi(m[2]);
    }
    // Minus one means carry on; zero cannot serve, because it is the exit code after printing
    // help.
    return -1;
}

}  // namespace game::app
