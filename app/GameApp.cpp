/*
 * Takes the program from its command line to an exit code. Main parses the options, sets the asset
 * and data roots and then runs either a maintenance command or RunGame, turning exceptions into a
 * message and code 1. RunGame picks a backend, opens the engine, registers the content, loads the
 * boot scene and runs frames; the engine is local to it, so everything that needs the engine
 * happens before it returns.
 */
#include "app/GameApp.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/BackKey.h"
#include "app/Options.h"
#include "app/PictureLanguage.h"
#include "app/ProfileCommand.h"
#include "app/WindowSession.h"
#include "app/play/PlayCommand.h"
#include "data/ContentCheck.h"
#include "data/TableError.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "kit/advert/AndroidCall.h"

namespace game::app {

int RunGame(const Options& options, const char*) {
    std::unique_ptr<platform::Backend> backend;
    if (options.headless) {
        backend = platform::MakeHeadlessBackend();
    } else {
        if (!platform::DisplayAvailable()) {
            std::fprintf(stderr, "wallkeeper: no display found; run with --headless to play without a window\n");
            // A missing display has its own exit code, 2, apart from the 1 of the other failures
            // here.
            return 2;
        }
        backend = platform::MakeSdlBackend();
    }
    platform::BackendConfig config;
    config.window = {options.windowWidth, options.windowHeight};

    platform::Engine engine(std::move(backend), config);
    if (!engine.Open()) {
        std::fprintf(stderr, "wallkeeper: the window could not be opened (see the log); try --headless\n");
        return 1;
    }
    // Scenes are loaded by name, so their builders must be registered before LoadScene.
    RegisterContent();
    AndroidCall::ParseDesktopAnswer(options.advert, AndroidCall::desktopAnswer);
    // Set before the boot scene is loaded, which takes its seed and first scene from here.
    BootOptions().seed = options.seed;
    BootOptions().firstScene = options.scene;
    engine.scenes().LoadScene("Boot");
    BackKey::Create();
    PictureLanguage::Create();
    WatchWindowSession();
    engine.Run(options.frames);
    // Taken after the last frame, while the engine and its backend still exist.
    if (!options.screenshot.empty() && !engine.backend().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "wallkeeper: could not save the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

int Main(int argc, char** argv) {
    Options options;
    // A code of 0 or more means the program is finished, with success or an error; a negative one
    // means carry on.
    if (int code = ParseOptions(argc, argv, options); code >= 0) return code;

    // The roots are set before any command is chosen, so the commands and the game read from the
    // same folders.
    platform::Assets::SetRoot(platform::Assets::Locate(argv[0], options.assets));
    if (!options.dataDir.empty()) Utils::SetRootPath(options.dataDir);

    try {
        if (options.checkContent) return data::RunContentCheck(std::cout);
        if (options.command == "profile") return RunProfileCommand(options.verb, options.dataDir, std::cout);
        if (options.command == "play") return play::RunPlayCommand(options, std::cout);
        if (options.command == "balance") return play::RunBalanceCommand(options, std::cout);
        return RunGame(options, argv[0]);
    } catch (const data::TableError& e) {
        std::fprintf(stderr, "wallkeeper: the game's tables could not be loaded: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wallkeeper: %s\n", e.what());
        return 1;
    }
}

}  // namespace game::app
