#pragma once
// One look over the loaded scenes for what is drawn and what takes the pointer.
//
// The scan visits the active scene and then the objects kept across scenes,
// depth first, skipping inactive branches. It finds the world drawables and
// the root canvases, brings each canvas up to date (screen fit, rectangles,
// layouts), and orders both lists the way they are drawn.
#include <vector>

namespace platform {

class WorldRenderer;
class Canvas;
class Collider2D;
class GameObject;

struct ViewScan {
    std::vector<WorldRenderer*> world;  // in drawing order
    std::vector<Canvas*> layers;        // in drawing order
};

class ViewTree {
public:
    static void Scan(ViewScan& out);
    // The same for the interface only (out.world stays empty).
    static void ScanInterface(ViewScan& out);
    // Brings every canvas up to date without collecting anything else.
    static void SettleCanvases();
    // The drawing order of an object in the tree: whether `a` comes before `b` depth first.
    [[nodiscard]] static bool Before(const GameObject& a, const GameObject& b);

private:
    // Settles the root canvases, adds their own-layer canvases, and sorts both lists.
    static void Order(ViewScan& out);
};

}  // namespace platform
