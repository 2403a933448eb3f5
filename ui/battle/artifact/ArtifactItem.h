#pragma once
// One card of the artifact offer.
//
// It shows an artifact's rarity background, picture and name. A tap on the
// card selects it and writes its name and description into the offer panel;
// its button takes the artifact for the player's wall.
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/view/Pointer.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class ArtifactView;

class ArtifactItem : public BaseUi, public platform::IPointerHandler {
    WK_CLASS_NAME(ArtifactItem)

public:
    // Background by rarity.
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    // Takes the artifact.
    platform::Ref<platform::Button> button;
    // The selection frame, and its pictures by rarity (index = rarity - 1).
    platform::Ref<platform::Image> select;
    std::vector<std::string> images;
    // The offered artifact.
    data::SkillRecord _data;
    // The offer this card belongs to.
    platform::Ref<ArtifactView> view;

    // Fills the card with `d`; its button takes the artifact.
    void Init(const data::SkillRecord& d);
    // Selects this card: its frame alone is shown, its name and description go to the panel.
    void SetSelect();
    // The take button: the artifact joins the wall; then the player chooses again while the wall's
    // 更多神器 has takes left, else the bar switches to the shop.
    void Take();
    // A tap on the card outside its button selects it (nothing without data).
    void OnPointerClick(const platform::PointerEvent& e) override;

    // A card under `parent` at `position`, fields wired.
    static ArtifactItem* Build(platform::Transform* parent, platform::Vec2 position);
};

}  // namespace game
