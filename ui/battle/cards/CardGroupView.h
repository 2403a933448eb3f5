#pragma once
// The card list of the bottom bar.
//
// Two tabs: the battle's cards (highest rarity first, then by id), each with
// its removal price and button, and the artifacts the player's wall carries
// (highest rarity first, then by id; built-in skills are not listed). The
// entries are made when the panel opens and destroyed when it closes; a tab
// shows one page of them at a time, turned with the page buttons.
#include <vector>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class ArticleItem;
class CardItem;

class CardGroupView : public BaseUi {
    WK_CLASS_NAME(CardGroupView)

public:
    // Holder of the card entries (the card tab's page).
    platform::Ref<platform::GameObject> content;
    // Holder of the artifact entries (the artifact tab's page).
    platform::Ref<platform::GameObject> content2;
    platform::Ref<platform::Text> goldText;
    platform::Ref<platform::Text> cardText;
    // The two tabs.
    platform::Ref<platform::Button> cardTab;
    platform::Ref<platform::Button> articleTab;
    // The page buttons and the page label ("1/2") of the shown tab.
    platform::Ref<platform::Button> prevButton;
    platform::Ref<platform::Button> nextButton;
    platform::Ref<platform::Text> pageText;
    // Entries per page of each tab.
    static constexpr int CardsPerPage = 8;
    static constexpr int ArticlesPerPage = 4;
    // The entries of the open list.
    std::vector<platform::Ref<CardItem>> items;
    std::vector<platform::Ref<ArticleItem>> articles;

    // Wires the tabs and the description buttons of the coin and card labels.
    void Start() override;
    // Opening builds both lists.
    void OnEnable() override;
    // Closing destroys every entry.
    void OnDisable() override;

    // The card tab: cards shown, artifacts hidden.
    void OnCard();
    // The artifact tab: artifacts shown, cards hidden.
    void OnArticle();
    // The removal labels of every card entry.
    void Refresh();
    // Builds both lists anew from the battle's cards and the wall's artifacts.
    void BuildLists();
    // Destroys every entry.
    void ClearItems();
    // The card entries that still exist, in list order.
    [[nodiscard]] std::vector<CardItem*> Items() const;
    [[nodiscard]] std::vector<ArticleItem*> Articles() const;
    // A card entry was removed: it leaves the list, the rest close up.
    void OnRemoved(const CardItem* item);
    // Turns the shown tab's page by `step` (kept within its pages).
    void TurnPage(int step);
    // Whether the card tab is the one shown.
    [[nodiscard]] bool CardsShown() const;
    // The shown page of the shown tab (from 0) and its number of pages (at least 1).
    [[nodiscard]] int Page() const { return CardsShown() ? _cardPage : _articlePage; }
    [[nodiscard]] int PageCount() const;

    // The battle's cards in list order: `int_rare` descending, then `id` ascending.
    [[nodiscard]] static std::vector<data::RoleRecord> SortedCards();
    // The wall's artifacts in list order (skills that are built in are left out): the record's
    // `int_rare` descending, then `id` ascending.
    [[nodiscard]] static std::vector<data::SkillRecord> SortedArticles();

    // The panel under `parent` (inactive), fields wired.
    static CardGroupView* Build(platform::Transform* parent);

private:
    // Places the entries of both tabs on their pages; only the shown page's entries are active.
    void ShowPages();
    int _cardPage = 0;
    int _articlePage = 0;
};

}  // namespace game
