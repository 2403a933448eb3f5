// The animator component: playing states, applying tracks, events, transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// The tests run an Animator on a real game object, step time with Frames and compare the
// transform, the fired events and the current state with values worked out by hand. The fixture
// loads these controllers into a library, creates the object and adds the animator, and a test
// then picks a controller with Use. The first frame after Play shows the start of the clip, and
// later frames advance it by their time step, so expected times lag one frame behind the number of
// frames run. In "Lock", a transition without "from" may start in any state.
constexpr const char* Controllers = R"({
  "clips": {
    "bob":    { "length": 1, "position": [ {"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, 1]} ],
                "scale": [ {"t": 0, "v": 1}, {"t": 1, "v": 2} ], "rotation": [ {"t": 0, "v": 0}, {"t": 1, "v": 40} ] },
    "still":  { "length": 0.5 },
    "beat":   { "length": 1, "loop": true, "events": [ {"t": 0, "name": "start"}, {"t": 0.5, "name": "half"} ] },
    "open":   { "length": 1, "events": [ {"t": 0.5, "name": "half"} ] },
    "flash":  { "length": 1, "sprite": [ {"t": 0, "v": "Images/a"}, {"t": 0.5, "v": "Images/b"} ],
                "alpha": [ {"t": 0, "v": 1}, {"t": 1, "v": 0} ] },
    "lockIdle": { "length": 1, "loop": true },
    "lock":     { "length": 0.5 },
    "lockIdle2": { "length": 1, "loop": true },
    "unlock":   { "length": 0.5 }
  },
  "controllers": {
    "Hero": {
      "clips": ["still", "bob", "beat", "open", "flash"],
      "states": { "idle": {"clip": "still"}, "bob": {}, "fast": {"clip": "bob", "speed": 2}, "beat": {},
                  "open": {"speedParameter": "speed"}, "flash": {} }
    },
    "Lock": {
      "states": { "lockIdle2": {}, "lockIdle": {}, "lock": {}, "unlock": {} },
      "transitions": [ {"to": "lock", "when": {"Lock": 1}},
                       {"from": "lock", "to": "lockIdle", "afterEnd": true},
                       {"to": "unlock", "when": {"Lock": 2}},
                       {"from": "unlock", "to": "lockIdle2", "afterEnd": true} ]
    }
  }
})";

// Stands in for a drawable component and records what the animator sends through AnimatedVisual.
// Sprites and colours are kept as lists, so repeated calls are visible, while alpha keeps the
// latest value.
class Sprite : public Component, public AnimatedVisual {
public:
    void AnimateSprite(const std::string& path) override { sprites.push_back(path); }
    void AnimateColor(Color c) override { colors.push_back(c); }
    void AnimateAlpha(float a) override { alpha = a; }
    std::vector<std::string> sprites;
    std::vector<Color> colors;
    // The tracks here run from 1 to 0, so -1 cannot be mistaken for a value that was delivered.
    float alpha = -1;
};

class AnimatorTest : public wktest::EngineTest {
protected:
    // The base set-up comes first, before any object is created. A failing ASSERT here makes the
    // test framework skip the test body, so tests may use the pointers unchecked.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(library.LoadText(Controllers, "Animations/Test"), 0);
        ASSERT_EQ(library.Resolve(), 0);
        object = GameObject::Create("hero");
        animator = object->AddComponent<Animator>();
    }
    void Use(const char* controller) { animator->SetController(library.FindController(controller)); }
    AnimationLibrary library;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

// The animator must not own the transform: it takes off what it added last frame and adds the new
// amount. Position and rotation are added, while scale is multiplied.
TEST_F(AnimatorTest, TracksAddToWhatOthersDoToTheObject) {
    Use("Hero");
    EXPECT_EQ(animator->CurrentState(), "idle");  // the first state is the default
    object->transform().localPosition = {5, 0, 0};
    object->transform().localScale = {2, 2, 1};
    animator->Play("bob");
    Frames(1, 0.25f);  // the first frame shows the start
    EXPECT_EQ(object->transform().localPosition, (Vec3{5, 0, 0}));
    Frames(1, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vec3{5, 0.25f, 0}));
    // The scale track is at 1.25 a quarter of the way through, and 2 * 1.25 = 2.5. Adding the
    // track's change instead would give 2.25.
    EXPECT_EQ(object->transform().localScale, (Vec3{2.5f, 2.5f, 1}));
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles.z, 10.0f);

    // Something else moves the object meanwhile (a walk): the bob rides on top.
    object->transform().localPosition.x = 7;
    Frames(1, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vec3{7, 0.5f, 0}));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6f);

    // A clip without those tracks takes the offsets back off.
    animator->Play("idle");
    // "still" has no tracks at all, so one frame must leave the object's own pose: x stays at the
    // 7 set from outside, and y returns to 0.
    Frames(1, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vec3{7, 0, 0}));
    EXPECT_EQ(object->transform().localScale, (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles.z, 0.0f);
}

TEST_F(AnimatorTest, ClipLengthsByPositionAndByName) {
    Use("Hero");
    EXPECT_EQ(animator->ClipCount(), 5);
    struct Case {
        int index;
        float length;
    };
    // Index 4 is the last of the five clips. Indexes just outside the list, 5 and -1, give a
    // length of 0 and not an error, as does an unknown name.
    const Case cases[] = {{0, 0.5f}, {1, 1.0f}, {4, 1.0f}, {5, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(animator->GetClipLength(c.index), c.length) << c.index;
    EXPECT_FLOAT_EQ(animator->GetClipLength("still"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("nothing"), 0.0f);
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    animator->Play("fast");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);  // bob at double speed
    Frames(1, 0.1f);
    Frames(1, 0.1f);
    // The first frame shows time 0 and the second advances 0.1 * 2 = 0.2 of the 1 s clip.
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-6f);
}

// An event fires when the played span passes its time, in either direction, and a long frame must
// not lose any.
TEST_F(AnimatorTest, EventsFireWhenPlayingCrossesThem) {
    Use("Hero");
    std::vector<std::string> events;
    animator->onEvent = [&](const std::string& e) { events.push_back(e); };
    animator->Play("beat");
    Frames(1, 0.3f);  // start: the event at 0 fires
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    Frames(1, 0.3f);  // 0.3
    Frames(1, 0.3f);  // 0.6: half
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half"}));
    // Going from 0.6 to 1.6 passes 1.0, where the loop restarts and "start" is due, and then 1.5,
    // where "half" is due, so both fire in that order within one frame.
    Frames(1, 1.0f);  // 1.6: the next pass's start and half
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half", "start", "half"}));

    // Backwards from the end: the event fires once on the way back.
    events.clear();
    // The state "open" takes its speed from this parameter, so -1 plays it backwards. Play's
    // second argument is a normalized start, here the end of the clip.
    animator->SetFloat("speed", -1);
    animator->Play("open", 1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    // The frames show 1, 0.75, 0.5, 0.25, 0 and 0 again. One of them lands exactly on the event at
    // 0.5, which must not fire again as the time moves on from there.
    for (int i = 0; i < 6; ++i) Frames(1, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

// The callback runs while the animator is updating, so Play changes the state in the middle of an
// update. The third frame reaches 0.6 and crosses "half", and the new state must survive the rest
// of that update.
TEST_F(AnimatorTest, AnEventMaySwitchTheState) {
    Use("Hero");
    animator->onEvent = [&](const std::string& e) {
        if (e == "half") animator->Play("idle");
    };
    animator->Play("beat");
    Frames(3, 0.3f);
    EXPECT_EQ(animator->CurrentState(), "idle");
}

// Walks through both halves of the lock: a parameter starts a one-shot clip, and the end of that
// clip leads to a looping idle state.
TEST_F(AnimatorTest, ParametersDriveTransitions) {
    Use("Lock");
    EXPECT_EQ(animator->CurrentState(), "lockIdle2");
    Frames(1, 0.1f);
    animator->SetInteger("Lock", 1);
    Frames(1, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "lock");
    // Seven frames make 0.7 s, more than the 0.5 s of the lock clip.
    Frames(7, 0.1f);  // the lock clip ends: on to its idle, and Lock still being 1 does not restart it
    EXPECT_EQ(animator->CurrentState(), "lockIdle");
    Frames(5, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "lockIdle");
    animator->SetInteger("Lock", 2);
    Frames(1, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "unlock");
    Frames(10, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "lockIdle2");
    // Taking a transition does not use up or reset the parameter.
    EXPECT_EQ(animator->GetInteger("Lock"), 2);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorApplies) {
    Use("Hero");
    animator->Play("bob");
    Frames(2, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vec3{0, 0.25f, 0}));
    animator->SetEnabled(false);
    // The game resets the pose while the animator is off (the idle role does this).
    object->transform().localPosition = {};
    object->transform().localScale = {1, 1, 1};
    Frames(2, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-6f);
    animator->SetEnabled(true);
    // The clip continues from 0.25 to 0.5. If the old offset were still taken off, y would be 0 -
    // 0.25 + 0.5 = 0.25 and the scale 1 / 1.25 * 1.5 = 1.2.
    Frames(1, 0.25f);  // offsets start again from the reset pose
    EXPECT_EQ(object->transform().localPosition, (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(object->transform().localScale, (Vec3{1.5f, 1.5f, 1}));
}

TEST_F(AnimatorTest, SpriteAndAlphaTracksGoToTheVisualOfTheObject) {
    Use("Hero");
    // The visual is added after the animator and its controller, so looking it up only when those
    // are set would miss it.
    auto* sprite = object->AddComponent<Sprite>();
    animator->Play("flash");
    Frames(1, 0.25f);
    Frames(1, 0.25f);
    EXPECT_EQ(sprite->sprites, (std::vector<std::string>{"Images/a"}));
    EXPECT_FLOAT_EQ(sprite->alpha, 0.75f);
    // This frame moves the time from 0.25 to 0.75, past the sprite key at 0.5, and alpha falls to
    // 1 - 0.75 = 0.25.
    Frames(1, 0.5f);
    EXPECT_EQ(sprite->sprites, (std::vector<std::string>{"Images/a", "Images/b"}));  // only when it changes
    EXPECT_FLOAT_EQ(sprite->alpha, 0.25f);
}

// A wrong name must leave the animator usable: the current state stays as it was, and the failure
// appears in the log.
TEST_F(AnimatorTest, UnknownStatesAndControllersAreLogged) {
    Log::ClearHistory();
    Use("Hero");
    animator->Play("fly");
    EXPECT_TRUE(Log::Contains("no state \"fly\""));
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FALSE(animator->SetController("NoSuchController"));
    EXPECT_TRUE(Log::Contains("no animator controller \"NoSuchController\""));
}

// No controller is set here. The first state added becomes the current one, and its clip takes
// position 0 in the clip list.
TEST_F(AnimatorTest, StatesCanBeAddedInCode) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "appear";
    clip->length = 0.4f;
    clip->scale = {{0, {0, 0, 1}}, {0.4f, {1, 1, 1}}};
    animator->AddState("appear", clip);
    EXPECT_EQ(animator->CurrentState(), "appear");
    EXPECT_FLOAT_EQ(animator->GetClipLength(0), 0.4f);
    animator->Play("appear");
    Frames(1, 0.1f);
    // The frame before this one showed the start, so the time is now 0.2 of 0.4 and the scale is
    // halfway from 0 to 1.
    Frames(1, 0.2f);
    EXPECT_NEAR(object->transform().localScale.x, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace platform
