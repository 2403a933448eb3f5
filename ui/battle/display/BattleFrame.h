#pragma once
// The battle on screens of any shape (9:16, taller phones, wider windows). The interface's bars keep to the
// screen's edges: the top strip at the top, the bottom bar with the shop above it at the bottom, the wall's life
// bar just above the shop. The camera fits the boards (from the enemies' camp down to the player's wall) into
// the band left between them, so an open shop or card list never covers a cell of the board or the life bar.
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {
class Camera;
}

namespace game {

class BattleFrame final : public platform::Component {
public:
    // Interface units (the 720 x 1280 design) from the bottom edge and from the top edge.
    static constexpr float BottomBarHeight = 140;
    static constexpr float ShopTop = 400;      // the shop's top edge above the screen's bottom edge
    static constexpr float LivesCentre = 425;  // the wall's life bar, just above the shop
    static constexpr float BandBottom = 450;   // the boards start above the life bar
    static constexpr float TopBarHeight = 100;
    static constexpr float TopRowFromTop = 128;  // the report and auto switches, just below the top strip
    // The world the boards take: the player's wall's lower edge to the enemies' camp's upper edge, and the
    // half-width of the area knocked-out roles bounce in.
    static constexpr float WorldBottom = -6.15f;
    static constexpr float WorldTop = 8.7f;
    static constexpr float WorldHalfWidth = 5.45f;

    // The interface's size in its own units on a screen (720 wide, or 1280 tall when the screen is wider).
    [[nodiscard]] static platform::Vec2 CanvasSize(platform::SizeI screen);
    // The camera for a screen: half the view's height in world units, and the camera's y.
    struct View {
        float orthographicSize = 10;
        float y = 0;
    };
    [[nodiscard]] static View ViewFor(platform::SizeI screen);
    // Where a world height falls on the interface (its units from the centre), for a view of a screen.
    [[nodiscard]] static float CanvasY(platform::SizeI screen, float worldY);

    platform::Ref<platform::Camera> camera;

    void LateUpdate(float dt) override;
    [[nodiscard]] std::string ClassName() const override { return "BattleFrame"; }
};

}  // namespace game
