#pragma once
// Command-line options for driving the real window from a script.
//
//   --screenshot-on-signal DIR  each SIGUSR1 the process receives saves the next frame as DIR/shot-NNN.png,
//                               announced in the log as "screenshot N: PATH" once written
//   --event-log FILE            the battle's events, one JSON object per line, flushed at once ("-": stdout):
//                               what the game itself logs (state changes of the game machines, hits, deaths),
//                               every card added with the coins left ({"k":"card","id":..,"name":..,"coin":..})
//                               and every panel (covering half the interface root or more) that opens or closes
//                               ({"k":"panel","name":"Win","open":true}); each SIGUSR2 adds the buttons that
//                               can be pressed now, with the window pixel at their centre
//                               ({"k":"button","name":"Next","text":"开始","x":450,"y":907}, then
//                               {"k":"buttons","count":N}); and every scene once it is on screen, the
//                               loading curtain lifted ({"k":"scene","name":"Main"})
//   --dump-layout FILE          each SIGUSR2 also writes the interface's layout to FILE (app/LayoutDump.h), then
//                               adds {"k":"layout","written":true} before the "buttons" event
//   --until-scene NAME          stop after the first frame that shows scene NAME with the curtain lifted
//                               (with --screenshot, that frame is the picture)
//
// A test asks where the buttons are, sends real input to the window there and watches the event log to know
// when the battle reached the state it waits for (the pause between waves is the game machine's "None"),
// then asks for a picture.
#include <string>

namespace CLI {
class App;
}

namespace game::app {

// Adds the options above to `cli`; they take effect while the command line is read.
void AddWindowSessionOptions(CLI::App& cli);

// Starts watching the game's engine for what the options above asked (panels and scenes); call once the engine
// exists.
void WatchWindowSession();

// Writes the battle's events to `file` ("-": stdout); false when it cannot be opened.
bool StartEventLog(const std::string& file);

}  // namespace game::app
