// Lookups of skills by class name, and the kinds of a class (SkillFamilies).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "SkillFixture.h"

namespace wktest {
namespace {

using game::Camp;
using game::skill::IsKindOf;
using game::skill::Probe;

// The relation has a direction: className is the class a skill has, wanted the one asked for.
struct KindCase {
    std::string_view className;
    std::string_view wanted;
    bool answers;
};

class SkillKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(SkillKinds, AClassAnswersForItselfAndForTheFamilyItIsAKindOf) {
    const KindCase& c = GetParam();
    EXPECT_EQ(IsKindOf(c.className, c.wanted), c.answers) << c.className << " for " << c.wanted;
}

// A member answers for its family but the family does not answer for its member. The last case has
// a name contained in the wanted one and must still fail, so sharing characters is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, SkillKinds,
                         ::testing::Values(KindCase{"野性", "野性", true}, KindCase{"狼群", "野性", true},
                                           KindCase{"背水一战2", "回合先攻", true}, KindCase{"野性", "狼群", false},
                                           KindCase{"回合先攻", "背水一战2", false}, KindCase{"狼群", "回合先攻", false},
                                           KindCase{"先攻", "回合先攻", false}));

class ClassLookup : public SkillTest {
protected:
    // A probe standing for a skill of the class `className` (a skill's object bears its class name).
    Probe* AddAs(game::Hero* hero, const char* className) {
        // The real C++ class is Probe in each case. Renaming the object is what makes the lookups
        // take it for another class.
        Probe* p = Add(hero, className);
        p->gameObject().name = className;
        return p;
    }
};

// The family skill was added first, so switching its can flag off is what lets the lookup reach
// the second one.
TEST_F(ClassLookup, GetClassFindsTheFirstUsableSkillOfTheClassOrOfAKindOfIt) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* family = AddAs(hero, "野性");
    Probe* kind = AddAs(hero, "狼群");
    family->can = false;
    EXPECT_EQ(hero->skill->GetClass({"野性"}), kind);
    EXPECT_EQ(hero->skill->GetClass({"狼群"}), kind);
    kind->can = false;
    EXPECT_EQ(hero->skill->GetClass({"野性"}), nullptr);
    family->can = true;
    EXPECT_EQ(hero->skill->GetClass({"狼群"}), nullptr);  // the family is no kind of its member
    // With several names a match on either is enough: nothing here answers to the first name, and
    // family answers to the second.
    EXPECT_EQ(hero->skill->GetClass({"先攻", "野性"}), family);
}

// HasClass tells whether a skill is held, GetClass whether it can act now. The two differ for a
// skill that cannot deal and for one whose owner is dead.
TEST_F(ClassLookup, HasClassIgnoresCanDealAndTheOwnersState) {
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* kind = AddAs(hero, "狼群");
    kind->can = false;
    EXPECT_EQ(hero->skill->GetClass({"野性"}), nullptr);
    EXPECT_EQ(hero->skill->HasClass("野性"), kind);
    hero->isDead = true;
    EXPECT_EQ(hero->skill->HasClass("野性"), kind);
    kind->can = true;
    EXPECT_EQ(hero->skill->GetClass({"野性"}), nullptr);  // a dead owner's skills do not act
}

// Both skills answer to the class name, but only the second also has the Marker base. The typed
// lookup must go on past the first match instead of returning null there.
TEST_F(ClassLookup, ATypedLookupSkipsSkillsOfTheClassThatAreNoSuchType) {
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : Probe, Marker {};
    game::Hero* hero = MakeRole(Camp::Blue);
    Probe* plain = AddAs(hero, "狼群");
    // Marked is built by hand under the controller, so its owner and its place in the skill list
    // have to be set here too.
    auto* object = platform::GameObject::Create("狼群", &hero->skill->transform());
    auto* marked = object->AddComponent<Marked>();
    marked->role = hero;
    hero->skill->skills.emplace_back(marked);
    EXPECT_EQ(hero->skill->GetClass({"野性"}), plain);
    EXPECT_EQ(hero->skill->GetClass<Marker>({"野性"}), static_cast<Marker*>(marked));
}

}  // namespace
}  // namespace wktest
