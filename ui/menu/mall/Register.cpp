/*
 * Pairs each mall template's key with the static function that builds it, passed uncalled, so
 * registering creates no nodes.
 */
#include "ui/menu/mall/Register.h"

#include "platform/SceneManager.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/mall/ListChoose.h"
#include "ui/menu/mall/ListChooseItem.h"
#include "ui/menu/mall/MallView.h"

namespace game {

void RegisterMallPanels() {
    using platform::Prefabs;
    Prefabs::Register(kMallPanelTemplate, MallView::BuildTemplate);
    Prefabs::Register(ListChoose::kTemplate, ListChoose::BuildTemplate);
    // The key comes from ListChoose but the builder from ListChooseItem, so changes must keep them
    // matched.
    Prefabs::Register(ListChoose::togglePrefab, ListChooseItem::BuildTemplate);
}

}  // namespace game
