#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

namespace game::app {

int ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Wallkeeper: defend the wall."};
    cli.set_version_flag("--version", "Wallkeeper 0.1");
    cli.add_flag("--headless", out.headless, "Run without a window (fixed 1/60 s frames, as fast as possible)");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", out.seed, "Boot seed of the game's random source (0: chosen at boot)");
    cli.add_option("--data-dir", out.dataDir, "Folder of the save files");
    cli.add_option("--assets", out.assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--check-content", out.checkContent, "Load every table and report dangling references");
    cli.add_option("--advert", out.advert, "How the desktop advert stand-in answers: ok, fail or error")
        ->check(CLI::IsMember({"ok", "fail", "error"}));
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a picture (with --frames)");
    cli.add_option("--scene", out.scene, "First scene after boot (default Main)");

    auto* profile = cli.add_subcommand("profile", "Look into or reset the saved profile");
    profile->add_option("verb", out.verb, "show | new")->required()->check(CLI::IsMember({"show", "new"}));
    profile->add_option("--data-dir", out.dataDir, "Folder of the save files");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (profile->parsed()) out.command = "profile";
    if (!window.empty()) {
        std::smatch m;
        if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "--window wants WxH, for example 540x960\n");
            return 2;
        }
        out.windowWidth = std::stoi(m[1]);
        out.windowHeight = std::stoi(m[2]);
    }
    return -1;
}

}  // namespace game::app
