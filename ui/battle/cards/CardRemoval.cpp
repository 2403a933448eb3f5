#include "ui/battle/cards/CardRemoval.h"

#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "kit/framework/TipView.h"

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

}  // namespace game
