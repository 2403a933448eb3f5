#pragma once
// The chooser of the card group a mall card roll raises ("Prefabs/Ui/ListChoose"): one switch per card group
// of the roll, the raised one on. The profile keeps the choice per roll (`cardsRateUp`).
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"

namespace game::data {
struct CardRollData;
}

namespace game {

class ListChoose : public Panel<platform::Component> {
    WK_CLASS_NAME(ListChoose)

public:
    static constexpr const char* kTemplate = "Prefabs/Ui/ListChoose";
    // The template of one switch (a ListChooseItem).
    static constexpr const char* togglePrefab = "Prefabs/UiPart/ListChooseItem";
    // The toggle group holding the switches.
    platform::Ref<platform::GameObject> content;

    void Awake() override;
    // One switch per card group of `roll`, the raised group's on.
    void Init(const data::CardRollData& roll);

    // Opens the chooser under the interface root for the roll `rollId`; null when either is missing.
    static ListChoose* Create(const std::string& rollId);
    static platform::GameObject* BuildTemplate(platform::Transform* parent);
};

}  // namespace game
