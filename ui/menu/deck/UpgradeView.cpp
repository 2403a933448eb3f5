/*
 * Shows a card's role now and one level up side by side, and spends copies to take that step. Open
 * creates the registered template and hands the record to Init, which reads the copies from the
 * profile and the next level's values from DataMgr. OnButton checks the profile again, levels the
 * card up, refreshes an open deck screen and saves. Awake finds the parts by object name, so its
 * strings and the names in BuildTemplate must change together.
 */
#include "ui/menu/deck/UpgradeView.h"

#include "data/profile/CardProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/RoleShower.h"
#include "ui/battle/result/CardView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/deck/DeckView.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {

// A next-level value, green when it differs from the current one.
void SetPair(const UpgradeView::Label& now, const UpgradeView::Label& next, int a, int b) {
    // The test is for a difference, not a gain, so a lower value turns green too: 10 and 12 give a
    // green 12, 10 and 10 a white 10.
    SetLabel(now, std::to_string(a), platform::Color::White());
    SetLabel(next, std::to_string(b), a != b ? UpgradeView::kChanged : platform::Color::White());
}

std::string Trimmed(std::string text) {
    // Removes the last character without looking at it. That suits SkillList, whose text is either
    // empty or ends in the newline SkillLine adds.
    if (!text.empty()) text.pop_back();
    return text;
}

// One skill's line: its name when unlocked, grey and marked when locked, its description when `isNew`.
std::string SkillLine(const data::SkillData& skill, bool unlocked, bool isNew) {
    // This case must be tested first, because the slot just unlocked also counts as unlocked and
    // would otherwise show its bare name.
    if (isNew)
        return "<color=#FFFF00>" + skill.string_name + "</color>:" + data::DataMgr::GetTransText(skill.string_des) +
               "\n";
    if (unlocked) return skill.string_name + "\n";
    return "<color=#CCCCCC>" + skill.string_name + "</color>(未解锁)\n";
}

// The skills of a role whose slots up to `index` are unlocked; `fresh` is the slot just unlocked (0: none).
std::string SkillList(const data::RoleData& role, int index, int fresh) {
    std::string out;
    if (role.map_skill)
        for (const auto& [slot, id] : *role.map_skill) {
            // Slots without an id, and ids DataMgr has no skill for, give no line at all.
            if (id.empty()) continue;
            const auto skill = data::DataMgr::GetSkillData(id);
            if (!skill) continue;
            out += SkillLine(*skill, slot <= index, slot == fresh);
        }
    return Trimmed(std::move(out));
}
}  // namespace

void UpgradeView::Awake() {
    GameObject& self = gameObject();
    button = FindDeepComponent<platform::Button>(self, "Button");
    rareImage = FindDeepComponent<platform::Image>(self, "rareImage");
    image = FindDeepComponent<platform::Image>(self, "image");
    nameText = FindDeepComponent<platform::Text>(self, "nameText");
    text = FindDeepComponent<platform::Text>(self, "text");
    levelText1 = FindDeepComponent<platform::Text>(self, "levelText1");
    levelText2 = FindDeepComponent<platform::Text>(self, "levelText2");
    attText1 = FindDeepComponent<platform::Text>(self, "attText1");
    attText2 = FindDeepComponent<platform::Text>(self, "attText2");
    coinText1 = FindDeepComponent<platform::Text>(self, "coinText1");
    coinText2 = FindDeepComponent<platform::Text>(self, "coinText2");
    costText1 = FindDeepComponent<platform::Text>(self, "costText1");
    costText2 = FindDeepComponent<platform::Text>(self, "costText2");
    skillText1 = FindDeepComponent<platform::Text>(self, "skillText1");
    skillText2 = FindDeepComponent<platform::Text>(self, "skillText2");
    classText = FindDeepComponent<platform::Text>(self, "classText");
    if (platform::Button* b = button.Get()) b->onClick.AddListener(Life(), [this] { OnButton(); });
    // Both columns of a value share one description, so a tap on either the current or the next
    // number explains the same thing.
    const std::pair<const Label*, const char*> described[] = {
        {&attText1, "des_2"},  {&attText2, "des_2"},  {&coinText1, "des_1"}, {&coinText2, "des_1"},
        {&costText1, "des_5"}, {&costText2, "des_5"}, {&text, "des_3"}};
    for (const auto& [label, id] : described) TipView::DescribeOnClick(label->Get(), Life(), id);
}

std::pair<std::string, std::string> UpgradeView::SkillTexts(const data::RoleData& now, const data::RoleData& next) {
    // When the next level unlocks a slot, its list describes the skill of that slot.
    const int fresh = now.skill == next.skill ? 0 : next.skill;
    return {SkillList(now, now.skill, 0), SkillList(next, next.skill, fresh)};
}

void UpgradeView::Init(const data::RoleRecord& data) {
    if (!data) return;
    roleData = data;
    // The coroutine gets a Ref instead of `this`, since the panel may be gone by the time it
    // resumes.
    StartCoroutine(Appear(Ref<UpgradeView>(this)));
    // Undoes the hiding done by OnButton, in case the same panel object is filled again.
    if (gameObject().transform().childCount() > 0) gameObject().transform().GetChild(0)->gameObject().SetActive(true);
    if (platform::Image* back = rareImage.Get()) back->color = CardView::RareColor(data->int_rare);
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + data->path_image;
    SetLabel(nameText, data->string_name, UiPalette::Title());

    const data::GameData* profile = data::CurrentProfile();
    // The copies and level numbers come from the profile, but the left column's values come from
    // `data`. The caller must therefore pass the record at the card's present level, or the two
    // will not match.
    const auto progress = profile ? data::CardProgress::Of(*profile, data->id) : data::CardProgress{};
    const int need = progress.need().value_or(0);
    SetLabel(text, std::to_string(progress.count()) + "/" + std::to_string(need), platform::Color::White());
    // Grey only signals that copies are lacking: 3 of 10 is grey, 10 of 10 is not. The button
    // still takes the tap, and OnButton answers it with a tip.
    if (platform::Button* b = button.Get())
        if (auto* face = b->gameObject().GetComponent<platform::Image>()) face->gray = progress.count() < need;
    SetLabel(levelText1, "等级" + std::to_string(progress.level()), platform::Color::White());
    SetLabel(levelText2, "等级" + std::to_string(progress.level() + 1), platform::Color::White());

    const data::RoleRecord next = data::DataMgr::GetRoleData(data->id, progress.level() + 1);
    // When there is no record for the next level, the current one stands in, so both columns agree
    // and nothing turns green. `after` is a reference, so `next` has to live until the last label
    // is set.
    const data::RoleData& after = next ? *next : *data;
    SetPair(attText1, attText2, data->int_att, after.int_att);
    SetPair(coinText1, coinText2, data->GetCoin(), after.GetCoin());
    SetPair(costText1, costText2, data->int_cost, after.int_cost);
    const auto [skillsNow, skillsNext] = SkillTexts(*data, after);
    SetLabel(skillText1, skillsNow, platform::Color::White());
    SetLabel(skillText2, skillsNext, platform::Color::White());
    SetLabel(classText, RoleShower::ClassLabel(data->id), UiPalette::PanelEdge());
}

platform::Coroutine UpgradeView::Appear(Ref<UpgradeView> self) {
    // Waits one frame before the rebuild, so that the layout is computed with the texts Init sets
    // after starting this coroutine.
    co_await platform::NextFrame{};
    if (UpgradeView* view = self.Get()) platform::LayoutRebuilder::Rebuild(view->gameObject().transform());
}

void UpgradeView::OnButton() {
    data::GameData* profile = data::CurrentProfile();
    if (!profile || !roleData) return;
    // Decided on the profile as it is now, not on what Init displayed, so copies already spent
    // cannot be counted again.
    if (!data::CardProgress::Of(*profile, roleData->id).CanLevelUp()) {
        TipView::CreateTipNoClass("升级所需卡牌数不足");
        return;
    }
    // Hides the backdrop and all it holds, while the panel object itself stays.
    if (gameObject().transform().childCount() > 0) gameObject().transform().GetChild(0)->gameObject().SetActive(false);
    // The order matters: the deck screen has to be refilled after the level has changed to show
    // it, and the save must contain the new level.
    data::CardProgress::LevelUp(*profile, roleData->id);
    if (DeckView* deck = OpenPanels::Find<DeckView>()) deck->Init();
    SaveMenuProfile();
}

UpgradeView* UpgradeView::Open(const data::RoleRecord& data) {
    // Init runs only if the template could be created and carries the component; otherwise the
    // caller gets null.
    GameObject* object = TipView::CreateUnderRoot(kTemplate);
    UpgradeView* view = object ? object->GetComponent<UpgradeView>() : nullptr;
    if (view) view->Init(data);
    return view;
}

// ---- template -------------------------------------------------------------------------------------------------

GameObject* UpgradeView::BuildTemplate(platform::Transform* parent) {
    using platform::HAlign;
    GameObject* root = MakeFill(parent, "UpgradeView");
    // The backdrop must stay the root's first child, because Init and OnButton show and hide the
    // panel through GetChild(0).
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<BackClickClose>();
    platform::Image* bg = MakeImage(&back->transform(), "bg", {640, 980}, {0, 20}, UiPalette::Panel());
    bg->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(bg->gameObject());
    platform::Transform* b = &bg->transform();
    MakeButton(b, "Close", "X", {64, 64}, {270, 440}, UiPalette::ButtonAlt());

    // The card, its name and its copies.
    platform::Image* rare = MakeImage(b, "rareImage", {150, 190}, {-210, 330}, CardView::RareColor(1));
    platform::Image* picture = MakeImage(&rare->transform(), "image", {130, 170}, {0, 0}, platform::Color::White());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    MakeText(b, "nameText", "", {380, 56}, {80, 390}, 40, UiPalette::Title(), HAlign::Left);
    platform::Button* copies = MakeButton(b, "Copies", "", {220, 56}, {30, 320}, platform::Color::Rgb(0x3A4862));
    // Awake looks for the copies label under the name "text", so the button's own label is renamed
    // to it.
    if (platform::Text* label = FirstText(copies->gameObject())) label->gameObject().name = "text";
    MakeText(b, "classText", "", {380, 40}, {80, 260}, 24, UiPalette::PanelEdge(), HAlign::Left);

    // Current level beside the next.
    constexpr float kName = -200, kNow = 20, kNext = 200;
    MakeText(b, "levelText1", "", {160, 50}, {kNow, 190}, 32, UiPalette::Title());
    // The arrow sits midway between the columns, at (20 + 200) / 2 = 110.
    MakeText(b, "Arrow", ">", {40, 50}, {(kNow + kNext) / 2, 190}, 32);
    MakeText(b, "levelText2", "", {160, 50}, {kNext, 190}, 32, UiPalette::Title());
    auto row = [&](const char* name, const char* caption, const char* label1, const char* label2, float y) {
        // Rows are centred on x 0, so the same kNow and kNext offsets line their numbers up with
        // the level texts above. The label names passed in are the ones Awake searches for.
        platform::Button* holder = MakeButton(b, name, "", {580, 60}, {0, y}, platform::Color::Rgb(0x3A4862));
        platform::Transform* t = &holder->transform();
        // The button brings a label of its own, which is switched off in favour of the four texts
        // below.
        if (platform::Text* unused = FirstText(holder->gameObject())) unused->gameObject().SetActive(false);
        MakeText(t, "Caption", caption, {200, 56}, {kName, 0}, 28);
        MakeText(t, label1, "", {160, 56}, {kNow, 0}, 30);
        MakeText(t, "Arrow", ">", {40, 56}, {(kNow + kNext) / 2, 0}, 28);
        MakeText(t, label2, "", {160, 56}, {kNext, 0}, 30);
    };
    // Rows are 60 high and 70 apart, which leaves a gap of 10.
    row("AttRow", "攻击", "attText1", "attText2", 120);
    row("CoinRow", "产出", "coinText1", "coinText2", 50);
    row("CostRow", "价格", "costText1", "costText2", -20);

    // The skills now and after.
    platform::Text* now = MakeText(b, "skillText1", "", {280, 300}, {-150, -210}, 22, UiPalette::Body(), HAlign::Left);
    now->vAlign = platform::VAlign::Top;
    platform::Text* next = MakeText(b, "skillText2", "", {280, 300}, {150, -210}, 22, UiPalette::Body(), HAlign::Left);
    next->vAlign = platform::VAlign::Top;

    MakeButton(b, "Button", "升级", {240, 76}, {0, -420}, UiPalette::Button());
    root->AddComponent<UpgradeView>();
    return root;
}

}  // namespace game
