/*
 * Decides whether a card's removal is free or paid, and carries it out. AskRemoveCard only chooses
 * whether to ask first; the charge and the removal itself happen in RemoveCardForFee.
 */
#include "ui/battle/cards/CardRemoval.h"

#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"

namespace game {

namespace {
constexpr const char* FreeRemoval = "免费移除";
}

std::string RemovalLabel(const data::RoleRecord& card) {
    if (WallShopSkills::Count(FreeRemoval) > 0) return FreeLabel;
    return "-" + std::to_string(card ? card->int_sell : 0);
}

bool RemoveCardForFee(const data::RoleRecord& card) {
    if (!card) return false;
    // Tried before the bar is looked up, so a free removal costs no coins and works without a
    // bottom bar.
    if (WallShopSkills::Use(FreeRemoval)) {
        data::DataMgr::RemoveCard(card);
        return true;
    }
    BottomView* bar = BottomView::GetMe();
    if (!bar) return false;
    if (bar->coin() < card->int_sell) {
        TipView::CreateTipNoClass(NoCoinTip);
        return false;
    }
    bar->AddGold(-card->int_sell);
    data::DataMgr::RemoveCard(card);
    return true;
}

std::string RemovalQuestion(const data::RoleRecord& card) {
    return "移除" + (card ? card->string_name : std::string()) + "需要花费" + std::to_string(card ? card->int_sell : 0) +
           "银币，确定吗？";
}

void AskRemoveCard(const data::RoleRecord& card, std::function<void()> removed) {
    if (!card) return;
    const BottomView* bar = BottomView::GetMe();
    const bool paid = WallShopSkills::Count(FreeRemoval) <= 0 && card->int_sell > 0;
    if (paid && bar && bar->coin() >= card->int_sell) {
        // RemoveCardForFee checks everything again on the confirm, since coins or free removals
        // may have changed meanwhile. At price 3, 5 coins bring up the question, while 2 coins
        // skip it and lead to the tip.
        MessageBox::Create(RemovalQuestion(card), [card, removed] {
            if (RemoveCardForFee(card) && removed) removed();
        });
        return;
    }
    if (RemoveCardForFee(card) && removed) removed();
}

}  // namespace game
