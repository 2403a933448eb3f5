/*
 * Fills a panel that describes a reward without granting anything. TipView::CreateRewardDes
 * creates the panel and passes the reward to Init, which hides all optional sections and then
 * shows those the data supports: amounts first, then the details of the card roll. Awake and Init
 * find the parts by name or path, so the names in BuildTemplate have to stay in step with them.
 * Update renews the layout each frame, since the set of visible sections and their texts vary.
 */
#include "ui/battle/result/RewardDes.h"

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/records/RewardItemData.h"
#include "frame/GameMgr.h"
#include "platform/Log.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
void Show(const RewardDes::Label& label, bool show) {
    if (platform::Text* t = label.Get()) t->gameObject().SetActive(show);
}

// Shows or hides the row object around an amount label.
void ShowRow(const RewardDes::Label& label, bool show) {
    // Toggling the parent hides the caption beside the amount as well, not just the number.
    if (platform::Text* t = label.Get())
        if (GameObject* row = t->gameObject().parentObject()) row->SetActive(show);
}

void Show(const Ref<GameObject>& object, bool show) {
    if (GameObject* o = object.Get()) o->SetActive(show);
}
}  // namespace

RewardDes* TipView::CreateRewardDes(const data::RewardItemData& data, const std::string& title, int count, int star) {
    GameObject* object = CreateUnderRoot("Prefabs/Ui/RewardDes");
    // Null when the prefab or its component is missing; Init is then skipped and the caller
    // receives the null.
    RewardDes* panel = object ? object->GetComponent<RewardDes>() : nullptr;
    if (panel) panel->Init(data, title, count, star);
    return panel;
}

void RewardDes::Awake() {
    GameObject& self = gameObject();
    auto label = [&](const char* name) { return FindDeepComponent<platform::Text>(self, name); };
    // The fitter sits on the panel image itself, not on the root.
    contentSizeFitter = FindDeepComponent<platform::ContentSizeFitter>(self, "bg");
    diamondText = label("DiamondText");
    goldText = label("GoldText");
    cardText = label("CardText");
    text1 = label("Text1");
    des1 = label("Des1");
    text2 = label("Text2");
    des2 = label("Des2");
    text3 = label("Text3");
    cardNode1 = FindDeep(self, "CardNode1");
    cardNode2 = FindDeep(self, "CardNode2");
    card1 = label("Card1");
    card2 = label("Card2");
    card3 = label("Card3");
    card4 = label("Card4");
    card5 = label("Card5");
    titleText = label("Title");
}

std::array<platform::Text*, 5> RewardDes::Chances() const {
    // Index 0 holds rarity 1, so callers subtract one.
    return {card1.Get(), card2.Get(), card3.Get(), card4.Get(), card5.Get()};
}

void RewardDes::Init(const data::RewardItemData& data, const std::string& title, int count, int star) {
    if (!title.empty()) SetLabel(titleText, title);
    // Everything optional is hidden first. The early returns below then leave only what was
    // filled, and a second Init shows nothing from the first.
    ShowRow(diamondText, false);
    ShowRow(goldText, false);
    ShowRow(cardText, false);
    for (const Label* l : {&text1, &des1, &text2, &des2, &text3}) Show(*l, false);
    Show(cardNode1, false);
    Show(cardNode2, false);
    // This path follows the nesting in BuildTemplate: the header row "Image" holds "Des", which
    // holds "Star".
    if (platform::Transform* t = gameObject().transform().Find("bg/Image/Des/Star")) {
        t->gameObject().SetActive(star > 0);
        if (star > 0)
            if (platform::Text* text = FirstText(t->gameObject())) text->text = "+" + std::to_string(star);
    }

    if (data.diamond > 0) {
        ShowRow(diamondText, true);
        SetLabel(diamondText, "X" + std::to_string(data.diamond));
    }
    if (data.gold > 0) {
        ShowRow(goldText, true);
        SetLabel(goldText, "X" + std::to_string(data.gold));
    }
    // A reward without cards ends here, with the card sections still hidden.
    if (data.cardRoll.empty()) return;
    auto roll = data::DataMgr::GetCardRollData(data.cardRoll);
    if (!roll) {
        // An unknown roll is logged, and the amounts already shown stay.
        platform::Log::Error("no CardRollData:" + data.cardRoll);
        return;
    }

    int product = 1;
    std::string names;
    if (roll->map_list)
        for (const auto& [groupId, flag] : *roll->map_list) {
            // The product stays 1 only while each flag is 1. Flags 1, 1, 1 give 1 and the "all
            // groups" text; flags 1, 0, 1 give 0 and the two included names, each followed by a
            // tab.
            product *= flag;
            if (flag != 1) continue;
            auto group = data::DataMgr::GetCardGroupData(groupId);
            // A group without a record is listed by its id.
            names += (group ? group->string_name : groupId) + "\t";
        }
    // With no list, or no group flagged 1, the caption and the names both stay hidden.
    if (!names.empty()) {
        Show(text1, true);
        Show(des1, true);
        SetLabel(des1, product == 1 ? kAllGroups : names);
    }

    ShowRow(cardText, true);
    // The extra cards are added to the roll's own number: a roll of 3 with a count of 2 reads
    // "X5".
    SetLabel(cardText, "X" + std::to_string(count + roll->int_num));
    Show(text3, true);
    Show(cardNode1, true);
    Show(cardNode2, true);
    const auto chances = Chances();
    for (int r = 1; r <= 5; ++r) {
        // A rarity missing from the roll shows "0%". The weights are printed as they stand, not
        // scaled to a total of 100.
        const int* weight = roll->map_rare ? roll->map_rare->Get(r) : nullptr;
        if (platform::Text* t = chances[static_cast<size_t>(r - 1)]) t->text = std::to_string(weight ? *weight : 0) + "%";
    }

    GameMgr* mgr = GameMgr::Existing();
    const data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    // The profile keeps the id of the raised group under the roll's id. A missing profile, map or
    // entry all lead to null.
    const std::string* raised = profile && profile->cardsRateUp ? profile->cardsRateUp->Get(data.cardRoll) : nullptr;
    // Both are needed: the roll must have a string_up, and the player must have an entry for this
    // roll.
    if (!roll->string_up.empty() && raised) {
        Show(text2, true);
        Show(des2, true);
        auto group = data::DataMgr::GetCardGroupData(*raised);
        // Falls back to the stored id when the group has no record.
        SetLabel(des2, group ? group->string_name : *raised);
    }
}

void RewardDes::Update(float) {
    platform::ContentSizeFitter* fitter = contentSizeFitter.Get();
    // Without a fitter there is nothing to renew.
    if (!fitter) return;
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
}

GameObject* RewardDes::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "RewardDes");
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<TagBackClick>();
    platform::Image* bg = MakeImage(&root->transform(), "bg", {600, 300}, {0, 60}, UiPalette::Panel());
    bg->gameObject().AddComponent<ClickNull>();
    auto* column = bg->gameObject().AddComponent<platform::VerticalLayoutGroup>();
    column->padding = {30, 30, 30, 36};
    column->spacing = 14;
    column->childAlignment = platform::TextAnchor::UpperCenter;
    column->childControlHeight = true;
    auto* fitter = bg->gameObject().AddComponent<platform::ContentSizeFitter>();
    // The height follows the content, so the 300 given to the image above is only a starting
    // value.
    fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    AddOpenAnimation(bg->gameObject());
    platform::Transform* b = &bg->transform();

    // A fixed-height row in the column.
    auto row = [](platform::Transform* parent, const char* name, float height) {
        GameObject* o = MakeRect(parent, name, {540, height});
        // The column controls its children's heights, so the row states the one it wants.
        o->AddComponent<platform::LayoutElement>()->preferredHeight = height;
        return o;
    };
    auto caption = [](platform::Transform* parent, const char* name, const char* text) {
        MakeText(parent, name, text, {540, 40}, {0, 0}, 28, UiPalette::Title(), platform::HAlign::Left);
    };
    auto amount = [&](const char* rowName, const char* what, const char* labelName) {
        GameObject* r = row(b, rowName, 50);
        MakeText(&r->transform(), "Label", what, {200, 50}, {-170, 0}, 30, UiPalette::Body(), platform::HAlign::Left);
        // The amount must be a direct child of its row, because ShowRow switches the label's
        // parent.
        MakeText(&r->transform(), labelName, "", {200, 50}, {170, 0}, 30, UiPalette::Title(), platform::HAlign::Right);
    };

    GameObject* header = row(b, "Image", 60);
    MakeText(&header->transform(), "Title", "奖励", {400, 60}, {0, 0}, 36, UiPalette::Title());
    GameObject* des = MakeRect(&header->transform(), "Des", {140, 50}, {200, 0});
    // Starts hidden; Init shows it when the star count is above 0.
    MakeText(&des->transform(), "Star", "", {140, 50}, {0, 0}, 30, UiPalette::Title())->gameObject().SetActive(false);
    amount("DiamondRow", "钻石", "DiamondText");
    amount("GoldRow", "金币", "GoldText");
    amount("CardRow", "卡牌", "CardText");
    caption(b, "Text1", "卡牌系列");
    platform::Text* groups = MakeText(b, "Des1", "", {540, 40}, {0, 0}, 26, UiPalette::Body(), platform::HAlign::Left);
    // Several group names can be longer than one line.
    groups->wrap = true;
    caption(b, "Text2", "概率提升");
    MakeText(b, "Des2", "", {540, 40}, {0, 0}, 26, UiPalette::Body(), platform::HAlign::Left);
    caption(b, "Text3", "稀有度概率");
    GameObject* node1 = row(b, "CardNode1", 50);
    GameObject* node2 = row(b, "CardNode2", 50);
    for (int r = 1; r <= 5; ++r) {
        GameObject* node = r <= 3 ? node1 : node2;
        // Three cells above and two below, both centred: rarities 1 to 3 sit at -180, 0 and 180,
        // rarities 4 and 5 at -90 and 90. Within a cell the star label is 45 to the left and the
        // chance 35 to the right, so rarity 4 has them at -135 and -55.
        const float x = r <= 3 ? -180.0f + 180.0f * static_cast<float>(r - 1) : -90.0f + 180.0f * static_cast<float>(r - 4);
        const std::string n = std::to_string(r);
        MakeText(&node->transform(), "Rare" + n, n + "星", {70, 50}, {x - 45, 0}, 26);
        MakeText(&node->transform(), "Card" + n, "", {90, 50}, {x + 35, 0}, 26, UiPalette::Title());
    }
    root->AddComponent<RewardDes>();
    return root;
}

}  // namespace game
