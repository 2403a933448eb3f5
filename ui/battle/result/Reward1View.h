#pragma once
// The chest variant of the reward panel ("Prefabs/Ui/Reward 1") for card rolls: the chest shakes, bursts
// open and deals the drawn cards in a ring around itself, then the close and advert buttons appear.
//
// Dealing: the cards stand 72 degrees apart on a ring of 360 x 0.7 units around the chest, the first at
// (n - 1) x 72 / -2 - 90 degrees for n drawn roles (so five cards sit at -234, -162, -90, -18 and 54);
// each face is tinted by its role's rarity. The cards go into the profile as they are dealt.
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "ui/battle/result/RewardView.h"

namespace platform {
class Animator;
}

namespace game {

class CardView;

class Reward1View : public RewardView {
    WK_CLASS_NAME(Reward1View)

public:
    static constexpr float kRadius = 360;
    static constexpr int kStep = 72;
    static constexpr float kShift = 0.7f;
    static constexpr float kDealSeconds = 0.3f;

    // The chest's animation player (states "chest1", "chest2", "chest3").
    platform::Ref<platform::Animator> controller;

    // What the reward panel does, and the advert button waits for the chest.
    void Awake() override;
    // Draws the cards and opens the chest; the cards are dealt when it bursts.
    void OnReward(const std::string& cardRoll, int count) override;
    // The doubled chest: every tile shows twice its copies and the same cards are granted again.
    void OnReward2(const std::string& cardRoll) override;
    // A chest closed before it dealt still hands its cards over.
    void OnDestroy() override;

    // The angle in degrees of the first of n dealt cards.
    [[nodiscard]] static constexpr int FirstDealAngle(int n) { return (n - 1) * kStep / -2 - 90; }
    // Where a card dealt at `degrees` comes to rest, relative to the chest.
    [[nodiscard]] static platform::Vec3 DealPosition(int degrees);
    // The tint of a dealt card's face by its role's rarity.
    [[nodiscard]] static platform::Color RareTint(int rare);
    // The dealt tiles, in order.
    [[nodiscard]] std::vector<CardView*> Tiles() const;
    // The cards have been dealt.
    [[nodiscard]] bool dealt() const { return _dealt; }

    // Builds the template under `parent` (registered as "Prefabs/Ui/Reward 1").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    static platform::Coroutine ChestSequence(platform::Ref<Reward1View> self);
    void Deal();
    std::vector<platform::Ref<CardView>> _tiles;
    bool _pending = false;
    bool _dealt = false;
};

}  // namespace game
