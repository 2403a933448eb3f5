// Animation clips and controllers read from animation files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {
namespace {

// The tests hand JSON text to an AnimationLibrary and check what comes out. LoadText parses clips
// and controllers and returns the number of problems it found, and Resolve then links controllers
// to clips by name and returns the number of names it could not link. FindClip and FindController
// give access to the results, which are sampled or inspected field by field. RoleFile is the sound
// sample that several tests share, while the damaged samples are written inside the tests that use
// them. The last test reads the shipped animation folder instead.
constexpr const char* RoleFile = R"({
  "clips": {
    "actionRole": {
      "length": 1.0,
      "position": [ {"t": 0, "v": [0, 0], "ease": "OutQuad"}, {"t": 0.5, "v": [0, 2]}, {"t": 1, "v": [4, 0, 1]} ],
      "scale": [ {"t": 0, "v": 1}, {"t": 1, "v": [2, 3]} ],
      "rotation": [ {"t": 0.25, "v": 90} ],
      "alpha": [ {"t": 0, "v": 1}, {"t": 1, "v": 0} ],
      "color": [ {"t": 0, "v": "#FF0000"}, {"t": 1, "v": [0, 0, 255, 0]} ],
      "sprite": [ {"t": 0, "v": "a"}, {"t": 0.5, "v": "b"} ],
      "events": [ {"t": 0.75, "name": "hit"}, {"t": 0.25, "name": "lift"} ]
    },
    "RunRole": { "loop": true, "position": [ {"t": 0, "v": [0, 0]}, {"t": 0.2, "v": [0, 0.1]}, {"t": 0.4, "v": [0, 0]} ] }
  },
  "controllers": {
    "Role": {
      "clips": ["actionRole", "RunRole"],
      "states": { "actionRole": {}, "run": {"clip": "RunRole", "speed": 2} },
      "transitions": [ {"from": "actionRole", "to": "run", "afterEnd": true} ]
    }
  }
})";

// Samples one clip at five times, both on its keys and halfway between them. An ease belongs to
// the key that starts a segment: OutQuad shapes 0 to 0.5, while 0.5 to 1 has no ease and runs
// linearly, so 0.75 gives (2, 1, 0.5), the midpoint of (0, 2, 0) and (4, 0, 1).
TEST(AnimationClip, TracksEvaluateBetweenTheirKeys) {
    AnimationLibrary library;
    EXPECT_EQ(library.LoadText(RoleFile, "Animations/Role"), 0);
    EXPECT_EQ(library.Resolve(), 0);
    auto clip = library.FindClip("actionRole");
    ASSERT_TRUE(clip);
    struct Case {
        float t;
        Vec3 position;
        float scaleY;
        float rotation;
        float alpha;
        Color color;
        const char* sprite;
    };
    // Colour channels are rounded to the nearest integer, not cut off: at 0.25 red is 255 * 0.75 =
    // 191.25, giving 191, and blue is 63.75, giving 64. "#FF0000" has no alpha digits and counts
    // as alpha 255, which then fades to the 0 of the second key.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 1.0f, 90, 1.0f, {255, 0, 0, 255}, "a"},
        {0.25f, {0, 1.5f, 0}, 1.5f, 90, 0.75f, {191, 0, 64, 191}, "a"},  // OutQuad: 0.75 of the way at half time
        {0.5f, {0, 2, 0}, 2.0f, 90, 0.5f, {128, 0, 128, 128}, "b"},
        {0.75f, {2, 1, 0.5f}, 2.5f, 90, 0.25f, {64, 0, 191, 64}, "b"},
        {1.0f, {4, 0, 1}, 3.0f, 90, 0.0f, {0, 0, 255, 0}, "b"},
    };
    for (const Case& c : cases) {
        const ClipSample s = clip->Evaluate(c.t);
        // Each track's value may be absent from a sample, so presence is asserted before the
        // values are dereferenced below.
        ASSERT_TRUE(s.position && s.scale && s.rotation && s.alpha && s.color && s.sprite);
        EXPECT_NEAR(s.position->x, c.position.x, 1e-5f) << c.t;
        EXPECT_NEAR(s.position->y, c.position.y, 1e-5f) << c.t;
        EXPECT_NEAR(s.position->z, c.position.z, 1e-5f) << c.t;
        EXPECT_NEAR(s.scale->y, c.scaleY, 1e-5f) << c.t;
        // Neither the single number 1 nor the pair [2, 3] names a z scale, and both leave it at 1.
        EXPECT_EQ(s.scale->z, 1.0f);
        EXPECT_FLOAT_EQ(*s.rotation, c.rotation);  // one key holds for the whole clip
        EXPECT_NEAR(*s.alpha, c.alpha, 1e-5f) << c.t;
        EXPECT_EQ(*s.color, c.color) << c.t;
        // Sprite names cannot be blended, so the last key reached holds. At exactly 0.5 that is
        // already "b".
        EXPECT_EQ(*s.sprite, c.sprite) << c.t;
    }
    // The file lists "hit" at 0.75 before "lift" at 0.25, so finding "lift" in front shows that
    // loading reorders events.
    EXPECT_EQ(clip->events.front().name, "lift");  // sorted by time
}

// ClipTime maps a running time to a time inside the clip. Resolve is not needed here, because
// clips can be found as soon as their text is loaded.
TEST(AnimationClip, PlayingTimeWrapsForLoopsAndClampsOtherwise) {
    AnimationLibrary library;
    library.LoadText(RoleFile, "Animations/Role");
    auto once = library.FindClip("actionRole");
    auto loop = library.FindClip("RunRole");
    ASSERT_TRUE(once && loop);
    EXPECT_FLOAT_EQ(loop->length, 0.4f);  // no length given: up to the last key
    struct Case {
        float time;
        float once;
        float loop;
    };
    // For the 0.4 s loop, 1.3 is three full passes (1.2) plus 0.1, and -0.1 wraps back to 0.3. The
    // 1 s clip clamps the same times to 1 and 0. NaN must become 0 for both kinds, or it would
    // spread into every sampled value.
    const Case cases[] = {{0.3f, 0.3f, 0.3f}, {1.3f, 1.0f, 0.1f}, {-0.1f, 0.0f, 0.3f}, {NAN, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(once->ClipTime(c.time), c.once, 1e-5f) << c.time;
        EXPECT_NEAR(loop->ClipTime(c.time), c.loop, 1e-5f) << c.time;
    }
}

// Clip order matters because callers address clips by position. The file names no default state,
// so the first one written is used, and a state with an empty body plays the clip that shares its
// name.
TEST(AnimationClip, ControllersKeepTheirClipOrderAndDefaults) {
    AnimationLibrary library;
    library.LoadText(RoleFile, "Animations/Role");
    library.Resolve();
    auto role = library.FindController("Role");
    ASSERT_TRUE(role);
    ASSERT_EQ(role->clips.size(), 2u);
    EXPECT_EQ(role->clips[0]->name, "actionRole");
    EXPECT_EQ(role->clips[1]->name, "RunRole");
    EXPECT_EQ(role->defaultState, "actionRole");
    // The state is called "run" but plays "RunRole", so the link must follow the "clip" entry and
    // not the state name.
    EXPECT_EQ(role->FindState("run")->clip->name, "RunRole");
    EXPECT_FLOAT_EQ(role->FindState("run")->speed, 2.0f);
    EXPECT_EQ(role->transitions.size(), 1u);
}

// Each case holds one mistake and expects a count of one along with a fragment of the message. The
// fragments are parts of longer messages, so changing the wording of a log line can break this
// table.
TEST(AnimationClip, BadDataIsReportedWithItsFileAndTheRestStillLoads) {
    struct Case {
        const char* name;
        const char* text;
        int problems;
        const char* logged;
    };
    // The case with 1e300 is valid JSON, but the number does not fit in a float, so it must be
    // refused as a length instead of turning into infinity.
    const Case cases[] = {
        {"not json", "{ clips: ", 1, "Animations/Bad: not a JSON object"},
        {"not an object", "[1, 2]", 1, "not a JSON object"},
        {"clip not an object", R"({"clips": {"x": 3, "ok": {"length": 1}}})", 1, "clip \"x\": must be an object"},
        {"negative length", R"({"clips": {"x": {"length": -2}}})", 1, "\"length\" must be"},
        {"key without time", R"({"clips": {"x": {"alpha": [{"v": 1}, {"t": 0.5, "v": 0}]}}})", 1, "\"t\" must be"},
        {"bad vector", R"({"clips": {"x": {"position": [{"t": 0, "v": [1]}]}}})", 1, "\"v\" must be [x, y]"},
        {"bad colour", R"({"clips": {"x": {"color": [{"t": 0, "v": "#12345G"}]}}})", 1, "\"v\" must be \"#RRGGBB\""},
        {"unknown ease", R"({"clips": {"x": {"alpha": [{"t": 0, "v": 1, "ease": "Wobbly"}]}}})", 1, "unknown ease"},
        {"huge number", R"({"clips": {"x": {"length": 1e300}}})", 1, "\"length\" must be"},
        {"transition without target", R"({"controllers": {"c": {"transitions": [{"from": "a"}]}}})", 1,
         "needs \"to\""},
    };
    for (const Case& c : cases) {
        // The log history outlives each library, so it is cleared per case. Otherwise a message
        // from an earlier case could satisfy a later check.
        Log::ClearHistory();
        AnimationLibrary library;
        EXPECT_EQ(library.LoadText(c.text, "Animations/Bad"), c.problems) << c.name;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.name;
    }
    // The good parts of a damaged file are kept.
    AnimationLibrary library;
    library.LoadText(R"({"clips": {"x": 3, "ok": {"length": 1}}})", "Animations/Bad");
    EXPECT_TRUE(library.FindClip("ok"));
    // The same library is used again: the refused "x" of the first text did not take the name, so
    // this "x" is accepted.
    library.LoadText(R"({"clips": {"x": {"alpha": [{"v": 1}, {"t": 0.5, "v": 0}]}}})", "Animations/Other");
    ASSERT_TRUE(library.FindClip("x"));
    // Only the key without a time is dropped. The key at 0.5 survives, and so does the clip around
    // it.
    EXPECT_EQ(library.FindClip("x")->alpha.size(), 1u);
}

// A duplicate clip is reported while loading, but missing names wait until Resolve, since a later
// file could still define them.
TEST(AnimationClip, NamesThatAreNotDefinedAreReportedAtResolve) {
    Log::ClearHistory();
    AnimationLibrary library;
    library.LoadText(R"({"clips": {"open": {"length": 0.5}}})", "Animations/Ui");
    library.LoadText(R"({"clips": {"open": {"length": 9}},
                         "controllers": {"Panel": {"clips": ["missing", "open"],
                                                   "states": {"open": {}, "close": {"clip": "gone"}},
                                                   "default": "nowhere",
                                                   "transitions": [{"to": "nobody", "when": {"x": 1}}]}}})",
                     "Animations/Panel");
    EXPECT_TRUE(Log::Contains("Animations/Panel: clip \"open\": already defined in Animations/Ui"));
    EXPECT_FLOAT_EQ(library.FindClip("open")->length, 0.5f);  // the first definition wins
    // The four are the clip "gone" of a state, the listed clip "missing", the default state
    // "nowhere" and the transition target "nobody". The duplicate "open" was reported at load and
    // is not counted again.
    EXPECT_EQ(library.Resolve(), 4);
    EXPECT_TRUE(Log::Contains("state \"close\" plays clip \"gone\", referred to, but not fully defined"));
    EXPECT_TRUE(Log::Contains("clip \"missing\" in \"clips\", referred to, but not fully defined"));
    EXPECT_TRUE(Log::Contains("default state \"nowhere\", referred to, but not fully defined"));
    auto panel = library.FindController("Panel");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->clips.size(), 2u);
    EXPECT_FALSE(panel->clips[0]);           // kept in place: positions stay as written
    EXPECT_EQ(panel->clips[1]->name, "open");
    EXPECT_EQ(panel->defaultState, "open");  // falls back to the first state
    // A transition whose target state does not exist is dropped, unlike a missing clip, which
    // keeps an empty slot.
    EXPECT_TRUE(panel->transitions.empty());
}

TEST(AnimationClip, TheShippedAnimationFilesLoadCleanly) {
    // The asset root is shared by the whole process, so the old value is saved and put back. This
    // happens before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // skip the restore.
    const std::string previous = Assets::Root();
    Assets::SetRoot(WK_SOURCE_ASSETS);
    AnimationLibrary library;
    // No Resolve call follows, yet the loop below expects linked clips, so LoadFolder has to cover
    // that step as well.
    EXPECT_EQ(library.LoadFolder("Animations"), 0);
    Assets::SetRoot(previous);

    // The names and clip positions the game relies on.
    struct Case {
        const char* controller;
        std::vector<std::string> clips;  // in position order
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"Role", {"actionRole", "RollRole", "RunRole", "appear"}, {"actionRole", "RollRole", "RunRole", "appear"}},
        {"RoleIdle", {"role idle"}, {"role idle"}},
        {"Loading", {"Loading Animation", "Loading Animation2", "Loading Animation3"},
         {"Loading Animation", "Loading Animation2", "Loading Animation3"}},
        {"Chest", {"chest1", "chest2", "chest3"}, {"chest1", "chest2", "chest3"}},
        {"Lock", {"lockIdle", "lockIdle2"}, {"lockIdle", "lockIdle2"}},
        {"Panel", {"open"}, {"open"}},
    };
    for (const Case& c : cases) {
        auto controller = library.FindController(c.controller);
        ASSERT_TRUE(controller) << c.controller;
        // The sizes must agree before the loop indexes both lists, and a clip inserted in the
        // middle shows up as a name mismatch at its position.
        ASSERT_EQ(controller->clips.size(), c.clips.size()) << c.controller;
        for (size_t i = 0; i < c.clips.size(); ++i) {
            ASSERT_TRUE(controller->clips[i]) << c.controller << " " << i;
            EXPECT_EQ(controller->clips[i]->name, c.clips[i]) << c.controller;
            EXPECT_GT(controller->clips[i]->length, 0.0f) << c.controller << " " << c.clips[i];
        }
        for (const std::string& state : c.states) EXPECT_TRUE(controller->FindState(state)) << state;
    }
}

}  // namespace
}  // namespace platform
