/*
 * Turns process signals into work done between frames. The handlers only raise atomic counters;
 * the main thread keeps its own marks of how far it has got, and the difference is what is still
 * owed. Enable and SetDescriber move the mark up to the counter so that older requests lapse, and
 * AfterPresent, called after a presented frame, serves one picture and then the descriptions.
 * Everything but the counters is plain data without locking, for the main thread alone.
 */
#include "platform/sdl/SignalShots.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Backend.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Counted by the signal handler, read on the main thread: it must need no lock.
std::atomic<int> requests{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");

int served = 0;  // requests answered (or dropped), of all ever counted
int taken = 0;   // pictures numbered since Enable
bool enabled = false;
std::string folder;

std::atomic<int> descriptions{0};
int described = 0;
std::function<void()> describer;

extern "C" void OnShotSignal(int) { requests.fetch_add(1, std::memory_order_relaxed); }
extern "C" void OnDescribeSignal(int) { descriptions.fetch_add(1, std::memory_order_relaxed); }

#if defined(SIGUSR1) && defined(SIGUSR2)
// A null handler puts the default action back, which for these signals ends the process.
bool Catch(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler ? handler : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or a wait in progress goes on after the handler
    return sigaction(signal, &action, nullptr) == 0;
}
bool CatchSignal(bool on) { return Catch(SIGUSR1, on ? OnShotSignal : nullptr); }
bool CatchDescribe(bool on) { return Catch(SIGUSR2, on ? OnDescribeSignal : nullptr); }
#else
bool CatchSignal(bool) { return false; }
bool CatchDescribe(bool) { return false; }
#endif

// Serves one pending picture request; the path written, or "".
std::string SavePicture(Backend& backend) {
    if (SignalShots::Pending() <= 0) return {};
    // Both counts move before the save is tried, so a failed picture is not retried and its number
    // is left out: after a success, a failure and a success the files are 001 and 003.
    ++served;
    const int n = ++taken;
    const std::string path = SignalShots::PathFor(folder, n);
    if (!backend.SaveScreenshot(path)) {
        Log::Warning("screenshot " + std::to_string(n) + " could not be written: " + path);
        return {};
    }
    Log::Info("screenshot " + std::to_string(n) + ": " + path);
    return path;
}

}  // namespace

bool SignalShots::Enable(const std::string& dir) {
    std::error_code error;
    if (dir.empty()) {
        Log::Warning("screenshots on signal: no folder given");
        return false;
    }
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir, error)) {
        Log::Warning("screenshots on signal: cannot make the folder " + dir);
        return false;
    }
    if (!CatchSignal(true)) {
        Log::Warning("screenshots on signal: SIGUSR1 cannot be caught here");
        return false;
    }
    // Set only after every check has passed, so a failed Enable leaves an earlier folder in use.
    folder = dir;
    served = requests.load(std::memory_order_relaxed);  // what came before is not asked of this folder
    taken = 0;
    enabled = true;
    return true;
}

void SignalShots::Disable() {
    if (enabled) CatchSignal(false);
    enabled = false;
    served = requests.load(std::memory_order_relaxed);  // what was asked for meanwhile is dropped
}

bool SignalShots::Enabled() { return enabled; }

void SignalShots::Request() { requests.fetch_add(1, std::memory_order_relaxed); }

int SignalShots::Pending() { return enabled ? requests.load(std::memory_order_relaxed) - served : 0; }

std::string SignalShots::PathFor(const std::string& dir, int n) {
    char name[32];
    // Picture 7 becomes shot-007.png; from 1000 on the name just grows longer.
    std::snprintf(name, sizeof name, "shot-%03d.png", n);
    return (std::filesystem::path(dir) / name).string();
}

bool SignalShots::SetDescriber(std::function<void()> fn) {
    const bool on = static_cast<bool>(fn);
    // A failure to restore the default action is ignored when the describer is being removed; it
    // is emptied all the same.
    if (!CatchDescribe(on) && on) {
        Log::Warning("descriptions on signal: SIGUSR2 cannot be caught here");
        return false;
    }
    describer = std::move(fn);
    described = descriptions.load(std::memory_order_relaxed);
    return true;
}

void SignalShots::RequestDescription() { descriptions.fetch_add(1, std::memory_order_relaxed); }

std::string SignalShots::AfterPresent(Backend& backend) {
    const std::string path = SavePicture(backend);
    const int asked = descriptions.load(std::memory_order_relaxed);
    if (asked != described) {
        // Marked before the call, so a request arriving while the describer runs is answered after
        // the next frame. Three signals within one frame raise the counter by 3 and still cause
        // one call.
        described = asked;
        if (describer) describer();
    }
    return path;
}

}  // namespace platform
