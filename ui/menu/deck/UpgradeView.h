#pragma once
// The card level-up panel ("Prefabs/Ui/UpgradeView"): a card's role at its current level beside the role at
// the next level (attack, coin, price in the battle's shop, skills), the copies held against the copies
// needed, and the button that spends them.
//
// Levelling up spends the copies the next level needs and raises the card's level (CardProgress::LevelUp);
// every record the battle builds of the role from then on carries the new level's steps.
#include <string>
#include <utility>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class UpgradeView : public Panel<platform::Component> {
    WK_CLASS_NAME(UpgradeView)

public:
    using Label = platform::Ref<platform::Text>;

    static constexpr const char* kTemplate = "Prefabs/Ui/UpgradeView";

    // Spends the copies.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    Label nameText;
    // count "/" need.
    Label text;
    // Suffix 1: the current level; suffix 2: the next level.
    Label levelText1, levelText2;
    Label attText1, attText2;
    Label coinText1, coinText2;
    Label costText1, costText2;
    Label skillText1, skillText2;
    Label classText;
    // The shown role at the card's current level.
    data::RoleRecord roleData;

    // The colour of a next-level value that differs from the current one.
    static constexpr platform::Color kChanged = platform::Color::Rgb(0x00FF00);

    // Finds the parts and binds the button and the value descriptions.
    void Awake() override;
    // Shows the card of `data` at its level and the next.
    void Init(const data::RoleRecord& data);
    // Levels the card up, or tips "升级所需卡牌数不足".
    void OnButton();

    // The skill lists of a role at the current level and at the next one.
    [[nodiscard]] static std::pair<std::string, std::string> SkillTexts(const data::RoleData& now,
                                                                        const data::RoleData& next);

    // Opens the panel under the interface root for `data`; null when it cannot be built.
    static UpgradeView* Open(const data::RoleRecord& data);
    // Builds the template under `parent` (registered as kTemplate).
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    static platform::Coroutine Appear(platform::Ref<UpgradeView> self);
};

}  // namespace game
