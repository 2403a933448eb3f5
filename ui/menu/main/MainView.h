#pragma once
// The main menu ("Prefabs/Ui/MainView", the screen of the scene "Main"): the gold and diamond labels, the
// four tabs (mall, arena, adventure, deck) with one panel each, and the free-chest markers of the mall.
//
// Each tab's panel is built from its template (ui/menu/MenuPanels.h) when that template is registered; a tab
// without one shows an empty page. Returning from a battle rebuilds the menu; it opens on the arena after
// an arena battle and on the adventure otherwise. The arena tab stays locked (grey, with a tip) until the
// stage "构筑防线" has been won. A save that failed to load is told in a message box over the menu, once.
#include <array>

#include "frame/ClassName.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "ui/menu/MenuPanels.h"

namespace platform {
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace game {

class MainView : public Panel<platform::Component> {
    WK_CLASS_NAME(MainView)

public:
    enum Tab { Mall = 0, Arena = 1, Adventure = 2, Deck = 3, TabCount = 4 };

    platform::Ref<platform::Text> goldText, diamondText;
    std::array<platform::Ref<platform::Toggle>, TabCount> toggles;
    // The tab pages and their panels (absent when the template is not registered).
    std::array<platform::Ref<platform::GameObject>, TabCount> panels;
    std::array<platform::Ref<platform::Component>, TabCount> panelComponents;
    // The two markers of the mall's free chest, the adventure tab's marker (a chest to claim) and the deck
    // tab's marker (a card that can level up).
    std::array<platform::Ref<platform::GameObject>, 2> freeFocus;
    platform::Ref<platform::GameObject> adventureFocus;
    platform::Ref<platform::GameObject> deckFocus;
    platform::Ref<platform::Image> arenaIcon;

    // The main menu on screen, if any.
    static MainView* Current();

    // Builds the pages, binds the tabs, shows the labels, starts the music, lifts the curtain and opens
    // the arena tab after an arena battle, the adventure tab otherwise.
    void Awake() override;
    void OnDestroy() override;

    // The gold and diamond labels from the profile; the deck page again.
    void Show();
    void OnShop(bool on);
    void OnFight(bool on);
    void OnAdventure(bool on);
    void OnCard(bool on);
    // The free-chest markers: shown while the mall's free chest can be taken.
    void FreeFocus();

    // The open tab.
    [[nodiscard]] Tab CurrentTab() const { return _tab; }
    // The panel of a tab, or null.
    [[nodiscard]] IMenuPanel* PanelOf(Tab tab) const;

    // Builds the template under `parent` (registered as "Prefabs/Ui/MainView").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    void BuildPages();
    void BindTabs();
    // The saves that failed to load since the last menu (kept aside or left alone), in one message box.
    void TellDamagedSaves();
    // Lets the deck and the mall pages set the tab markers while this menu is on screen.
    void BindMarkers();
    // Hides every page.
    void Clear();
    void Open(Tab tab);
    Tab _tab = Adventure;
};

}  // namespace game
