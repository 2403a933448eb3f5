#include "app/WindowSession.h"

#include "app/LayoutDump.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/DataMgr.h"
#include "frame/EventLog.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SignalShots.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "ui/battle/BottomView.h"
#include "kit/framework/BaseUi.h"
#include "kit/loading/LoadingView.h"

namespace game::app {
namespace {

// The event log's file; open for the rest of the process once started.
std::FILE* eventFile = nullptr;

// The area of an interface element, 0 when it has no rectangle.
float AreaOf(const platform::GameObject& object) {
    const auto* rect = object.GetComponent<platform::UiRect>();
    if (!rect) return 0;
    const platform::Vec2 size = rect->size();
    return size.x * size.y;
}

// The names of the active panels directly under the interface root, sorted. A panel covers at least half
// of the root; the bars, flying coins and role tips that also live there are smaller.
std::vector<std::string> OpenPanels() {
    std::vector<std::string> names;
    platform::Transform* root = UiMgr::Root();
    if (!root) return names;
    const float half = AreaOf(root->gameObject()) / 2;
    for (int i = 0; i < root->childCount(); ++i) {
        const platform::GameObject& panel = root->GetChild(i)->gameObject();
        if (panel.activeSelf() && !panel.IsDestroying() && half > 0 && AreaOf(panel) >= half)
            names.push_back(panel.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Once a frame: a "panel" event for every panel that opened or closed since the last frame.
void ComparePanels() {
    static std::vector<std::string> before;
    std::vector<std::string> now = OpenPanels();
    std::vector<std::string> opened, closed;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(opened));
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(closed));
    for (const auto& name : closed) EventLog::Emit("panel", {{"name", name}, {"open", false}});
    for (const auto& name : opened) EventLog::Emit("panel", {{"name", name}, {"open", true}});
    before = std::move(now);
}

// Where --dump-layout writes the interface's layout on every SIGUSR2; empty: nowhere.
std::string layoutFile;

// The scene --until-scene waits for; empty: none.
std::string untilScene;

// Once a frame: a "scene" event when another scene is on screen, the loading curtain lifted off it (a scene
// behind the curtain is not seen yet); the run stops after this frame when it is the scene --until-scene names.
void CompareScene(platform::Engine& engine) {
    static std::string shown;
    const LoadingView* curtain = LoadingView::GetMe();
    if (curtain && curtain->IsBusy()) return;
    const std::string& name = engine.scenes().active().name();
    if (name == shown) return;
    shown = name;
    if (EventLog::Enabled()) EventLog::Emit("scene", {{"name", name}});
    if (name == untilScene) engine.Quit();
}

// The watches ride on the engine's frame hook. They are attached when the game's engine exists, or by the first
// event written, which comes from a running engine (no engine exists while the command line is read).
void WatchPanels() {
    static const platform::Engine* watched = nullptr;
    platform::Engine* engine = platform::Engine::Instance();
    if (!engine || engine == watched) return;
    watched = engine;
    engine->beforeFrame = [engine, previous = std::move(engine->beforeFrame)] {
        if (previous) previous();
        ComparePanels();
        CompareScene(*engine);
    };
}

// On request (SIGUSR2): one "button" event for every control that can be pressed now (buttons, toggles such as
// the menu's tabs, sliders), with its label and the window pixel at its centre, with --dump-layout the layout
// file and a "layout" event, then a "buttons" event with their count. Controls come in the interface's depth-first order.
void DescribeButtons() {
    WatchPanels();
    platform::Transform* root = UiMgr::Root();
    // Buttons and the other controls a tap works (the menu's tabs are toggles).
    std::vector<platform::Selectable*> buttons;
    if (root) root->gameObject().GetComponentsInChildren<platform::Selectable>(buttons);
    int count = 0;
    for (platform::Selectable* button : buttons) {
        if (!button->IsInteractable()) continue;
        const auto* rect = button->gameObject().GetComponent<platform::UiRect>();
        if (!rect) continue;
        const platform::RectF pixels = rect->PixelRect();
        const platform::Text* label = button->gameObject().GetComponentInChildren<platform::Text>();
        EventLog::Emit("button", {{"name", button->gameObject().name},
                                  {"text", label ? label->text : std::string()},
                                  {"x", static_cast<int>(std::lround(pixels.x + pixels.w / 2))},
                                  {"y", static_cast<int>(std::lround(pixels.y + pixels.h / 2))}});
        ++count;
    }
    if (!layoutFile.empty()) EventLog::Emit("layout", {{"written", LayoutDump::Write(layoutFile)}});
    EventLog::Emit("buttons", {{"count", count}});
}

void WriteLine(const std::string& line) {
    if (!eventFile) return;
    std::fputs(line.c_str(), eventFile);
    std::fputc('\n', eventFile);
    std::fflush(eventFile);  // the script reads the file while the game runs
    WatchPanels();
}

}  // namespace

void WatchWindowSession() {
    if (eventFile || !untilScene.empty()) WatchPanels();
}

bool StartEventLog(const std::string& file) {
    if (eventFile) return true;
    eventFile = file == "-" ? stdout : std::fopen(file.c_str(), "w");
    if (!eventFile) {
        platform::Log::Warning("cannot write the event log " + file);
        return false;
    }
    EventLog::SetSink(WriteLine);
    // The window's log carries the battle report's events too (a session waits for the report to open).
    EventLog::SetReportWritten(true);
    platform::SignalShots::SetDescriber(DescribeButtons);
    // Cards reach the battle from the shop, rewards and skills alike; the bar's coins show what a purchase cost.
    static platform::Connection cardLog;
    cardLog = data::DataMgr::addCardCallback.Connect([](const data::RoleRecord& record) {
        if (!record || !EventLog::Enabled()) return;
        const BottomView* bar = BottomView::GetMe();
        EventLog::Emit("card", {{"id", record->id}, {"name", record->string_name}, {"coin", bar ? bar->coin() : -1}});
    });
    return true;
}

void AddWindowSessionOptions(CLI::App& cli) {
    cli.add_option_function<std::string>(
        "--screenshot-on-signal",
        [](const std::string& dir) {
            if (!platform::SignalShots::Enable(dir))
                throw CLI::ValidationError("--screenshot-on-signal", "cannot save into " + dir);
        },
        "Window: each SIGUSR1 saves the next frame as DIR/shot-NNN.png");
    cli.add_option_function<std::string>(
        "--event-log",
        [](const std::string& file) {
            if (!StartEventLog(file)) throw CLI::ValidationError("--event-log", "cannot write " + file);
        },
        "Write the battle's events (states, cards, panels; buttons on SIGUSR2) to FILE as JSON lines (-: stdout)");
    cli.add_option("--dump-layout", layoutFile,
                   "Window: each SIGUSR2 also writes the interface's layout (texts, sizes, panels, cells) to FILE "
                   "as JSON");
    cli.add_option("--until-scene", untilScene,
                   "Window: stop once scene NAME is on screen, the loading curtain lifted (--screenshot saves it)");
}

}  // namespace game::app
