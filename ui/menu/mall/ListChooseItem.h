#pragma once
// One card group of the raised-group chooser: a switch labelled with the group's name. Switched on, it
// makes its group the one the card roll raises and refreshes the mall.
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace platform

namespace game {

class ListChooseItem : public platform::Component {
    WK_CLASS_NAME(ListChooseItem)

public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Toggle> toggle;
    // The card roll.
    std::string _id;
    // The card group of this switch.
    std::string _listId;

    // Finds the label and the switch and listens to it.
    void Awake() override;
    // Shows the group `listId` of the roll `id` in `group`, switched on when `isOn`.
    void Init(const std::string& id, const std::string& listId, platform::ToggleGroup* group, bool isOn);
    // The switch came on: the roll raises this group; the mall shows it.
    void OnChoose();

    // Builds the switch's template (registered as ListChoose::togglePrefab).
    static platform::GameObject* BuildTemplate(platform::Transform* parent);
};

}  // namespace game
