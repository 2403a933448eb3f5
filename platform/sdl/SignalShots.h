#pragma once
// Screenshots taken when someone outside the game asks for them.
//
// A script driving the window (a test under a virtual X server, a person at a
// shell) sends the process SIGUSR1; the next presented frame is then saved as
// DIR/shot-001.png, the next request as shot-002.png, and so on. Each written
// picture is announced in the log as "screenshot N: PATH", which is how the
// script learns that the file is complete. Requests that arrive faster than
// frames are kept and served one per frame.
//
// SIGUSR2 asks the game to describe what is on the screen: after the next
// frame the describer the game set is called (the window session writes the
// buttons it shows, with their pixel positions, to its event log).
//
// The signal handlers only count; pictures and descriptions are made on the
// main thread by the window backend after it presents a frame. Where the
// platform has no such signals, Enable() reports that and nothing is saved.
#include <functional>
#include <string>

namespace platform {

class Backend;

class SignalShots {
public:
    // Saves pictures into `dir` (created when missing) from now on, numbered from 1; requests that came
    // before are dropped. False when the folder cannot be made or the signal cannot be caught.
    static bool Enable(const std::string& dir);
    // Stops answering the signal (the default action is restored).
    static void Disable();
    [[nodiscard]] static bool Enabled();

    // Asks for one picture, as the signal does (for tests and for keys bound to it).
    static void Request();
    // Requests not yet served.
    [[nodiscard]] static int Pending();

    // Answers SIGUSR2 by calling `describer` after a frame (an empty one stops answering); false when the
    // signal cannot be caught.
    static bool SetDescriber(std::function<void()> describer);
    // Asks for one description, as SIGUSR2 does.
    static void RequestDescription();

    // Called by a backend right after it presented a frame: serves one pending picture request with
    // `backend.SaveScreenshot`, then pending descriptions (all of them, with one call). Returns the path
    // written, or "" when no picture was asked for or saving failed.
    static std::string AfterPresent(Backend& backend);

    // The file of the n-th picture (1-based) in `dir`.
    [[nodiscard]] static std::string PathFor(const std::string& dir, int n);
};

}  // namespace platform
