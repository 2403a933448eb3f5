// The rewarded-advert bridge: one request at a time, failure tips, results routed to the asking
// screen, and the desktop stand-in host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "kit/advert/AdvertView.h"
#include "kit/framework/UiKit.h"
#include "UiFixture.h"

using game::AdReceiver;
using game::AndroidCall;
using platform::GameObject;

namespace {

// Replaces the advert host with a recorder, so a request ends up in asked as "method:kind" and no
// panel opens. The tests then play the host themselves by calling Callback, and the four receivers
// write their names into routed in the order they are reached.
class AdvertTest : public wktest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The host is static and captures this fixture, so it has to be set again for each test.
        // That also brings the recorder back after the desktop test has set it to null.
        AndroidCall::host = [this](const std::string& method, int kind) { asked.push_back(method + ":" + std::to_string(kind)); };
        bridge = AndroidCall::GetMe();
        for (auto [which, name] : {std::pair{AdReceiver::Mall, "mall"}, std::pair{AdReceiver::BattleScene, "scene"},
                                   std::pair{AdReceiver::RewardPanel, "reward"},
                                   std::pair{AdReceiver::ResultPanel, "result"}}) {
            GameObject* screen = GameObject::Create(name);
            screens.push_back(screen);
            // Life() ties the receiver to its screen, so a result no longer reaches it once the
            // screen is destroyed. The name is captured as a std::string of its own.
            AndroidCall::SetReceiver(which, screen->Life(), [this, n = std::string(name)] { routed.push_back(n); });
        }
    }
    // The text of the newest short tip, or "".
    std::string LastTip() {
        std::string text;
        // The loop doesn't stop at the first match, so the last matching child wins. Tips already
        // marked for destruction are passed over, since they stay among the children for a while.
        for (const auto& child : ui->gameObject().children())
            if (child->name == "TipView" && !child->IsDestroying()) text = game::FirstText(*child)->text;
        return text;
    }
    AndroidCall* bridge = nullptr;
    std::vector<std::string> asked, routed;
    std::vector<GameObject*> screens;
};

}  // namespace

TEST_F(AdvertTest, ASecondRequestWhileOneIsOutstandingDoesNothing) {
    EXPECT_TRUE(AndroidCall::Request(1));
    EXPECT_TRUE(AndroidCall::isOpen);
    EXPECT_FALSE(AndroidCall::Request(0));
    EXPECT_EQ(asked, (std::vector<std::string>{"OnRewardAd:1"}));
    // The answer releases the bridge; until it comes, a request of any kind is refused and the
    // host isn't asked again.
    bridge->Callback("1");
    EXPECT_FALSE(AndroidCall::isOpen);
    EXPECT_TRUE(AndroidCall::Request(0));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(AdvertTest, ResultsGoToTheScreenOfTheirKind) {
    struct Case {
        const char* msg;
        std::vector<std::string> routed;
    };
    // The number before the first underscore picks the kind, and the rest doesn't affect the
    // routing. "10_x" is therefore kind 10, which has no screen, and not kind 1. Kind 2 reaches
    // two screens, in the order they were registered.
    const std::vector<Case> cases = {
        {"0", {"mall"}},
        {"1_watched", {"scene"}},
        {"1_", {"scene"}},
        {"2", {"reward", "result"}},
        {"2_x_y", {"reward", "result"}},
        {"3", {}},
        {"10_x", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        routed.clear();
        // Set by hand so that the false below shows Callback cleared it, which it must do for
        // unknown and empty messages too. Otherwise later requests would stay refused.
        AndroidCall::isOpen = true;
        bridge->Callback(c.msg);
        EXPECT_FALSE(AndroidCall::isOpen) << c.msg;
        EXPECT_EQ(routed, c.routed) << c.msg;
    }
    EXPECT_TRUE(platform::Log::Contains("bbbbbbbbbbb:1_watched"));
}

TEST_F(AdvertTest, FailuresShowATipAndReachNoScreen) {
    bridge->Callback("-1");
    EXPECT_EQ(LastTip(), "广告获取失败，请检查网络连接");
    Frames(1);
    // Kind 2 would normally reach two screens, but "error" in the second field turns the message
    // into a failure whatever follows it.
    bridge->Callback("2_error_no_fill");
    EXPECT_EQ(LastTip(), "广告获取失败");
    EXPECT_TRUE(routed.empty());
}

TEST_F(AdvertTest, AScreenThatClosedNoLongerTakesResults) {
    GameObject::Destroy(screens[2]);  // the reward panel
    Frames(1);
    // Kind 2 is shared by the reward and result panels; the one still open must get its result
    // although the other is gone.
    bridge->Callback("2");
    EXPECT_EQ(routed, (std::vector<std::string>{"result"}));
}

TEST_F(AdvertTest, DesktopStandInCountsDownThenAnswersAsItIsSet) {
    // Without a host, a request opens a countdown panel under the bridge, and the panel's end
    // supplies the answer.
    AndroidCall::host = nullptr;
    AndroidCall::desktopSeconds = 2;
    struct Case {
        AndroidCall::DesktopAnswer answer;
        std::vector<std::string> routed;
        const char* tip;
    };
    for (const Case& c : {Case{AndroidCall::DesktopAnswer::Ok, {"scene"}, ""},
                          Case{AndroidCall::DesktopAnswer::Fail, {}, "广告获取失败，请检查网络连接"},
                          Case{AndroidCall::DesktopAnswer::Error, {}, "广告获取失败"}}) {
        routed.clear();
        AndroidCall::desktopAnswer = c.answer;
        ASSERT_TRUE(AndroidCall::Request(1));
        GameObject* panel = bridge->transform().Find("AdvertView") ? &bridge->transform().Find("AdvertView")->gameObject() : nullptr;
        ASSERT_NE(panel, nullptr);
        Frames(1);
        EXPECT_EQ(panel->transform().Find("Box/Time")->gameObject().GetComponent<platform::Text>()->text, "2");
        // With the frame before it this is still short of the 2 seconds set above, so the request
        // stays open. The next 0.6 s takes the total past 2 and brings the answer.
        Seconds(1.5f);
        EXPECT_TRUE(AndroidCall::isOpen);
        Seconds(0.6f);
        EXPECT_FALSE(AndroidCall::isOpen);
        EXPECT_EQ(routed, c.routed);
        EXPECT_EQ(LastTip(), c.tip);
        // Short tips last one second. Waiting it out keeps this round's tip from being read as the
        // next round's.
        Seconds(1.1f);  // the tip goes
    }
    // The countdown length is static and would carry over into later tests.
    AndroidCall::desktopSeconds = 3;
}

TEST_F(AdvertTest, DesktopAnswerIsChosenByName) {
    AndroidCall::DesktopAnswer a{};
    EXPECT_TRUE(AndroidCall::ParseDesktopAnswer("fail", a));
    EXPECT_EQ(a, AndroidCall::DesktopAnswer::Fail);
    EXPECT_TRUE(AndroidCall::ParseDesktopAnswer("error", a));
    AndroidCall::desktopAnswer = a;
    // The text is built from the kind passed in and the static desktopAnswer, so the answer has to
    // be stored before each call. With ok and kind 2 it is "2_reward", whose leading 2 is what
    // Callback routes by.
    EXPECT_NE(AndroidCall::DesktopAnswerText(0).find("error"), std::string::npos);
    EXPECT_TRUE(AndroidCall::ParseDesktopAnswer("ok", a));
    AndroidCall::desktopAnswer = a;
    EXPECT_EQ(AndroidCall::DesktopAnswerText(2), "2_reward");
    EXPECT_FALSE(AndroidCall::ParseDesktopAnswer("maybe", a));
}
