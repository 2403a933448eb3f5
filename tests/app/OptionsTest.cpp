// The command line: the program's options are taken before or after a subcommand, a subcommand's own
// --seed or --data-dir given after the program's wins, and balance refuses --seed in either place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace game::app {
namespace {

// The outcome of one parse. The tests read `options` only when `code` is -1.
struct Parsed {
    int code;  // -1: go on
    Options options;
};

// Runs ParseOptions() on a command line written without the program's name, which is put in front
// as argv[0]. The arguments are taken by value because argv needs writable characters that stay
// alive during the call.
Parsed Parse(std::vector<std::string> args) {
    // Inserted before any pointer is taken: the insertion moves the strings, and pointers
    // collected earlier could be left dangling.
    args.insert(args.begin(), "wallkeeper");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    Parsed parsed{0, {}};
    parsed.code = ParseOptions(static_cast<int>(argv.size()), argv.data(), parsed.options);
    return parsed;
}

// Appends to its own copy of `first`, so the same two lists can be joined in both orders.
std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One case that is parsed twice, with the program's options before and then after the command;
// `check` must hold for both results.
struct BothOrders {
    const char* what;
    std::vector<std::string> programOptions;
    std::vector<std::string> command;  // the subcommand and its own arguments
    std::function<void(const Options&)> check;
};

TEST(Options, TheProgramsOptionsAreTakenBeforeOrAfterASubcommand) {
    const std::string assets = WK_SOURCE_ASSETS;
    const std::vector<BothOrders> cases = {
        {"assets for play", {"--assets", assets}, {"play", "--stage", "sl_2"},
         [&](const Options& o) {
             EXPECT_EQ(o.command, "play");
             EXPECT_EQ(o.assets, assets);
             EXPECT_EQ(o.stage, "sl_2");
         }},
        {"window size and advert answer for play", {"--window", "720x1280", "--advert", "fail"}, {"play", "--all"},
         [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 720);
             EXPECT_EQ(o.windowHeight, 1280);
             EXPECT_EQ(o.advert, "fail");
             EXPECT_TRUE(o.all);
         }},
        {"headless and seed for play", {"--headless", "--seed", "7"}, {"play", "--bot", "random"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.seed, 7);
             EXPECT_EQ(o.bot, "random");
         }},
        {"data folder for profile", {"--data-dir", "/tmp/saves"}, {"profile", "show"},
         [](const Options& o) {
             EXPECT_EQ(o.command, "profile");
             EXPECT_EQ(o.verb, "show");
             EXPECT_EQ(o.dataDir, "/tmp/saves");
         }},
        {"assets for balance", {"--assets", assets}, {"balance", "--stages", "sl_1", "--jobs", "2"},
         [&](const Options& o) {
             EXPECT_EQ(o.command, "balance");
             EXPECT_EQ(o.assets, assets);
             EXPECT_EQ(o.jobs, 2);
         }},
    };
    for (const BothOrders& c : cases) {
        // The third case, for example, runs as "--headless --seed 7 play --bot random" and as
        // "play --bot random --headless --seed 7".
        for (const auto& args : {Join(c.programOptions, c.command), Join(c.command, c.programOptions)}) {
            const Parsed parsed = Parse(args);
            SCOPED_TRACE(std::string(c.what) + ": " + ::testing::PrintToString(args));
            // Stops the test here, since the options of a refused parse say nothing; the trace
            // above names the order that failed.
            ASSERT_EQ(parsed.code, -1);
            c.check(parsed.options);
        }
    }
}

// The same option is given twice, once on each side of the subcommand, and the later value must
// remain: 3 then 2 gives seed 2. The folder is tried with both profile and play, as each is
// expected to take --data-dir itself.
TEST(Options, ASubcommandsOwnValueGivenAfterTheProgramsWins) {
    const Parsed seed = Parse({"--seed", "3", "play", "--seed", "2"});
    ASSERT_EQ(seed.code, -1);
    EXPECT_EQ(seed.options.seed, 2);
    const Parsed folder = Parse({"--data-dir", "/tmp/a", "profile", "new", "--data-dir", "/tmp/b"});
    ASSERT_EQ(folder.code, -1);
    EXPECT_EQ(folder.options.dataDir, "/tmp/b");
    const Parsed playFolder = Parse({"--data-dir", "/tmp/a", "play", "--data-dir", "/tmp/b"});
    ASSERT_EQ(playFolder.code, -1);
    EXPECT_EQ(playFolder.options.dataDir, "/tmp/b");
}

TEST(Options, TheWholeAdventureGoesOnIntoThreeArenaBattlesUnlessTold) {
    struct Case {
        std::vector<std::string> args;
        int arena;
    };
    // The default depends on --all: 3 with it, 0 without. An explicit 0 must stay 0 and not be
    // taken for "not given", and in the third case an --all that comes after --arena 5 must not
    // put the default back.
    for (const Case& c : {Case{{"play", "--all"}, 3}, Case{{"play", "--all", "--arena", "0"}, 0},
                          Case{{"play", "--arena", "5", "--all"}, 5}, Case{{"play", "--stage", "sl_2"}, 0}}) {
        const Parsed parsed = Parse(c.args);
        ASSERT_EQ(parsed.code, -1);
        EXPECT_EQ(parsed.options.arena, c.arena) << c.args.back();
    }
}

// --deck on play and balance: the ids separated by commas, in order; an empty list is refused with code 2.
TEST(Options, TheDeckIsTheGroupsSeparatedByCommas) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> deck;
    };
    // Empty pieces are dropped: "list_4,,list_5," splits into four pieces, two of them empty, and
    // leaves two ids. A lone comma leaves none and is refused just like an empty text, while
    // leaving --deck out is accepted and gives an empty deck.
    const std::vector<Case> cases = {
        {{"play", "--deck", "list_3,list_1"}, -1, {"list_3", "list_1"}},
        {{"balance", "--deck", "list_2", "--stages", "sl_1"}, -1, {"list_2"}},
        {{"play", "--deck", "list_4,,list_5,"}, -1, {"list_4", "list_5"}},
        {{"play"}, -1, {}},
        {{"play", "--deck", ""}, 2, {}},
        {{"balance", "--deck", ","}, 2, {}},
    };
    for (const Case& c : cases) {
        // Opened and closed within each pass, because googletest allows only one capture of a
        // stream at a time.
        testing::internal::CaptureStderr();
        const Parsed parsed = Parse(c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(parsed.code, c.code) << ::testing::PrintToString(c.args);
        if (c.code == -1) {
            EXPECT_EQ(parsed.options.deck, c.deck) << ::testing::PrintToString(c.args);
        } else {
            // The message is checked too, so that a refusal with code 2 for some other reason does
            // not pass.
            EXPECT_NE(said.find("--deck wants card group ids"), std::string::npos) << said;
        }
    }
}

TEST(Options, RefusedOptionsAreRefusedInEitherPlace) {
    // Each row holds one refusal in both places. The seed rows depend on the subcommand, since
    // play accepts --seed; the window rows fail on the value, which is not of the form 720x1280.
    const std::vector<std::vector<std::string>> refused = {
        {"--seed", "3", "balance"},         {"balance", "--seed", "3"},  // balance takes --seeds
        {"--no-such-option", "play"},       {"play", "--no-such-option"},
        {"--window", "wide", "play"},       {"play", "--window", "wide"},
        {"--assets", "/no/such/folder", "play"}, {"play", "--assets", "/no/such/folder"},
    };
    for (const auto& args : refused) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const Parsed parsed = Parse(args);
        // Both captures end before the expectation, because googletest reports failures on stdout
        // and an open capture would swallow them. The captured text is dropped, as only the code
        // matters here.
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // No particular code is required, but 0 fails the test just as -1 does.
        EXPECT_GT(parsed.code, 0) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace game::app
