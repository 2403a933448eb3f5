/*
 * Reads animation clips and animator controllers from JSON and works out a clip's values at a
 * given time. LoadText hands each entry to ReadClip or ReadController, which log and count
 * problems through a Reader and keep what is usable. Controllers refer to clips by name until
 * Resolve ties them together, so Resolve has to follow LoadText, AddClip and AddController;
 * LoadFolder calls it itself. For playback, ClipTime turns running time into a time within the
 * clip, and Evaluate samples the tracks there, relying on the key order that Normalize sets up.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonDepth.h"
#include "platform/Log.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// ---- Evaluation helpers ----

float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return Vec3::Lerp(a, b, k); }
// Blends in float, because the difference of two channels can be negative, and rounds to the
// nearest step. The clamp covers a k outside 0 to 1: from 200 to 250 at k 1.2 gives 260, which is
// kept at 255 instead of wrapping round.
Color Lerp(Color a, Color b, float k) {
    auto channel = [k](uint8_t x, uint8_t y) {
        const float v = std::round(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * k);
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Needs keys sorted by time. Outside the keys the nearest end value holds; between two keys the
// ease of the earlier one shapes the blend. With 0 at 1 s and 10 at 3 s, t 1.5 gives k 0.25 and,
// with a linear ease, 2.5. No keys give no value.
template <class T>
std::optional<T> Sample(const std::vector<AnimationKey<T>>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two checks above leave t strictly between the first
    // and last times, so `next` has a key before it and is not the end. Where inner keys share a
    // time, the last of them counts from that time on, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimationKey<T>& key) { return time < key.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float k = span > 0 ? (t - prev->time) / span : 1.0f;
    return Lerp(prev->value, next->value, Easing::Evaluate(prev->ease, k));
}

// Texts cannot be blended, so the latest key at or before t holds, and before the first key the
// first value does. The result points into `keys` and lasts only as long as they stay unchanged;
// it is null when there are none.
const std::string* SampleStep(const std::vector<AnimationKey<std::string>>& keys, float t) {
    if (keys.empty()) return nullptr;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimationKey<std::string>& key) { return time < key.time; });
    return next == keys.begin() ? &keys.front().value : &(next - 1)->value;
}

// ---- Reading helpers: every problem is logged with where it is and counted ----

struct Reader {
    std::string where;  // "Animations/Role: clip \"actionRole\""
    // The caller's counter, which several Readers can share. Must not be null, and must outlive
    // the Reader.
    int* problems;

    void Problem(const std::string& what) const {
        Log::Warning(where + ": " + what);
        ++*problems;
    }
};

// The type test comes first because get<double> throws on a value that is not a number.
bool Finite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Returns nothing instead of 0 for a bad value, so the caller can tell it from a real 0 and report
// it.
std::optional<float> ReadFloat(const Json& j) {
    if (!Finite(j)) return std::nullopt;
    const double v = j.get<double>();
    if (std::abs(v) > 1e9) return std::nullopt;  // far outside anything an animation needs
    return static_cast<float>(v);
}

// With allowScalar, one number sets x and y while z keeps its default: a scale of 2 becomes (2, 2,
// 1). A list of two also leaves z at the default. One bad part rejects the whole vector.
std::optional<Vec3> ReadVector(const Json& j, float defaultZ, bool allowScalar) {
    if (allowScalar) {
        if (auto s = ReadFloat(j)) return Vec3{*s, *s, defaultZ};
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return std::nullopt;
    Vec3 v{0, 0, defaultZ};
    float* parts[3] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < j.size(); ++i) {
        auto f = ReadFloat(j[i]);
        if (!f) return std::nullopt;
        *parts[i] = *f;
    }
    return v;
}

// Accepts "#" with 6 or 8 hex digits, or a list of 3 or 4 numbers from 0 to 255. Alpha is 255 when
// left out, so "#FF8000" gives 255, 128, 0, 255.
std::optional<Color> ReadColor(const Json& j) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        uint32_t bytes[4] = {0, 0, 0, 255};
        // Gives -1 for a character that is not a hex digit, which the loop below turns into a
        // refusal of the whole colour.
        auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int high = hex(s[1 + 2 * i]);
            const int low = hex(s[2 + 2 * i]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes[i] = static_cast<uint32_t>(high * 16 + low);
        }
        return Color{uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        uint8_t c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < j.size(); ++i) {
            auto f = ReadFloat(j[i]);
            if (!f) return std::nullopt;
            // List values out of range are brought to the nearest end without a problem being
            // logged: 300 becomes 255 and -5 becomes 0.
            c[i] = static_cast<uint8_t>(std::clamp(std::round(*f), 0.0f, 255.0f));
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

// Reads one track into `out`. A track that is absent is no problem, and a bad key is logged and
// skipped while the rest are kept. `readValue` returns an optional, and `expected` finishes the
// message when it is empty. Keys may come in any order here, since Normalize sorts them later.
template <class T, class ReadValue>
void ReadTrack(const Json& clip, const char* track, std::vector<AnimationKey<T>>& out, const Reader& r,
               ReadValue readValue, const char* expected) {
    auto it = clip.find(track);
    if (it == clip.end()) return;
    if (!it->is_array()) {
        r.Problem(std::string("track \"") + track + "\" must be a list of keys");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& key = (*it)[i];
        const std::string at = std::string("track \"") + track + "\" key " + std::to_string(i);
        if (!key.is_object()) {
            r.Problem(at + " must be an object with \"t\" and \"v\"");
            continue;
        }
        auto t = key.contains("t") ? ReadFloat(key["t"]) : std::optional<float>{};
        if (!t) {
            r.Problem(at + ": \"t\" must be a number of seconds");
            continue;
        }
        std::optional<T> value = key.contains("v") ? readValue(key["v"]) : std::nullopt;
        if (!value) {
            r.Problem(at + ": \"v\" must be " + expected);
            continue;
        }
        AnimationKey<T> k;
        k.time = *t;
        k.value = std::move(*value);
        // A bad ease counts as a problem but does not cost the key, which keeps the ease a new
        // AnimationKey starts with.
        if (auto e = key.find("ease"); e != key.end()) {
            std::optional<Ease> ease = e->is_string() ? Easing::FromName(e->get<std::string>()) : std::nullopt;
            if (ease)
                k.ease = *ease;
            else
                r.Problem(at + ": unknown ease " + e->dump() + " (Linear used)");
        }
        out.push_back(std::move(k));
    }
}

AnimationClip ReadClip(const std::string& name, const Json& j, const Reader& r) {
    AnimationClip clip;
    clip.name = name;
    if (auto it = j.find("length"); it != j.end()) {
        // A wrong length is reported and leaves the clip's initial value; it is not worked out
        // from the keys below, as that is done only when "length" is absent.
        auto length = ReadFloat(*it);
        if (length && *length >= 0)
            clip.length = *length;
        else
            r.Problem("\"length\" must be a number of seconds, 0 or more");
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (it->is_boolean())
            clip.loop = it->get<bool>();
        else
            r.Problem("\"loop\" must be true or false");
    }
    ReadTrack(j, "position", clip.position, r, [](const Json& v) { return ReadVector(v, 0, false); },
              "[x, y] or [x, y, z]");
    ReadTrack(j, "scale", clip.scale, r, [](const Json& v) { return ReadVector(v, 1, true); },
              "a number or [x, y] or [x, y, z]");
    ReadTrack(j, "rotation", clip.rotation, r, [](const Json& v) { return ReadFloat(v); }, "degrees");
    ReadTrack(j, "alpha", clip.alpha, r, [](const Json& v) { return ReadFloat(v); }, "a number from 0 to 1");
    ReadTrack(j, "color", clip.color, r, [](const Json& v) { return ReadColor(v); },
              "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    ReadTrack(j, "sprite", clip.sprite, r,
              [](const Json& v) { return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt; },
              "an asset path");
    // Alpha is limited here and not while reading, so 1.5 quietly becomes 1 and is not counted as
    // a problem.
    for (auto& k : clip.alpha) k.value = std::clamp(k.value, 0.0f, 1.0f);
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) {
            r.Problem("\"events\" must be a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& e = (*it)[i];
                auto t = e.is_object() && e.contains("t") ? ReadFloat(e["t"]) : std::optional<float>{};
                if (!t || !e.contains("name") || !e["name"].is_string()) {
                    r.Problem("event " + std::to_string(i) + " needs \"t\" (seconds) and \"name\" (text)");
                    continue;
                }
                clip.events.push_back({*t, e["name"].get<std::string>()});
            }
        }
    }
    // A clip without a length lasts until its last key or event.
    if (!j.contains("length")) {
        // Starts from 0, so keys with negative times alone cannot give a negative length. With the
        // last key at 0.5 and an event at 0.8, the clip lasts 0.8 seconds.
        float end = 0;
        auto reach = [&end](float t) { end = std::max(end, t); };
        for (auto& k : clip.position) reach(k.time);
        for (auto& k : clip.scale) reach(k.time);
        for (auto& k : clip.rotation) reach(k.time);
        for (auto& k : clip.alpha) reach(k.time);
        for (auto& k : clip.color) reach(k.time);
        for (auto& k : clip.sprite) reach(k.time);
        for (auto& e : clip.events) reach(e.time);
        clip.length = end;
    }
    // Has to come after the length is settled, because it moves key times into the range from 0 to
    // that length.
    clip.Normalize();
    return clip;
}

// Takes over names only and does not check that they exist, since the clips may come from a text
// read later; Resolve does that.
AnimatorController ReadController(const std::string& name, const Json& j, const Reader& r) {
    AnimatorController c;
    c.name = name;
    if (auto it = j.find("states"); it != j.end()) {
        if (!it->is_object()) {
            r.Problem("\"states\" must be an object of state name -> state");
        } else {
            for (auto& [stateName, s] : it->items()) {
                AnimatorState state;
                state.name = stateName;
                // The state's own name is the default clip name, so a null or an empty object is
                // enough for a state that plays the clip of the same name. A plain string names
                // another clip, and an object can set it with "clip".
                state.clipName = stateName;
                if (s.is_string()) {
                    state.clipName = s.get<std::string>();
                } else if (s.is_object()) {
                    if (auto clip = s.find("clip"); clip != s.end() && clip->is_string())
                        state.clipName = clip->get<std::string>();
                    if (auto speed = s.find("speed"); speed != s.end()) {
                        if (auto v = ReadFloat(*speed))
                            state.speed = *v;
                        else
                            r.Problem("state \"" + stateName + "\": \"speed\" must be a number");
                    }
                    if (auto p = s.find("speedParameter"); p != s.end() && p->is_string())
                        state.speedParameter = p->get<std::string>();
                } else if (!s.is_null()) {
                    r.Problem("state \"" + stateName + "\" must be an object or a clip name");
                    // A number, a list or a boolean drops the state, and Resolve then also drops
                    // transitions that lead to it or from it.
                    continue;
                }
                c.states.push_back(std::move(state));
            }
        }
    }
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_array()) {
            r.Problem("\"clips\" must be a list of clip names");
        } else {
            for (const Json& n : *it) {
                if (n.is_string())
                    c.clipOrder.push_back(n.get<std::string>());
                else
                    r.Problem("\"clips\" must hold clip names only");
            }
        }
    }
    // Left unset when absent or not text; Resolve then picks the first state.
    if (auto it = j.find("default"); it != j.end() && it->is_string()) c.defaultState = it->get<std::string>();
    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array()) {
            r.Problem("\"transitions\" must be a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& t = (*it)[i];
                const std::string at = "transition " + std::to_string(i);
                if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                    r.Problem(at + " needs \"to\" (a state name)");
                    continue;
                }
                AnimatorTransition tr;
                tr.to = t["to"].get<std::string>();
                // An empty `from` stands for any state.
                if (t.contains("from") && t["from"].is_string()) tr.from = t["from"].get<std::string>();
                if (t.contains("afterEnd") && t["afterEnd"].is_boolean()) tr.afterEnd = t["afterEnd"].get<bool>();
                if (auto w = t.find("when"); w != t.end()) {
                    if (!w->is_object()) {
                        r.Problem(at + ": \"when\" must be an object of parameter -> value");
                    } else {
                        for (auto& [param, value] : w->items()) {
                            // Booleans become 1 or 0, so conditions all compare numbers: {"dead":
                            // true, "level": 2} gives ("dead", 1) and ("level", 2). A value of
                            // another kind is reported and only that condition is left out.
                            std::optional<float> v = value.is_boolean() ? std::optional<float>(value.get<bool>() ? 1.f : 0.f)
                                                                        : ReadFloat(value);
                            if (v)
                                tr.when.emplace_back(param, *v);
                            else
                                r.Problem(at + ": parameter \"" + param + "\" must equal a number or true/false");
                        }
                    }
                }
                // With neither a source state nor a condition, nothing would limit when the
                // transition applies. This check comes after the conditions are read, so a "when"
                // whose entries were all refused is dropped here too.
                if (tr.from.empty() && tr.when.empty()) {
                    r.Problem(at + " from any state needs a \"when\"");
                    continue;
                }
                c.transitions.push_back(std::move(tr));
            }
        }
    }
    return c;
}

}  // namespace

// ---- AnimationClip --------------------------------------------------------------

float AnimationClip::ClipTime(float time) const {
    // Written as !(length > 0) so that a NaN length is caught as well. A time that is not finite
    // becomes 0, which keeps NaN out of the key search.
    if (!(length > 0) || !std::isfinite(time)) return 0;
    if (loop) {
        // fmod keeps the sign of the time, so negative times need the length added: with length 2,
        // a time of 5 gives 1 and -0.5 gives -0.5, then 1.5. A looping clip is back at 0 when the
        // time equals the length, while others stay at the end.
        float t = std::fmod(time, length);
        if (t < 0) t += length;
        return t;
    }
    return std::clamp(time, 0.0f, length);
}

// Expects a time that has been through ClipTime, as it does no looping itself. Tracks without keys
// stay empty in the sample, so a caller can tell "not animated" from a value of 0.
ClipSample AnimationClip::Evaluate(float clipTime) const {
    ClipSample s;
    s.position = Sample(position, clipTime);
    s.scale = Sample(scale, clipTime);
    s.rotation = Sample(rotation, clipTime);
    s.alpha = Sample(alpha, clipTime);
    s.color = Sample(color, clipTime);
    s.sprite = SampleStep(sprite, clipTime);
    return s;
}

// Sets up what sampling relies on: a finite length of 0 or more, and keys and events in time order
// within it. In a clip of length 2, a key at 3 moves to 2.
void AnimationClip::Normalize() {
    if (!(length >= 0) || !std::isfinite(length)) length = 0;
    auto fix = [this](auto& keys) {
        for (auto& k : keys) k.time = std::clamp(k.time, 0.0f, length);
        // The sort is stable so that keys sharing a time, also those just clamped to the same end,
        // keep their written order; Sample depends on that order to choose between them.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    };
    fix(position);
    fix(scale);
    fix(rotation);
    fix(alpha);
    fix(color);
    fix(sprite);
    fix(events);
}

// ---- AnimatorController -----------------------------------------------------------

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    // The result points into `states`, so it must not be kept across a change of that vector.
    const int i = StateIndex(stateName);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// Searches from the front, so the first of several states with one name is found; -1 when there is
// none.
int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// ---- AnimationLibrary ----------------------------------------------------------------

AnimationLibrary& AnimationLibrary::Shared() {
    // Loads on the first call that finds an asset root. Earlier calls get the library without the
    // folder's animations, and a later call tries again. The flag is set before loading, so the
    // folder is read once even when it has problems.
    static AnimationLibrary library;
    if (!library._sharedLoaded && !Assets::Root().empty()) {
        library._sharedLoaded = true;
        library.LoadFolder("Animations");
    }
    return library;
}

int AnimationLibrary::LoadFolder(const std::string& folder) {
    int problems = 0;
    for (const std::string& path : Assets::ListTexts(folder)) {
        auto text = Assets::ReadText(path);
        if (!text) {
            Log::Warning(path + ": could not be read");
            ++problems;
            continue;
        }
        problems += LoadText(*text, path);
    }
    // Resolves once after all texts are read, so a controller may use a clip from a later file.
    // The count covers the whole library, including what was loaded or added before.
    return problems + Resolve();
}

// Adds to what is already loaded and returns the number of problems. A text that is no JSON object
// counts as one and changes nothing.
int AnimationLibrary::LoadText(std::string_view text, const std::string& source) {
    int problems = 0;
    Json root = ParseJsonBoundedOrDiscarded<Json>(text);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning(source + ": not a JSON object; no animations read from it");
        return 1;
    }
    if (auto clips = root.find("clips"); clips != root.end()) {
        if (!clips->is_object()) {
            Reader{source, &problems}.Problem("\"clips\" must be an object of clip name -> clip");
        } else {
            for (auto& [name, j] : clips->items()) {
                Reader r{source + ": clip \"" + name + "\"", &problems};
                if (!j.is_object()) {
                    r.Problem("must be an object");
                    continue;
                }
                // The first definition wins, across files as well as against clips added by code,
                // and the message names where that one came from.
                if (auto seen = _clipSources.find(name); seen != _clipSources.end()) {
                    r.Problem("already defined in " + seen->second + "; this one is ignored");
                    continue;
                }
                _clips[name] = std::make_shared<const AnimationClip>(ReadClip(name, j, r));
                _clipSources[name] = source;
            }
        }
    }
    if (auto controllers = root.find("controllers"); controllers != root.end()) {
        if (!controllers->is_object()) {
            Reader{source, &problems}.Problem("\"controllers\" must be an object of name -> controller");
        } else {
            for (auto& [name, j] : controllers->items()) {
                Reader r{source + ": controller \"" + name + "\"", &problems};
                if (!j.is_object()) {
                    r.Problem("must be an object");
                    continue;
                }
                if (auto seen = _controllers.find(name); seen != _controllers.end()) {
                    r.Problem("already defined in " + seen->second->source + "; this one is ignored");
                    continue;
                }
                auto controller = std::make_shared<AnimatorController>(ReadController(name, j, r));
                // Kept for later messages: Resolve and the duplicate check above both name it.
                controller->source = source;
                _controllers[name] = std::move(controller);
            }
        }
    }
    return problems;
}

// Turns names into clips and repairs or drops what does not fit. It can run again after more clips
// are added: states and lists are looked up anew, though transitions dropped earlier do not come
// back.
int AnimationLibrary::Resolve() {
    int problems = 0;
    // Sorted by name so that messages come in the same order on every run.
    std::vector<AnimatorController*> all;
    for (auto& [name, c] : _controllers) all.push_back(c.get());
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (AnimatorController* c : all) {
        Reader r{(c->source.empty() ? std::string("(code)") : c->source) + ": controller \"" + c->name + "\"",
                 &problems};
        for (AnimatorState& state : c->states) {
            if (state.clipName.empty()) state.clipName = state.name;
            // A state whose clip is missing is reported but stays, with a null clip, so players of
            // a state must allow for that.
            state.clip = FindClip(state.clipName);
            if (!state.clip)
                r.Problem("state \"" + state.name + "\" plays clip \"" + state.clipName +
                          "\", referred to, but not fully defined");
        }
        // Without a written list, the order comes from the states, naming each clip once: states
        // playing "a", "b" and "a" give "a", "b".
        if (c->clipOrder.empty()) {
            for (const AnimatorState& state : c->states)
                if (std::find(c->clipOrder.begin(), c->clipOrder.end(), state.clipName) == c->clipOrder.end())
                    c->clipOrder.push_back(state.clipName);
        }
        c->clips.clear();
        for (const std::string& clipName : c->clipOrder) {
            auto clip = FindClip(clipName);
            if (!clip) r.Problem("clip \"" + clipName + "\" in \"clips\", referred to, but not fully defined");
            c->clips.push_back(std::move(clip));  // kept in place so positions stay as written
        }
        if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
        if (!c->defaultState.empty() && !c->FindState(c->defaultState)) {
            r.Problem("default state \"" + c->defaultState + "\", referred to, but not fully defined");
            // An unknown default falls back to the first state, or to none when there are no
            // states, so afterwards a default that is set does exist.
            c->defaultState = c->states.empty() ? std::string() : c->states.front().name;
        }
        // An empty source passes, as it means any state. When both ends are unknown, the message
        // names the target only, and the transition counts as one problem.
        std::erase_if(c->transitions, [&](const AnimatorTransition& t) {
            const bool badFrom = !t.from.empty() && !c->FindState(t.from);
            const bool badTo = !c->FindState(t.to);
            if (badFrom || badTo)
                r.Problem("transition to state \"" + (badTo ? t.to : t.from) +
                          "\", referred to, but not fully defined; the transition is dropped");
            return badFrom || badTo;
        });
    }
    return problems;
}

// Does not reset the flag used by Shared, so the shared library stays empty after this until
// something is loaded or added explicitly.
void AnimationLibrary::Clear() {
    _clips.clear();
    _controllers.clear();
    _clipSources.clear();
}

// Unlike LoadText, this replaces a clip of the same name. Controllers already resolved get the new
// one at the next Resolve.
void AnimationLibrary::AddClip(AnimationClip clip) {
    clip.Normalize();
    // Copied before the clip is moved from, since the name is still needed as the key.
    const std::string name = clip.name;
    _clipSources[name] = "(code)";
    _clips[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

// Replaces a controller of the same name and stores it unresolved; its clips are filled in by the
// next Resolve.
void AnimationLibrary::AddController(AnimatorController controller) {
    const std::string name = controller.name;
    _controllers[name] = std::make_shared<AnimatorController>(std::move(controller));
}

// Null for an unknown name. The caller shares ownership, so a clip in use survives Clear or a
// replacement.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    auto it = _clips.find(std::string(name));
    return it == _clips.end() ? nullptr : it->second;
}

// The result is the library's own object, not a copy, so a later Resolve changes what its holders
// see.
std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
    auto it = _controllers.find(std::string(name));
    return it == _controllers.end() ? nullptr : it->second;
}

}  // namespace platform
