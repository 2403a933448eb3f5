// The battle's opening: the stage's dialogue the first time, else the tutorial pages while they have not
// been offered, and nothing over the bar for a returning player.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/FlowFixture.h"
#include "data/profile/GameData.h"
#include "kit/framework/BaseUi.h"
#include "kit/loading/GuideView.h"

namespace {

struct Opening {
    bool dialogueShown;  // the stage's opening dialogue was already played
    bool tutorialOffered;
    bool expectDialogue;
    bool expectTutorial;
};

class StageStoryTest : public wktest::FlowTest, public ::testing::WithParamInterface<Opening> {
protected:
    void BeforeScene() override {
        game::data::GameData& profile = *game::GameMgr::GetMe()->GameData;
        profile.InitMall();  // the stage flags, as the main screen leaves them
        profile.isGuide = GetParam().tutorialOffered;
        if (auto* flags = profile.chats->Get(profile.curSceneLevel)) flags->start = GetParam().dialogueShown;
    }
    static bool Has(const char* type) {
        platform::Transform* root = game::UiMgr::Root();
        if (!root) return false;
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            if (child.IsDestroying()) continue;
            if (std::string(type) == "GuideView" && child.GetComponentInChildren<game::GuideView>()) return true;
            if (std::string(type) == "Guide1View" && child.GetComponentInChildren<game::Guide1View>()) return true;
        }
        return false;
    }
};

TEST_P(StageStoryTest, OpensWhatThePlayerHasNotSeen) {
    Frames(240);  // the curtain has lifted
    const game::data::GameData& profile = *game::GameMgr::GetMe()->GameData;
    EXPECT_EQ(Has("GuideView"), GetParam().expectDialogue);
    EXPECT_EQ(Has("Guide1View"), GetParam().expectTutorial);
    EXPECT_TRUE(profile.chats->Get(profile.curSceneLevel)->start);  // marked once opened
}

INSTANTIATE_TEST_SUITE_P(Openings, StageStoryTest,
                         ::testing::Values(Opening{false, false, true, false},  // dialogue first, tutorial after it
                                           Opening{true, false, false, true},   // tutorial when the curtain lifts
                                           Opening{true, true, false, false}));  // a returning player

}  // namespace
