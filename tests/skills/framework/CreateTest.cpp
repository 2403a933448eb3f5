// Creation of skills by class name, and the presence tests.
#include <gmock/gmock.h>

#include <stdexcept>

#include "SkillFixture.h"

using game::Camp;
using game::skill::ESkillTrigger;
using game::skill::Probe;
using game::skill::ProbeChild;
using game::skill::ProbeJournal;
using ::testing::ElementsAre;

namespace game::skill {
// A component registered among the skills that is not a skill.
class NotASkill : public platform::Component {};
// A skill whose set-up fails.
class Faulty : public BaseSkill {
    // The class names itself properly, so the only thing that goes wrong in its creation is the
    // exception from Init.
    WK_SKILL(Faulty)

public:
    // Create has to catch this: the caller gets null and a log line, not the exception.
    void Init() override { throw std::runtime_error("bad parameter"); }
};
// A skill that forgot to name itself.
class Unnamed : public BaseSkill {};
}  // namespace game::skill
// Registered under the full name, so the lookup by class name finds it and creation fails only at
// the later question whether it is a skill. That gives the "no class" message instead of "error
// class".
WK_REGISTER_CLASS("Game.Skill.NotASkill", game::skill::NotASkill);
WK_REGISTER_SKILL(Faulty);
WK_REGISTER_SKILL(Unnamed);

namespace {

using wktest::SkillTest;

// Create fills in the record and the owner and runs Init exactly once. The list order matters
// because the lookups return the first match.
TEST_F(SkillTest, CreateMakesAChildObjectNamedAfterTheClassAndAppendsInOrder) {
    game::Hero* hero = MakeRole(Camp::Blue);
    auto record = Record("Probe", "first");
    Probe* a = dynamic_cast<Probe*>(hero->skill->Create(record));
    Probe* b = Add(hero, "second");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->gameObject().name, "Probe");
    EXPECT_EQ(a->transform().parent(), &hero->skill->transform());
    EXPECT_EQ(a->data, record);
    EXPECT_EQ(a->role.Get(), hero);
    EXPECT_EQ(a->inits, 1);
    ASSERT_EQ(hero->skill->skills.size(), 2u);
    EXPECT_EQ(hero->skill->skills[0].Get(), a);
    EXPECT_EQ(hero->skill->skills[1].Get(), b);
}

// The class name put into the record, and the log line its failure must leave.
struct BadClassCase {
    const char* type;
    const char* line;
};

class CreateFails : public SkillTest, public ::testing::WithParamInterface<BadClassCase> {};

// A bad record must not stop the game or disturb the skills already held: the role keeps its one
// good skill and goes on.
TEST_P(CreateFails, RoleSimplyLacksTheSkillAndTheLogSaysWhy) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* kept = Add(hero, "kept");
    // Counted before the failing call, so that an object left under the controller would show up
    // as a difference.
    const size_t children = hero->skill->transform().childCount();
    EXPECT_EQ(hero->skill->Create(Record(GetParam().type, "x")), nullptr);
    EXPECT_TRUE(platform::Log::Contains(GetParam().line)) << GetParam().line;
    // Destroyed objects are only gone once the frame has ended, so the counts are compared after
    // it.
    Frames(1);
    ASSERT_EQ(hero->skill->skills.size(), 1u);
    EXPECT_EQ(hero->skill->skills[0].Get(), kept);
    EXPECT_EQ(size_t(hero->skill->transform().childCount()), children);  // nothing half-made is left behind
}

// An unknown name, an empty name and a throwing Init share the "error class" line. Only a
// registered class that is not a skill gets "no class".
INSTANTIATE_TEST_SUITE_P(
    Skills, CreateFails,
    ::testing::Values(BadClassCase{"不存在的技能", "<color=red>error class: 不存在的技能</color>"},
                      BadClassCase{"", "<color=red>error class: </color>"},
                      BadClassCase{"NotASkill", "<color=red>no class: NotASkill</color>"},
                      BadClassCase{"Faulty", "<color=red>error class: Faulty</color>"}));

// Forgetting the macro is no failure: the skill is still created, and the log tells which line to
// add.
TEST_F(SkillTest, ASkillClassThatDoesNotNameItselfIsCreatedWithAWarning) {
    game::Hero* hero = MakeRole(Camp::Blue);
    EXPECT_NE(hero->skill->Create(Record("Unnamed")), nullptr);
    EXPECT_TRUE(platform::Log::Contains("open its class body with WK_SKILL(Unnamed)"));
}

// Get and GetList pass over a skill that cannot deal, while Has takes the first of the type
// whatever its state. That is why Get moves on to the child while Has stays with the sleeping one.
TEST_F(SkillTest, GetNeedsCanDealWhileHasDoesNot) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* sleeping = Add(hero, "sleeping");
    sleeping->can = false;
    EXPECT_EQ(hero->skill->Get<Probe>(), nullptr);
    EXPECT_EQ(hero->skill->Has<Probe>(), sleeping);
    EXPECT_TRUE(hero->skill->GetList<Probe>().empty());

    // A subclass counts as the class; the first one that can deal is found.
    ProbeChild* child = Add<ProbeChild>(hero, "child");
    EXPECT_EQ(hero->skill->Get<Probe>(), child);
    EXPECT_EQ(hero->skill->Has<Probe>(), sleeping);
    EXPECT_EQ(hero->skill->Get<ProbeChild>(), child);
    EXPECT_THAT(hero->skill->GetList<Probe>(), ElementsAre(child));

    // Once it can deal again it comes first, because the results follow the order of creation and
    // not the order of waking.
    sleeping->can = true;
    EXPECT_EQ(hero->skill->Get<Probe>(), sleeping);
    EXPECT_THAT(hero->skill->GetList<Probe>(), ElementsAre(sleeping, child));
}

// Death of the owner silences Get without touching the skill's own flag, and Has still sees the
// skill.
TEST_F(SkillTest, ADeadOwnersSkillsAreNotFoundButStillHeld) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* probe = Add(hero, "p");
    hero->isDead = true;
    EXPECT_EQ(hero->skill->Get<Probe>(), nullptr);
    EXPECT_EQ(hero->skill->Has<Probe>(), probe);
}

// Two skills may share a name, and the earlier one wins. After Delete the list keeps its entry
// until the frame ends, so the lookup itself has to skip the dying skill.
TEST_F(SkillTest, GetByNameFindsTheFirstExistingSkillOfThatName) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* a = Add(hero, "same");
    Probe* b = Add(hero, "same");
    EXPECT_EQ(hero->skill->Get("same"), a);
    EXPECT_EQ(hero->skill->Get("other"), nullptr);
    a->Delete();  // being destroyed this frame already counts as gone
    EXPECT_EQ(hero->skill->Get("same"), b);
    Frames(1);
    EXPECT_EQ(hero->skill->skills.size(), 1u);
}

// The contributions 1, 10 and 100 let the sum tell who was reached: 101 means a and b without the
// child, 111 means all three.
TEST_F(SkillTest, DealOfAClassReachesObjectsNamedAfterItOnly) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* a = Add(hero, "a");
    ProbeChild* child = Add<ProbeChild>(hero, "child");
    Probe* b = Add(hero, "b");
    a->contribution = 1;
    child->contribution = 10;
    b->contribution = 100;
    float value = 0;
    hero->skill->Deal<Probe>(value);
    EXPECT_FLOAT_EQ(value, 101);  // the subclass sits on an object named "ProbeChild"

    child->gameObject().name = "Probe";  // the object's name decides, not the class
    value = 0;
    hero->skill->Deal<Probe>(value);
    EXPECT_FLOAT_EQ(value, 111);
}

// Has needs no owner and still finds the skill, while Get, Deal and StartDeal all depend on a
// living one and must come back empty instead of reaching through the lost reference.
TEST_F(SkillTest, AControllerWhoseOwnerIsGoneFindsAndFiresNothing) {
    // The controller on an object of its own, so that it outlives its owner.
    game::Hero* hero = MakeRole(Camp::Blue);
    auto* skills = platform::GameObject::Create("skills")->AddComponent<game::skill::SkillController>();
    skills->role = hero;
    auto* probe = dynamic_cast<Probe*>(skills->Create(Record("Probe", "p")));
    probe->contribution = 1;
    ASSERT_EQ(skills->Get<Probe>(), probe);

    // Only the owner's object is destroyed. The controller was never placed under it, so its
    // reference to the role goes empty while the skill list stays filled.
    platform::GameObject::Destroy(&hero->gameObject());
    Frames(1);
    EXPECT_EQ(skills->Get<Probe>(), nullptr);
    EXPECT_EQ(skills->Has<Probe>(), probe);
    float value = 0;
    skills->Deal<Probe>(value);
    EXPECT_FLOAT_EQ(value, 0);
    float t = 0;
    EXPECT_FALSE(skills->StartDeal(ESkillTrigger::Count, t, 1));
    EXPECT_TRUE(ProbeJournal().empty());
}

}  // namespace
