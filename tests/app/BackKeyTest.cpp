// The back key closes the panel on top, one press at a time, and skips the tutorial.
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "kit/UiFixture.h"
#include "kit/framework/OpenPanels.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "platform/Input.h"

namespace wktest {
namespace {

using game::app::BackKey;

class BackKeyTest : public UiTest {};

TEST_F(BackKeyTest, ClosesThePanelOnTopOnePressAtATime) {
    game::TagDes* described = game::TipView::CreateTagDes("银币", "用来购买卡牌");
    ASSERT_NE(described, nullptr);
    // A count rather than a flag, so that a press answering twice would fail as well.
    int answeredNo = 0;
    game::MessageBox* box = game::MessageBox::Create("确定吗？", {}, [&] { ++answeredNo; });
    ASSERT_NE(box, nullptr);
    // Handles are taken while both objects live; after a press they can be tested for a destroyed
    // object, where the raw pointers could not.
    platform::Ref<platform::GameObject> boxObject(&box->gameObject());
    platform::Ref<platform::GameObject> describedObject(&described->gameObject());

    // The box was created after the description, so it is on top and takes the first press alone.
    EXPECT_TRUE(BackKey::Press());  // the question on top is answered "no"
    Frames(1);
    EXPECT_EQ(answeredNo, 1);
    EXPECT_FALSE(boxObject);
    EXPECT_TRUE(describedObject);

    EXPECT_TRUE(BackKey::Press());  // then the description under it
    Frames(1);
    EXPECT_FALSE(describedObject);
}

TEST_F(BackKeyTest, SkipsTheTutorial) {
    ASSERT_NE(game::Guide1View::Open(3), nullptr);
    EXPECT_TRUE(BackKey::Press());
    Frames(1);
    EXPECT_EQ(game::OpenPanels::Find<game::Guide1View>(), nullptr);
    // The flag belongs to the class and not to the view, so the missing panel does not prove that
    // it was cleared.
    EXPECT_FALSE(game::Guide1View::isGuide);
}

TEST_F(BackKeyTest, TheEscapeKeyPresses) {
    game::TagDes* described = game::TipView::CreateTagDes("银币", "用来购买卡牌");
    ASSERT_NE(described, nullptr);
    platform::Ref<platform::GameObject> describedObject(&described->gameObject());
    // The other tests call Press() directly; this one goes through the engine's input, so it also
    // covers the path from the Escape event to the press.
    BackKey::Create();
    platform::InputEvent key;
    key.kind = platform::InputEvent::Kind::Key;
    key.key = BackKey::Escape;
    engine->input().Inject(key);
    Frames(2);
    EXPECT_FALSE(describedObject);
}

}  // namespace
}  // namespace wktest
