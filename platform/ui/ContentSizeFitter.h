#pragma once
// Sizes its element to what the element's content asks for (a text's size, a group's children).
#include "platform/Object.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    [[nodiscard]] bool controlsSelf() const override { return true; }
    void Awake() override;
    [[nodiscard]] std::string ClassName() const override { return "ContentSizeFitter"; }
};

}  // namespace platform
