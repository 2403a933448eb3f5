/*
 * Turns a switch in the chooser into the profile's choice of a raised card group. Init stores the
 * roll and group ids, and the listener added in Awake passes a switch-on to OnChoose, which writes
 * the pair to the profile. Awake has to run before Init, which reaches the label and the switch
 * through the refs set there.
 */
#include "ui/menu/mall/ListChooseItem.h"

#include "data/DataMgr.h"
#include "data/records/CardTables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiKit.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/mall/MallView.h"

namespace game {

void ListChooseItem::Awake() {
    text = FindDeepComponent<platform::Text>(gameObject(), "Label");
    toggle = platform::Ref<platform::Toggle>(gameObject().GetComponent<platform::Toggle>());
    if (platform::Toggle* t = toggle.Get())
        t->onValueChanged.AddListener(Life(), [this](bool on) {
            // Choosing another group also turns the former switch off, and that event must not
            // write its own group back.
            if (on) OnChoose();
        });
}

void ListChooseItem::Init(const std::string& id, const std::string& listId, platform::ToggleGroup* group, bool isOn) {
    _id = id;
    _listId = listId;
    const auto row = data::DataMgr::GetCardGroupData(listId);
    if (platform::Text* label = text.Get()) label->text = row ? row->string_name : listId;
    if (platform::Toggle* t = toggle.Get()) {
        // Set silently, so filling the list does not count as a choice and refresh the mall for
        // it.
        t->SetIsOnWithoutNotify(isOn);
        t->SetGroup(group);
    }
}

void ListChooseItem::OnChoose() {
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    if (!profile->cardsRateUp) profile->cardsRateUp.emplace();
    (*profile->cardsRateUp)[_id] = _listId;
    // With a mall open, its Init rewrites the group name on the gold3 row.
    if (MallView* mall = OpenPanels::Find<MallView>()) mall->Init();
}

platform::GameObject* ListChooseItem::BuildTemplate(platform::Transform* parent) {
    platform::Image* face = MakeImage(parent, "ListChooseItem", {500, 70}, {0, 0}, UiPalette::ButtonAlt());
    platform::Image* on = MakeImage(&face->transform(), "On", {500, 70}, {0, 0}, UiPalette::Button());
    // The overlay and the label let clicks through to the face, which carries the Toggle.
    on->raycastTarget = false;
    MakeText(&face->transform(), "Label", "", {480, 70}, {0, 0}, 30)->raycastTarget = false;
    auto* t = face->gameObject().AddComponent<platform::Toggle>();
    t->targetGraphic = platform::Ref<platform::Graphic>(face);
    t->graphic = platform::Ref<platform::Graphic>(on);
    face->gameObject().AddComponent<ListChooseItem>();
    return &face->gameObject();
}

}  // namespace game
