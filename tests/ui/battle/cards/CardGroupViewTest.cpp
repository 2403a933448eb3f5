// The card list of the bottom bar: its order, its artifact tab, removals, the counters and the bar's panels.
#include <gtest/gtest.h>

#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiBasePop.h"
#include "platform/ui/Text.h"
#include "ui/battle/cards/CardRemoval.h"

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "data/run/RunModel.h"
#include "platform/ui/Text.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/artifact/ArtifactView.h"
#include "ui/battle/cards/ArticleItem.h"
#include "ui/battle/cards/BattlePanelTest.h"
#include "ui/battle/cards/CardGroupView.h"
#include "ui/battle/cards/CardItem.h"

namespace wktest {
namespace {

using game::data::RoleRecord;

// Tests fill scene->roles and the wall first and then call OnGroup, which builds the entries from
// them. Later changes to the deck made behind the list's back do not show until it is opened again
// or told to update.
class CardGroupViewTest : public BattlePanelTest {
protected:
    void SetUp() override {
        BattlePanelTest::SetUp();
        list = bar->cardGroup.Get();
        ASSERT_NE(list, nullptr);
    }
    // Ids in list order. Entries on pages not shown are included, since they are only inactive.
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> out;
        for (game::CardItem* item : list->Items()) out.push_back(item->_data->id);
        return out;
    }
    // Finds an entry by the record itself and not by its id. Null means the card has no entry,
    // which the removal cases use as the sign that it left the list.
    game::CardItem* EntryOf(const RoleRecord& card) const {
        for (game::CardItem* item : list->Items())
            if (item->_data == card) return item;
        return nullptr;
    }

    game::CardGroupView* list = nullptr;
};

TEST_F(CardGroupViewTest, CardsByRarityDescendingThenId) {
    // Given out of order, with two ties: rarity 5 comes first (d), then rarity 3 by id (a2, c),
    // then rarity 1 by id (a, b).
    scene->roles = {Role("b", 1), Role("c", 3), Role("a", 1), Role("d", 5), Role("a2", 3)};
    bar->OnGroup();
    EXPECT_TRUE(list->gameObject().activeSelf());
    EXPECT_TRUE(bar->IsSelect());
    EXPECT_FALSE(bar->shop->gameObject().activeSelf());
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"d", "a2", "c", "a", "b"}));
}

TEST_F(CardGroupViewTest, ArtifactTabListsTheWallsArtifactsButNotItsBuiltInSkills) {
    GiveWall("ArtLow", 0, 1, "ab_z");
    game::skill::BaseSkill* top = GiveWall("ArtTop", 0, 4, "ab_b");
    GiveWall("ArtMid", 0, 4, "ab_a");
    // The description is set on a copy that then replaces the skill's record, before OnGroup reads
    // it into the entry.
    auto record = std::make_shared<game::data::SkillData>(*top->data);
    record->string_des2 = "plain words";
    top->data = record;
    bar->OnGroup();
    // Same order as the cards: ab_a and ab_b share rarity 4 and go by id, and ab_z of rarity 1
    // comes last. Artifacts cannot be removed here, so each entry hides its button.
    std::vector<std::string> ids;
    for (game::ArticleItem* item : list->Articles()) {
        ids.push_back(item->_data->id);
        EXPECT_FALSE(item->button->gameObject().activeSelf());
    }
    // The wall's display, income and being-hit skills are built in and stay out.
    EXPECT_EQ(ids, (std::vector<std::string>{"ab_a", "ab_b", "ab_z"}));
    // Index 1 is ab_b, the skill whose record was replaced above.
    EXPECT_EQ(list->Articles().at(1)->desText->text, "plain words");

    EXPECT_TRUE(list->content->activeSelf());
    EXPECT_FALSE(list->content2->activeSelf());
    Frames(1);  // the tabs are wired when the panel starts
    // The card content and the artifact content are swapped: one tab's container is active while
    // the other is hidden.
    list->articleTab->onClick.Invoke();
    EXPECT_FALSE(list->content->activeSelf());
    EXPECT_TRUE(list->content2->activeSelf());
    list->cardTab->onClick.Invoke();
    EXPECT_TRUE(list->content->activeSelf());
}

TEST_F(CardGroupViewTest, ClosingDestroysTheEntries) {
    scene->roles = {Role("a", 1), Role("b", 2)};
    GiveWall("ArtLow", 0, 1, "ab_z");
    bar->OnGroup();
    ASSERT_EQ(list->Items().size(), 2u);
    // Refs are copied out before closing, because the list lets go of its entries then. A Ref
    // turns false once its object is destroyed, so the copies show whether the entries are really
    // gone.
    std::vector<platform::Ref<game::CardItem>> cards(list->items.begin(), list->items.end());
    std::vector<platform::Ref<game::ArticleItem>> articles(list->articles.begin(), list->articles.end());
    bar->Clear();
    EXPECT_FALSE(bar->IsSelect());
    // Destruction takes effect with the frame, so the Refs are checked after one has passed.
    Frames(1);
    for (const auto& ref : cards) EXPECT_FALSE(ref);
    for (const auto& ref : articles) EXPECT_FALSE(ref);
    bar->OnGroup();  // opening again lists them afresh
    EXPECT_EQ(list->Items().size(), 2u);
}

TEST_F(CardGroupViewTest, ATabShowsOnePageOfEntriesAtATime) {
    scene->roles.clear();
    // Ten cards fill one page of eight and leave two for the second. Single digit ids keep the
    // order by text equal to the order by number.
    for (int i = 0; i < 10; ++i) scene->roles.push_back(Role("c" + std::to_string(i), 1));
    bar->OnGroup();
    Frames(1);  // the page buttons are wired when the panel starts
    // The ids on the current page only; an entry on another page exists but its object is
    // inactive.
    const auto active = [&] {
        std::vector<std::string> out;
        for (game::CardItem* item : list->Items())
            if (item->gameObject().activeSelf()) out.push_back(item->_data->id);
        return out;
    };
    EXPECT_EQ(active().size(), 8u);
    EXPECT_EQ(list->pageText->text, "1/2");
    list->nextButton->onClick.Invoke();
    EXPECT_EQ(active(), (std::vector<std::string>{"c8", "c9"}));
    EXPECT_EQ(list->pageText->text, "2/2");
    list->nextButton->onClick.Invoke();  // no page beyond the last
    // Page() counts from 0 while the text counts from 1, so page 1 is shown as 2/2.
    EXPECT_EQ(list->Page(), 1);

    // Removing the last two cards leaves one page, shown.
    game::data::RunModel::Current()->SetCoin(100);
    for (game::CardItem* item : list->Items())
        if (item->gameObject().activeSelf()) {
            // Calls the removal directly, without the question that a tap on the entry's button
            // brings up.
            ASSERT_TRUE(item->Remove());
        }
    // Eight cards need a single page, so page 1 no longer exists and the list has to fall back to
    // page 0.
    EXPECT_EQ(list->Page(), 0);
    EXPECT_EQ(active().size(), 8u);
    EXPECT_FALSE(list->nextButton->gameObject().activeSelf());

    // Each tab keeps its own page.
    for (int i = 0; i < 5; ++i) GiveWall("Art" + std::to_string(i), 0, 1, "ab_" + std::to_string(i));
    // Closed and opened again so that the list is built with the artifacts just given.
    bar->Clear();
    bar->OnGroup();
    list->OnArticle();
    EXPECT_EQ(list->pageText->text, "1/2");
    list->TurnPage(1);
    EXPECT_EQ(list->Articles().at(4)->gameObject().activeSelf(), true);
    EXPECT_EQ(list->Articles().at(0)->gameObject().activeSelf(), false);
    list->OnCard();
    // The artifact tab was turned to its second page, yet the card tab is still on its first:
    // Page() answers for the tab being shown.
    EXPECT_EQ(list->Page(), 0);
}

TEST_F(CardGroupViewTest, ValuesAreColouredAgainstTheTable) {
    RoleRecord up = Role("up", 1);
    // attackExtra and coin are changes on top of the table's values. The text shows the sum, and
    // the colour compares it with the table: above is green, below is red, equal is white.
    up->attackExtra = 2;
    RoleRecord down = Role("down", 1);
    down->coin = -1;
    RoleRecord same = Role("same", 1);
    scene->roles = {up, down, same};
    bar->OnGroup();
    const platform::Color green = platform::Color::Rgb(0x00FF00), red = platform::Color::Rgb(0xFF0000);
    EXPECT_EQ(EntryOf(up)->attText->text, std::to_string(up->int_att + 2));
    EXPECT_EQ(EntryOf(up)->attText->color, green);
    // Each value is coloured on its own, so a raised attack leaves the coin text white.
    EXPECT_EQ(EntryOf(up)->coinText->color, platform::Color::White());
    EXPECT_EQ(EntryOf(down)->coinText->text, std::to_string(down->int_coin - 1));
    EXPECT_EQ(EntryOf(down)->coinText->color, red);
    EXPECT_EQ(EntryOf(same)->attText->color, platform::Color::White());
}

// One tap on the remove button of a card that costs 4 to remove.
struct RemovalCase {
    const char* name;
    int freeRemovals;  // -1: the wall has no 免费移除
    // Added to the price of 4 to get the purse: -4 means no coins, -1 means 3 coins, 0 exactly
    // enough.
    int coinsOverPrice;
    bool removed;
    // Above 0 also means that a confirmation is expected before the card goes.
    int coinsPaid;
};

class CardRemovalTest : public CardGroupViewTest, public ::testing::WithParamInterface<RemovalCase> {};

// Three ways through one tap: a free removal happens at once, a paid one waits for the player's
// answer, and one the coins do not cover only shows the tip.
TEST_P(CardRemovalTest, RemovesForFreeOrForItsPrice) {
    const RemovalCase& c = GetParam();
    RoleRecord card = Role("gone", 2);
    card->int_sell = 4;
    RoleRecord other = Role("kept", 1);
    other->int_sell = 3;
    scene->roles = {card, other};
    game::skill::BaseSkill* free = c.freeRemovals >= 0 ? GiveWall("免费移除", c.freeRemovals) : nullptr;
    bar->OnGroup();
    game::CardItem* entry = EntryOf(card);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text->text, c.freeRemovals > 0 ? "免费" : "-4");
    const int coins = card->int_sell + c.coinsOverPrice;
    // Adds the difference to whatever the battle has earned so far, so the purse ends at exactly
    // the wanted amount. The difference may be negative.
    bar->AddGold(coins - bar->coin());

    entry->button->onClick.Invoke();
    // A paid removal the coins cover asks first; the card stays until the player confirms.
    game::MessageBox* ask = game::OpenPanels::Find<game::MessageBox>();
    EXPECT_EQ(ask != nullptr, c.coinsPaid > 0);
    if (ask) {
        EXPECT_EQ(ask->text->text, game::RemovalQuestion(card));
        // Asking must cost nothing yet: the card is still in the deck and the purse untouched
        // until the enter button is pressed.
        EXPECT_NE(std::find(scene->roles.begin(), scene->roles.end(), card), scene->roles.end());
        EXPECT_EQ(bar->coin(), coins);
        ask->enter->onClick.Invoke();
    }

    const bool stillCard = std::find(scene->roles.begin(), scene->roles.end(), card) != scene->roles.end();
    EXPECT_EQ(!stillCard, c.removed);
    EXPECT_EQ(bar->coin(), coins - c.coinsPaid);
    EXPECT_EQ(EntryOf(card) == nullptr, c.removed);
    // The tip appears exactly when the removal was refused, so it must stay away after a free or
    // paid one.
    EXPECT_EQ(NoCoinTipShown(), !c.removed);
    if (free && c.freeRemovals > 0) {
        EXPECT_EQ(free->intValue, c.freeRemovals - 1);
    }
    // The rest of the list shows what the next removal costs.
    EXPECT_EQ(EntryOf(other)->text->text, free && free->intValue > 0 ? "免费" : "-3");
    EXPECT_EQ(bar->goldText->text, std::to_string(bar->coin()));
    EXPECT_EQ(list->goldText->text, std::to_string(bar->coin()));
}

// FreeUsedUp has the skill at 0 and must behave like Paid. ExactCoins and ShortOfCoins sit on both
// sides of the limit: 4 coins pay for the removal and leave 0, 3 coins are refused.
INSTANTIATE_TEST_SUITE_P(Cases, CardRemovalTest,
                         ::testing::Values(RemovalCase{"Free", 1, -4, true, 0},
                                           RemovalCase{"FreeTwice", 2, -4, true, 0},
                                           RemovalCase{"FreeUsedUp", 0, 2, true, 4},
                                           RemovalCase{"Paid", -1, 2, true, 4},
                                           RemovalCase{"ExactCoins", -1, 0, true, 4},
                                           RemovalCase{"ShortOfCoins", -1, -1, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CardGroupViewTest, CardCounterIsRedWithMoreCardsThanPlaces) {
    const int places = game::Scene::GetMapCount();
    ASSERT_GT(places, 0);
    scene->roles.clear();
    // Runs up to and including places, which makes one card more than the map has room for.
    for (int i = 0; i <= places; ++i) scene->roles.push_back(Role(std::string("c").append(std::to_string(i)), 1));
    bar->OnGroup();
    // Only the card count is wrapped in the colour tag; the number of places stays plain.
    const std::string red = "<color=red>" + std::to_string(places + 1) + "</color>/" + std::to_string(places);
    EXPECT_EQ(bar->countText->text, red);
    EXPECT_EQ(list->cardText->text, red);
    scene->roles.pop_back();
    // The deck was changed directly, so the counters have to be told. ShowCount updates the list's
    // own text as well as the bar's.
    bar->ShowCount();
    EXPECT_EQ(list->cardText->text, std::to_string(places) + "/" + std::to_string(places));
}

TEST_F(CardGroupViewTest, TapsOutsideTheButtonsOpenTheRoleDetail) {
    RoleRecord card = Role("a", 1);
    scene->roles = {card};
    // Stands in for the role detail panel: it records which cards the bar asks to open and reports
    // itself open until the test closes it.
    struct Detail final : platform::Living, game::IRoleDetail {
        std::vector<RoleRecord> opened;
        bool open = false;
        void OpenCard(const RoleRecord& r) override {
            opened.push_back(r);
            open = true;
        }
        bool IsOpen() const override { return open; }
    } detail;
    game::BottomView::roleDetail.Bind(detail);
    const std::vector<RoleRecord>& opened = detail.opened;
    bar->OnGroup();
    EntryOf(card)->OnPointerClick({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], card);

    // One role of rarity 1 is the whole pool, so the shop rebuilt by Init has something to offer.
    game::data::DataMgr::rolesMap = {};
    game::data::DataMgr::rolesMap[1] = {Role("offer", 1)};
    bar->shop->Init(1);
    bar->OnShop();
    ASSERT_FALSE(bar->shop->items.empty());
    game::ShopItem* offer = bar->shop->items.front().Get();
    offer->OnPointerClick({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], offer->_data);

    // Clear closes the bar's own panels but not the detail, and IsSelect counts both; it turns
    // false only when the detail reports closed.
    bar->Clear();
    EXPECT_TRUE(bar->IsSelect());  // the role detail panel is still open
    detail.open = false;
    EXPECT_FALSE(bar->IsSelect());
}

TEST_F(CardGroupViewTest, BarOpensOnePanelAtATime) {
    struct Step {
        const char* name;
        std::function<void()> open;
        // Which panels must be active after the step; no step expects more than one.
        bool shop, cards, artifact;
    };
    // The last two steps open a panel through the start of a wave: an ordinary one brings up the
    // shop, a boss wave the artifact offer.
    const std::vector<Step> steps = {
        {"cards", [&] { bar->OnGroup(); }, false, true, false},
        {"artifact", [&] { bar->OnArtifact(); }, false, false, true},
        {"shop", [&] { bar->OnShop(); }, true, false, false},
        {"wave", [&] { bar->OnStart(false); }, true, false, false},
        {"boss wave", [&] { bar->OnStart(true); }, false, false, true},
    };
    for (const Step& s : steps) {
        s.open();
        EXPECT_EQ(bar->shop->gameObject().activeSelf(), s.shop) << s.name;
        EXPECT_EQ(list->gameObject().activeSelf(), s.cards) << s.name;
        EXPECT_EQ(bar->artifact->gameObject().activeSelf(), s.artifact) << s.name;
        EXPECT_TRUE(bar->IsSelect()) << s.name;
        // Closes the panel before the next step, so each step opens from an empty bar.
        bar->Clear();
        EXPECT_FALSE(bar->IsSelect()) << s.name;
    }
}

}  // namespace
}  // namespace wktest
