#pragma once
// One artifact of the player's wall in the card list: its rarity background,
// picture, name and description. Its button is hidden: the list only shows.
#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Button;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class ArticleItem : public BaseUi {
    WK_CLASS_NAME(ArticleItem)

public:
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    // The translated second description.
    platform::Ref<platform::Text> desText;
    platform::Ref<platform::Button> button;
    // The artifact's skill record.
    data::SkillRecord _data;

    // Fills the entry with `d` and hides its button.
    void Init(const data::SkillRecord& d);

    // An entry under `parent` at `position`, fields wired.
    static ArticleItem* Build(platform::Transform* parent, platform::Vec2 position);
};

}  // namespace game
