/*
 * Runs the stage dialogue and the tutorial pages. In the dialogue, Show passes the stored key to
 * Init, which adds one line and stores the key after it, until "end" or an unknown key leads to
 * End and from there to Close. In the tutorial, Open puts up one page and a tap replaces it with
 * the next, until Open refuses a number past the last. The static isGuide tells whether a page is
 * up, while the profile's own isGuide records that the tutorial was offered.
 */
#include "kit/loading/GuideView.h"

#include "data/profile/CurrentProfile.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

namespace {
constexpr int kMaxLines = 6;  // older lines scroll away
constexpr float kNameWidth = 130;
constexpr float kLineWidth = 500;


// A copy of a label template: same size, font and colour.
platform::Text* CopyLabel(const GameObject& from, platform::Transform* parent, const std::string& text) {
    // The copy is a new object, not a clone, so the template's hidden state does not pass to it. A
    // template without a Text or UiRect falls back to the defaults given here.
    const platform::Text* source = from.GetComponent<platform::Text>();
    const auto* rect = from.GetComponent<platform::UiRect>();
    platform::Text* label = MakeText(parent, from.name, text, rect ? rect->sizeDelta() : platform::Vec2{100, 40},
                                     {0, 0}, source ? source->fontSize : 28,
                                     source ? source->color : UiPalette::Body(),
                                     source ? source->hAlign : platform::HAlign::Left);
    label->wrap = source ? source->wrap : true;
    // Keeps the speaker's name level with the first line of a text that wraps.
    label->vAlign = platform::VAlign::Top;
    return label;
}
}  // namespace

void GuideView::Awake() {
    for (auto* field : {&speak1, &speak2, &content}) {
        const char* name = field == &speak1 ? "Speak1" : field == &speak2 ? "Speak2" : "Content";
        if (GameObject* o = FindDeep(gameObject(), name)) {
            *field = platform::Ref<GameObject>(o);
            // The templates are only read from, through their handles, so they stay hidden and the
            // empty labels do not appear among the lines.
            o->SetActive(false);
        }
    }
}

void GuideView::Init(const std::string& key) {
    // Leaves `data` as it is, so End still finds the cards of the row shown last.
    if (key == "end") {
        End();
        return;
    }
    auto row = data::DataMgr::GetChatData(key);
    if (!row) {
        platform::Log::Error("no ChatData:" + key);
        End();
        return;
    }
    // Stored before the layout checks, so the next tap moves on to the following row even when
    // this one could not be drawn.
    data = row;
    id = row->string_next;
    GameObject* lines = FindDeep(gameObject(), "Lines");
    if (!lines || !content || !speak1 || !speak2) return;
    const data::ChatItemData talk = row->map_talk.value_or(data::ChatItemData{});
    std::string text = talk.content;
    if (!talk.tip.empty()) text += "<color=yellow>(" + talk.tip + ")</color>";

    // The row is 130 + 500 + 20 = 650 wide, the 20 being the gap between name and text. That fits
    // the 680 wide column, which keeps 660 inside its padding.
    GameObject* line = MakeRect(&lines->transform(), "Line", {kNameWidth + kLineWidth + 20, 60});
    auto* row2 = line->AddComponent<platform::HorizontalLayoutGroup>();
    row2->spacing = 20;
    row2->childControlHeight = true;
    const bool left = talk.camp == "friend";
    row2->childAlignment = left ? platform::TextAnchor::UpperLeft : platform::TextAnchor::UpperRight;
    // The layout group places children in the order they are added, so this order alone decides
    // which side the name stands on.
    if (left) {
        CopyLabel(*speak1, &line->transform(), talk.speaker);
        CopyLabel(*content, &line->transform(), text);
    } else {
        CopyLabel(*content, &line->transform(), text);
        CopyLabel(*speak2, &line->transform(), talk.speaker);
    }
    // Counts every line added and is not lowered when old ones are removed, so it can go beyond
    // kMaxLines.
    ++_lines;
    // Keep the newest lines; the templates are not lines.
    std::vector<GameObject*> shown;
    for (const auto& child : lines->children())
        if (child->name == "Line" && !child->IsDestroying()) shown.push_back(child.get());
    // With 7 lines only index 0 passes (0 + 6 < 7). Adding on the left avoids size() - kMaxLines,
    // which would wrap round to a huge unsigned number with fewer than 6 lines.
    for (size_t i = 0; i + kMaxLines < shown.size(); ++i) GameObject::Destroy(shown[i]);
}

void GuideView::Show() {
    if (_ending) return;
    Init(id);
}

void GuideView::End() {
    // The dialogue can stay up behind the reward panel. This guard, with the one in Show, keeps
    // further taps from granting the cards again.
    if (_ending) return;
    _ending = true;
    if (!data || !data->map_card || data->map_card->empty()) {
        Close();
        data::GameData* profile = data::CurrentProfile();
        if (profile && !profile->isGuide) Guide1View::Open(1);
        return;
    }
    // The reward panel may close after the dialogue is gone, so the callback holds a checked
    // handle and not a bare `this`.
    platform::Ref<GuideView> self(this);
    auto closed = [self] {
        if (self) self->Close();
    };
    if (rewardCards) {
        rewardCards(*data, closed);
        return;
    }
    // No reward panel in this build: the cards go straight into the profile.
    if (data::GameData* profile = data::CurrentProfile()) {
        // Only the value of each entry is used, as the role to add one card of. The profile is
        // saved once, after all of them.
        for (const auto& [key, roleId] : *data->map_card) profile->AddCard(roleId, 1);
        if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
    }
    closed();
}

void GuideView::Close() {
    GameObject::Destroy(&gameObject());
    // onEnd is emptied before it is called, so a second Close cannot run it again.
    if (auto end = std::exchange(onEnd, {})) end();
}

GameObject* GuideView::BuildTemplate(platform::Transform* parent) {
    // Awake and Init find the parts by the names "Lines", "Speak1", "Speak2" and "Content", so a
    // new name here must be changed there too.
    GameObject* root = MakeFill(parent, "Guide");
    // The whole screen continues the dialogue.
    platform::Image* tap = MakeBackdrop(&root->transform(), "Next");
    tap->color = platform::Color::Rgb(0x000000, 90);
    tap->gameObject().AddComponent<BackClickNext>();
    platform::Image* box = MakeImage(&root->transform(), "Box", {700, 520}, {0, -360}, UiPalette::Panel());
    // The box lies in front of the tap area; without this, taps on it would not continue the
    // dialogue.
    box->raycastTarget = false;
    GameObject* lines = MakeRect(&box->transform(), "Lines", {680, 460}, {0, 0});
    auto* column = lines->AddComponent<platform::VerticalLayoutGroup>();
    column->spacing = 14;
    column->padding = {10, 10, 10, 10};
    // Lines gather at the bottom, so the newest one stays in the same place and pushes the older
    // ones up.
    column->childAlignment = platform::TextAnchor::LowerCenter;
    column->childControlHeight = true;
    platform::Text* name1 = MakeText(&lines->transform(), "Speak1", "", {kNameWidth, 40}, {0, 0}, 28,
                                     UiPalette::Title(), platform::HAlign::Left);
    platform::Text* name2 = MakeText(&lines->transform(), "Speak2", "", {kNameWidth, 40}, {0, 0}, 28,
                                     platform::Color::Rgb(0x9FD3FF), platform::HAlign::Right);
    platform::Text* line = MakeText(&lines->transform(), "Content", "", {kLineWidth, 40}, {0, 0}, 28,
                                    UiPalette::Body(), platform::HAlign::Left);
    for (platform::Text* t : {name1, name2, line}) t->wrap = true;
    MakeText(&box->transform(), "Hint", "点击继续", {200, 30}, {240, -240}, 22, platform::Color::Rgb(0xA0A8B8));
    // Added last, so the labels Awake looks for already exist.
    root->AddComponent<GuideView>();
    return root;
}

// ---- Tutorial pages ---------------------------------------------------------------------------

const char* Guide1View::PageText(int page) {
    // Needs exactly kPages entries: one more would not compile, and one fewer would leave a null
    // pointer for the last page.
    static const char* const kTexts[kPages] = {
        "欢迎来到边境！魔物会一波接一波地进攻城墙，守住城墙直到最后一波就能取得胜利。",
        "两波之间，可以在下方的商店用银币购买角色卡牌。每一波开始时，卡牌会随机上场到你的棋盘上。",
        "农夫等角色会在生产阶段[产出]银币，回合结束时银币会飞入银币栏，用来继续招募。",
        "战斗阶段，角色会自动攻击范围内的敌人。[攻击]同时也是角色的生命，降到0时角色倒下。",
        "花费银币可以升级棋盘：格子更多，能上场的角色更多，商店里也会出现更稀有的卡牌。",
        "击败首领后可以挑选一件神器，它会一直守护你的城墙。准备好后，点击下一波开始战斗！",
    };
    return page >= 1 && page <= kPages ? kTexts[page - 1] : "";
}

GameObject* Guide1View::BuildPage(platform::Transform* parent, int page) {
    GameObject* root = MakeFill(parent, "Guide" + std::to_string(page));
    // This image covers the screen and takes the taps for the Guide1View that Open adds to the
    // same object.
    auto* back = root->AddComponent<platform::Image>();
    back->color = platform::Color::Rgb(0x000000, 170);
    platform::Image* box = MakeImage(&root->transform(), "Box", {620, 420}, {0, 80}, UiPalette::Panel());
    box->raycastTarget = false;
    MakeText(&box->transform(), "Title", "新手引导 " + std::to_string(page) + "/" + std::to_string(kPages),
             {560, 60}, {0, 160}, 36, UiPalette::Title());
    platform::Text* body = MakeText(&box->transform(), "Text", data::DataMgr::GetTransText(PageText(page)),
                                    {540, 240}, {0, 0}, 30, UiPalette::Body(), platform::HAlign::Left);
    body->wrap = true;
    body->vAlign = platform::VAlign::Top;
    MakeText(&box->transform(), "Hint", "点击继续", {300, 40}, {0, -170}, 24, platform::Color::Rgb(0xA0A8B8));
    // Reaches 240 + 55 = 295 to the right, inside the box's half width of 310.
    platform::Button* skip = MakeButton(&box->transform(), "Skip", "跳过", {110, 50}, {240, 165}, UiPalette::ButtonAlt());
    if (platform::Text* label = FirstText(skip->gameObject())) label->fontSize = 26;
    return root;
}

Guide1View* Guide1View::Open(int k) {
    // This also ends the tutorial: a tap on page 6 asks for page 7 and gets nothing.
    if (k < 1 || k > kPages) return nullptr;
    GameObject* page = platform::Prefabs::Instantiate("Prefabs/Guide/Guide" + std::to_string(k), UiMgr::Root());
    if (!page) return nullptr;
    page->transform().SetAsLastSibling();
    auto* view = page->AddComponent<Guide1View>();
    view->index = k;
    // Set only once the page exists, so a page that cannot be made does not leave the board
    // ignoring taps.
    isGuide = true;
    // The tutorial is offered once per profile: from its first page on it counts as offered.
    if (data::GameData* profile = data::CurrentProfile(); k == 1 && profile && !profile->isGuide) {
        // Saved at the first page and not the last, so a player who leaves halfway is not offered
        // the tutorial again.
        profile->isGuide = true;
        if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
    }
    if (GameObject* skip = FindDeep(*page, "Skip"))
        if (auto* button = skip->GetComponent<platform::Button>()) button->onClick.AddListener(view->Life(), [] { Skip(); });
    view->PointAt(PageTarget(k));
    return view;
}

void Guide1View::Skip() {
    for (Guide1View* page : OpenPanels::FindAll<Guide1View>()) GameObject::Destroy(&page->gameObject());
    // Destroying the pages does not reset this flag, so it is cleared by hand.
    isGuide = false;
}

const char* Guide1View::PageTarget(int page) {
    // The wall's life, the shop, the coins, (the board), the level-up button, the next button.
    static const char* const kTargets[kPages] = {"WallHp", "Shop", "Gold", "", "LevelUp", "Next"};
    return page >= 1 && page <= kPages ? kTargets[page - 1] : "";
}

void Guide1View::PointAt(const std::string& name) {
    platform::Transform* root = UiMgr::Root();
    // Page 4 has an empty target name and so gets no pointer.
    if (name.empty() || !root) return;
    GameObject* target = nullptr;
    for (int i = 0; i < root->childCount() && !target; ++i) {
        GameObject& child = root->GetChild(i)->gameObject();
        // The page itself is left out, so its own parts cannot be taken for the target, and so are
        // panels that are not showing.
        if (&child == &gameObject() || !child.activeInHierarchy()) continue;
        target = child.name == name ? &child : FindDeep(child, name);
    }
    if (!target || !target->activeInHierarchy()) return;
    const auto* rect = target->GetComponent<platform::UiRect>();
    const platform::Vec2 size = rect ? rect->size() : platform::Vec2{100, 60};
    // The frame stands out by 10 units on each side: a 100 x 60 target gets one of 120 x 80.
    platform::Image* frame = MakeImage(&gameObject().transform(), "Pointer", {size.x + 20, size.y + 20}, {0, 0},
                                       platform::Color::Rgb(0xFFE08A, 110));
    frame->raycastTarget = false;
    frame->transform().SetPosition(target->transform().position());
    // For a target 60 high the arrow's centre is 30 + 44 = 74 above the middle. Its lower edge is
    // then at 44, just clear of the frame's top at 40.
    MakeText(&frame->transform(), "Arrow", "▼", {80, 60}, {0, size.y / 2 + 44}, 52, UiPalette::Title());
    pointer = &frame->gameObject();
}

void Guide1View::OnPointerClick(const platform::PointerEvent&) {
    // A second tap on a page that is already going would otherwise open the next page twice.
    if (gameObject().IsDestroying()) return;
    // Cleared before Open, which sets it again when there is a next page. After the last page it
    // stays false.
    isGuide = false;
    GameObject::Destroy(&gameObject());
    Open(index + 1);
}

}  // namespace game
