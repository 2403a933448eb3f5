#pragma once
// The description panel: a title and a body of text in a box that fits its content
// ("Prefabs/Ui/TagDes"). A tap outside the box closes it.
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class ContentSizeFitter;
class Text;
}  // namespace platform

namespace game {

class TagDes : public platform::Component {
    WK_CLASS_NAME(TagDes)

public:
    platform::Ref<platform::ContentSizeFitter> contentSizeFitter;
    platform::Ref<platform::Text> text;   // title
    platform::Ref<platform::Text> text2;  // body

    void Awake() override;
    // Switches the fitter off and on, so the box follows its texts every frame.
    void Update(float dt) override;

    static platform::GameObject* BuildTemplate(platform::Transform* parent);
};

}  // namespace game
