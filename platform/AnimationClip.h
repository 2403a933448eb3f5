#pragma once
// Animation clips and animator controllers: keyframed data read from
// assets/Animations/*.json.
//
// Contents
//   1. Keys and events
//   2. AnimationClip       a named clip: length, loop flag, tracks, evaluation at a time
//   3. AnimatorController  states by name -> clip, the controller's clip order, transitions
//   4. AnimationLibrary    every clip and controller loaded from the asset files
//
// File format (one JSON object per file; every part optional):
//   {
//     "clips": {
//       "actionRole": {
//         "length": 0.5, "loop": false,
//         "position": [ {"t": 0, "v": [0, 0]}, {"t": 0.2, "v": [0, 0.3], "ease": "OutQuad"}, {"t": 0.5, "v": [0, 0]} ],
//         "scale":    [ {"t": 0, "v": 1}, {"t": 0.2, "v": [1.2, 0.8]} ],
//         "rotation": [ {"t": 0, "v": 0}, {"t": 0.5, "v": 360} ],
//         "alpha":    [ {"t": 0, "v": 1}, {"t": 0.5, "v": 0} ],
//         "color":    [ {"t": 0, "v": "#FFFFFF"}, {"t": 0.5, "v": "#FF000080"} ],
//         "sprite":   [ {"t": 0, "v": "Images/Role/a"}, {"t": 0.25, "v": "Images/Role/b"} ],
//         "events":   [ {"t": 0.3, "name": "coin"} ]
//       }
//     },
//     "controllers": {
//       "Role": {
//         "clips": ["actionRole", "RollRole", "RunRole", "appear"],
//         "states": { "role idle": {"clip": "role idle"}, "open": {"clip": "open", "speedParameter": "speed"} },
//         "default": "role idle",
//         "transitions": [ {"to": "lock", "when": {"Lock": 1}},
//                          {"from": "lock", "to": "lockIdle", "afterEnd": true} ]
//       }
//     }
//   }
// Position is an offset ([x, y] or [x, y, z]), scale a factor (one number or
// [x, y] or [x, y, z]), rotation degrees about z, alpha 0..1, colour "#RRGGBB" or
// "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..255. A key's "ease" shapes the
// segment from that key to the next (Linear when absent); sprites switch at their
// keys. A controller's "clips" gives the order of "clip lengths by position"
// (when absent: the states' clips in order of first use); a state's "clip"
// defaults to the state's own name; "default" defaults to the first state.
//
// Loading is done in passes: every file is read, then names are resolved, and
// each problem is logged with its file ("referred to, but not fully defined").
// Bad values are logged and replaced by something harmless; a broken file never
// stops the others from loading.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Easing.h"
#include "platform/Math.h"

namespace platform {

// ---- 1. Keys and events --------------------------------------------------------

template <class T>
struct AnimationKey {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;  // from this key to the next
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

// ---- 2. AnimationClip -------------------------------------------------------------

// The values of a clip's tracks at one time; a track the clip lacks is absent.
struct ClipSample {
    std::optional<Vec3> position;  // offset from the object's own position
    std::optional<Vec3> scale;     // factor on the object's own scale
    std::optional<float> rotation; // degrees added about z
    std::optional<float> alpha;
    std::optional<Color> color;
    const std::string* sprite = nullptr;  // points into the clip
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds of one pass
    bool loop = false;
    // Tracks, each sorted by time.
    std::vector<AnimationKey<Vec3>> position;
    std::vector<AnimationKey<Vec3>> scale;
    std::vector<AnimationKey<float>> rotation;
    std::vector<AnimationKey<float>> alpha;
    std::vector<AnimationKey<Color>> color;
    std::vector<AnimationKey<std::string>> sprite;
    std::vector<AnimationEvent> events;  // sorted by time

    // The clip time of a playing time: wrapped into [0, length) for a loop, clamped to [0, length] otherwise.
    [[nodiscard]] float ClipTime(float time) const;
    // Every track at a clip time (use ClipTime first for a playing time).
    [[nodiscard]] ClipSample Evaluate(float clipTime) const;
    // Sorts keys and events by time and clamps their times into [0, length].
    void Normalize();
};

// ---- 3. AnimatorController -----------------------------------------------------------

struct AnimatorState {
    std::string name;
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;  // set when the library resolves names
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed, if any
};

struct AnimatorTransition {
    std::string from;  // empty: from any state, on the moment its conditions become true
    std::string to;
    std::vector<std::pair<std::string, float>> when;  // every parameter must equal its value
    bool afterEnd = false;  // also waits until the from-state has played one whole pass
};

struct AnimatorController {
    std::string name;
    std::string source;  // the file it came from
    std::vector<AnimatorState> states;
    std::vector<std::string> clipOrder;
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // in clipOrder, resolved
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] const AnimatorState* FindState(std::string_view stateName) const;
    // Index of a state, or -1.
    [[nodiscard]] int StateIndex(std::string_view stateName) const;
};

// ---- 4. AnimationLibrary ---------------------------------------------------------------

class AnimationLibrary {
public:
    // The library of the game's asset files, loaded from "Animations" on first use.
    static AnimationLibrary& Shared();

    // Reads every text asset under the folder (asset path, e.g. "Animations"), then resolves names.
    // Returns the number of problems logged.
    int LoadFolder(const std::string& folder);
    // Reads one file's text (source names it in messages); call Resolve() after the last one.
    int LoadText(std::string_view text, const std::string& source);
    // Links controllers to clips; returns the number of problems logged.
    int Resolve();
    void Clear();

    // Adds a clip built in code (replacing one of the same name).
    void AddClip(AnimationClip clip);
    void AddController(AnimatorController controller);

    [[nodiscard]] std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
    [[nodiscard]] size_t ClipCount() const { return _clips.size(); }
    [[nodiscard]] size_t ControllerCount() const { return _controllers.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> _clips;
    std::unordered_map<std::string, std::shared_ptr<AnimatorController>> _controllers;
    std::unordered_map<std::string, std::string> _clipSources;  // clip name -> file
    bool _sharedLoaded = false;
};

}  // namespace platform
