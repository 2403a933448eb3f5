/*
 * Shows the deck's cards and the wall's artifacts as two tabbed, paged lists. Enabling the panel
 * builds both lists from the scene and the wall, and disabling it destroys the entries. Tab
 * switches, page turns and card removals change a little state and then call ShowPages, which
 * clamps the page numbers, places the entries and updates the arrows. The chosen tab is held in
 * the active flags of the two page objects, `content` and `content2`, and each tab has a page
 * number of its own.
 */
#include "ui/battle/cards/CardGroupView.h"

#include <algorithm>

#include "battle/Scene.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "ui/battle/cards/ArticleItem.h"
#include "ui/battle/cards/CardItem.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

namespace {

// The card entries stand in rows of this many, in cells of this size.
constexpr int Columns = 4;
constexpr float CellWidth = 170;
constexpr float CellHeight = 250;
// The artifact entries stand in one column.
constexpr float ArticleHeight = 125;
// The size of a tab's page.
constexpr float PageWidth = 700;
constexpr float PageHeight = 510;

// A tab's page under `parent`: the holder of its entries.
GameObject* MakePage(platform::Transform* parent, const std::string& name) {
    platform::Image* page = MakeImage(parent, name, {PageWidth, PageHeight}, {0, -10},
                                      platform::Color::Rgb(0x000000, 40));
    return &page->gameObject();
}

// A label inside a button (the coin and card counters open their descriptions).
platform::Text* LabelInButton(platform::Transform* parent, const std::string& name, platform::Vec2 size,
                              platform::Vec2 at, platform::Button*& holder) {
    // The button is handed back through `holder` so that the caller can hang an icon on it beside
    // the label.
    holder = MakeButton(parent, name, "", size, at, platform::Color::Clear());
    platform::Text* label = FirstText(holder->gameObject());
    label->fontSize = 26;
    label->color = UiPalette::Title();
    return label;
}

// Places entries on pages of `perPage`: those of `page` active at their place, the others inactive.
template <class Item, class Place>
void Paginate(const std::vector<Item*>& entries, int perPage, int page, Place place) {
    // `perPage` must be above 0. With 8 to a page, index 9 falls on page 1 (pages count from 0) at
    // slot 1. Hidden entries keep their old place, as they get a new one when their page comes up.
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool shown = index / perPage == page;
        entries[i]->gameObject().SetActive(shown);
        if (auto* rect = entries[i]->template GetComponent<platform::UiRect>(); rect && shown)
            rect->SetAnchoredPosition(place(index % perPage));
    }
}

// Rounds up, so 9 entries at 8 to a page need 2 pages. An empty list still has 1, which keeps the
// last page index at 0 or above.
int Pages(size_t count, int perPage) { return std::max(1, (static_cast<int>(count) + perPage - 1) / perPage); }

}  // namespace

std::vector<data::RoleRecord> CardGroupView::SortedCards() {
    const Scene* scene = Scene::GetMe();
    std::vector<data::RoleRecord> cards;
    if (!scene) return cards;
    for (const auto& r : scene->roles)
        if (r) cards.push_back(r);
    // Rarer cards come first and equal rarities go by id; the stable sort leaves copies of a card
    // in deck order.
    std::stable_sort(cards.begin(), cards.end(), [](const data::RoleRecord& a, const data::RoleRecord& b) {
        if (a->int_rare != b->int_rare) return a->int_rare > b->int_rare;
        return a->id < b->id;
    });
    return cards;
}

std::vector<data::SkillRecord> CardGroupView::SortedArticles() {
    std::vector<data::SkillRecord> out;
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    const skill::SkillController* skills = wall ? wall->skill.Get() : nullptr;
    if (!skills) return out;
    for (const auto& ref : skills->skills) {
        const skill::BaseSkill* s = skill::SkillController::Live(ref);
        // Skills that implement ICreate stay out of the list, as do those without a record, which
        // the comparison below would read unchecked.
        if (!s || !s->data || dynamic_cast<const skill::ICreate*>(s)) continue;
        out.push_back(s->data);
    }
    std::stable_sort(out.begin(), out.end(), [](const data::SkillRecord& a, const data::SkillRecord& b) {
        if (a->int_rare != b->int_rare) return a->int_rare > b->int_rare;
        return a->id < b->id;
    });
    return out;
}

void CardGroupView::Start() {
    BaseUi::Start();
    if (platform::Button* tab = cardTab.Get()) tab->onClick.AddListener(Life(), [this] { OnCard(); });
    if (platform::Button* tab = articleTab.Get()) tab->onClick.AddListener(Life(), [this] { OnArticle(); });
    if (platform::Button* turn = prevButton.Get()) turn->onClick.AddListener(Life(), [this] { TurnPage(-1); });
    if (platform::Button* turn = nextButton.Get()) turn->onClick.AddListener(Life(), [this] { TurnPage(1); });
    TipView::DescribeOnClick(goldText.Get(), Life(), "des_4");
    TipView::DescribeOnClick(cardText.Get(), Life(), "des_3");
}

void CardGroupView::OnEnable() {
    BaseUi::OnEnable();
    // Built again on each showing, so changes made to the deck or the wall while the panel was
    // closed appear.
    BuildLists();
}

void CardGroupView::OnDisable() {
    BaseUi::OnDisable();
    ClearItems();
}

void CardGroupView::OnCard() {
    if (GameObject* page = content.Get()) page->SetActive(true);
    if (GameObject* page = content2.Get()) page->SetActive(false);
    // The page label and arrows belong to the visible tab, so they are worked out again after the
    // switch.
    ShowPages();
}

void CardGroupView::OnArticle() {
    if (GameObject* page = content.Get()) page->SetActive(false);
    if (GameObject* page = content2.Get()) page->SetActive(true);
    ShowPages();
}

bool CardGroupView::CardsShown() const {
    const GameObject* page = content.Get();
    // activeSelf is the page's own switch, so the chosen tab is still known while the whole panel
    // is hidden. Without a card page the card tab counts as chosen.
    return !page || page->activeSelf();
}

int CardGroupView::PageCount() const {
    return CardsShown() ? Pages(Items().size(), CardsPerPage) : Pages(Articles().size(), ArticlesPerPage);
}

void CardGroupView::TurnPage(int step) {
    int& page = CardsShown() ? _cardPage : _articlePage;
    // The number may be out of range for a moment; ShowPages clamps it, so turning back from page
    // 0 stays on page 0.
    page += step;
    ShowPages();
}

void CardGroupView::ShowPages() {
    const auto cards = Items();
    const auto list = Articles();
    // Clamped before the entries are placed: after removals shorten a list, a page past its end
    // would show nothing. The upper bound cannot fall below 0, because Pages returns at least 1.
    _cardPage = std::clamp(_cardPage, 0, Pages(cards.size(), CardsPerPage) - 1);
    _articlePage = std::clamp(_articlePage, 0, Pages(list.size(), ArticlesPerPage) - 1);
    const float left = -CellWidth * (Columns - 1) / 2.0f;
    // The columns stand at x -255, -85, 85 and 255, so slot 5 (column 1, row 1) goes to -85, -125.
    Paginate(cards, CardsPerPage, _cardPage, [&](int slot) {
        return platform::Vec2{left + CellWidth * static_cast<float>(slot % Columns),
                              CellHeight / 2 - CellHeight * static_cast<float>(slot / Columns)};
    });
    // A margin of 5 and half an entry put slot 0 at y 187.5, and each next one is 125 lower; a
    // fourth entry ends at -250, inside the page edge at -255.
    Paginate(list, ArticlesPerPage, _articlePage, [&](int slot) {
        return platform::Vec2{0, PageHeight / 2 - 5 - ArticleHeight / 2 - ArticleHeight * static_cast<float>(slot)};
    });
    const int count = PageCount();
    if (platform::Text* label = pageText.Get())
        label->text = std::to_string(Page() + 1) + "/" + std::to_string(count);
    if (platform::Button* turn = prevButton.Get()) turn->gameObject().SetActive(count > 1);
    if (platform::Button* turn = nextButton.Get()) turn->gameObject().SetActive(count > 1);
    if (platform::Text* label = pageText.Get()) label->gameObject().SetActive(count > 1);
}

void CardGroupView::ClearItems() {
    for (const auto& ref : items)
        if (CardItem* item = ref.Get()) GameObject::Destroy(&item->gameObject());
    for (const auto& ref : articles)
        if (ArticleItem* item = ref.Get()) GameObject::Destroy(&item->gameObject());
    items.clear();
    articles.clear();
}

std::vector<CardItem*> CardGroupView::Items() const {
    std::vector<CardItem*> out;
    for (const auto& ref : items)
        if (CardItem* item = ref.Get(); item && !item->IsDestroying()) out.push_back(item);
    return out;
}

std::vector<ArticleItem*> CardGroupView::Articles() const {
    std::vector<ArticleItem*> out;
    for (const auto& ref : articles)
        if (ArticleItem* item = ref.Get(); item && !item->IsDestroying()) out.push_back(item);
    return out;
}

void CardGroupView::BuildLists() {
    // The old entries go first, so a second call cannot double the lists.
    ClearItems();
    GameObject* cardHolder = content.Get();
    GameObject* articleHolder = content2.Get();
    if (!cardHolder || !articleHolder) return;  // not wired yet

    for (const data::RoleRecord& card : SortedCards()) {
        CardItem* item = CardItem::Build(&cardHolder->transform(), {0, 0});
        item->group = this;
        item->Init(card);
        items.push_back(item);
    }
    for (const data::SkillRecord& artifact : SortedArticles()) {
        ArticleItem* item = ArticleItem::Build(&articleHolder->transform(), {0, 0});
        item->Init(artifact);
        articles.push_back(item);
    }
    // Page numbers restart with the new lists, while the chosen tab is kept, as the holders'
    // active state is not touched.
    _cardPage = 0;
    _articlePage = 0;
    ShowPages();
}

void CardGroupView::OnRemoved(const CardItem* item) {
    // `item` is just compared, never read, so the card may already be on its way out. ShowPages
    // then closes the gap; removing one of 9 cards at 8 to a page also brings a player on the
    // second page back to the first.
    std::erase_if(items, [item](const platform::Ref<CardItem>& ref) { return ref.Raw() == item; });
    ShowPages();
}

void CardGroupView::Refresh() {
    for (CardItem* item : Items()) item->Refresh();
}

CardGroupView* CardGroupView::Build(platform::Transform* parent) {
    GameObject* object = MakeRect(parent, "CardGroupView", {720, 680}, {0, 490});
    // Switched off before the component is added, while the holders that BuildLists needs are
    // still unset.
    object->SetActive(false);
    platform::Transform* t = &object->transform();
    MakeImage(t, "Back", {720, 680}, {0, 0}, UiPalette::Panel());
    platform::Button* cards = MakeButton(t, "CardTab", "卡牌", {120, 50}, {-280, 300});
    platform::Button* articles = MakeButton(t, "ArticleTab", "神器", {120, 50}, {-150, 300});

    platform::Button* coinButton = nullptr;
    platform::Text* gold = LabelInButton(t, "Coin", {140, 44}, {110, 300}, coinButton);
    MakeImage(&coinButton->transform(), "CoinIcon", {34, 34}, {-80, 0}, platform::Color::White(),
              "Images/切图/货币/银币");
    platform::Button* countButton = nullptr;
    platform::Text* count = LabelInButton(t, "Count", {140, 44}, {270, 300}, countButton);

    GameObject* cardHolder = MakePage(t, "Cards");
    GameObject* articleHolder = MakePage(t, "Articles");
    // Makes the card tab the chosen one at first, since the card page stays active.
    articleHolder->SetActive(false);
    platform::Button* prev = MakeButton(t, "Prev", "<", {80, 50}, {-120, -300}, UiPalette::ButtonAlt());
    platform::Text* page = MakeText(t, "Page", "1/1", {120, 40}, {0, -300}, 26);
    platform::Button* next = MakeButton(t, "Next", ">", {80, 50}, {120, -300}, UiPalette::ButtonAlt());

    auto* view = object->AddComponent<CardGroupView>();
    view->content = cardHolder;
    view->content2 = articleHolder;
    view->prevButton = prev;
    view->nextButton = next;
    view->pageText = page;
    view->goldText = gold;
    view->cardText = count;
    view->cardTab = cards;
    view->articleTab = articles;
    return view;
}

}  // namespace game
