/*
 * Builds the description panel as a tree of named objects and finds its parts again by name when
 * the component wakes. BuildTemplate and Awake therefore have to agree on the names Box, Title and
 * Des. The texts start empty and are filled in by whoever opens the panel.
 */
#include "kit/framework/TagDes.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

void TagDes::Awake() {
    if (GameObject* o = FindDeep(gameObject(), "Box"))
        contentSizeFitter = platform::Ref<platform::ContentSizeFitter>(o->GetComponent<platform::ContentSizeFitter>());
    if (GameObject* o = FindDeep(gameObject(), "Title")) text = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
    if (GameObject* o = FindDeep(gameObject(), "Des")) text2 = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
}

void TagDes::Update(float) {
    if (!contentSizeFitter) return;
    contentSizeFitter->SetEnabled(false);
    contentSizeFitter->SetEnabled(true);
}

GameObject* TagDes::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "TagDes");
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<TagBackClick>();
    platform::Image* box = MakeImage(&root->transform(), "Box", {600, 200}, {0, 60}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    auto* column = box->gameObject().AddComponent<platform::VerticalLayoutGroup>();
    column->padding = {30, 30, 30, 36};
    column->spacing = 18;
    column->childAlignment = platform::TextAnchor::UpperCenter;
    // The column takes over the heights of the two texts, and the fitter then sets the box's own
    // height from them plus spacing and padding, so the 200 given above is only a starting value.
    column->childControlHeight = true;
    auto* fitter = box->gameObject().AddComponent<platform::ContentSizeFitter>();
    fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    MakeText(&box->transform(), "Title", "", {540, 44}, {0, 0}, 36, UiPalette::Title());
    platform::Text* des = MakeText(&box->transform(), "Des", "", {540, 40}, {0, 0}, 28, UiPalette::Body(),
                                   platform::HAlign::Left);
    // A long body breaks at the 540 width, which raises the height that the box follows.
    des->wrap = true;
    des->vAlign = platform::VAlign::Top;
    AddOpenAnimation(box->gameObject());
    // Added after the children, because Awake searches for them.
    root->AddComponent<TagDes>();
    return root;
}

}  // namespace game
