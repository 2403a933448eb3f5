#pragma once
// The four panels of the main menu and what the menu asks of them.
//
// The main menu (ui/menu/main) shows one panel per tab: the mall, the arena,
// the adventure and the deck. Each panel is built from its template (below)
// by a factory registered under that path, and its component implements
// IMenuPanel. A panel whose template is not registered leaves its tab empty.
namespace game {

inline constexpr const char* kMallPanelTemplate = "Prefabs/Ui/MallView";
inline constexpr const char* kArenaPanelTemplate = "Prefabs/Ui/BattleView";
inline constexpr const char* kAdventurePanelTemplate = "Prefabs/Ui/AdventureView";
inline constexpr const char* kDeckPanelTemplate = "Prefabs/Ui/DeckView";

class IMenuPanel {
public:
    virtual ~IMenuPanel() = default;
    // Fills the panel from the profile; called when its tab opens and when the menu refreshes.
    virtual void Init() = 0;
};

// The mall panel also answers the menu's free-chest markers.
class IMallPanel : public IMenuPanel {
public:
    // Whether the mall's free chest ("chest" item) can be taken now: its limit is not used up and its
    // cool-down has elapsed (an empty date is stamped with the earliest date first).
    [[nodiscard]] virtual bool FreeChestAvailable() = 0;
};

}  // namespace game
