/*
 * Measures what the screen shows at the moment of the call and writes it as one JSON document.
 * LayoutDump::Write gathers the sections one after another: interface texts, board cells and world
 * texts, role cards, battle bars and panels. Interface boxes come from their UiRect and world
 * objects go through the main camera, but both end in screen pixels with y counted down from the
 * top, so boxes of different sections can be compared directly. A missing camera, interface root
 * or bar leaves its part empty or out instead of failing the dump.
 */
#include "app/LayoutDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/CellView.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/Language.h"
#include "kit/framework/UiKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Translation.h"
#include "platform/view/ViewTree.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "roles/RoleTemplate.h"
#include "roles/Wall.h"
#include "roles/views/RoleTipView.h"
#include "roles/views/RoleViewController.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/display/RoleShower.h"

namespace game::app {
namespace layout_dump_detail {

using Json = nlohmann::json;

// Below this a text or picture is fading and not read.
constexpr float Faint = 0.05f;

Json Rect(const platform::RectF& r) {
    // Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and is written as 12.3.
    auto round = [](float v) { return std::lround(v * 10) / 10.0; };
    return Json::array({round(r.x), round(r.y), round(r.w), round(r.h)});
}

platform::RectF PixelsOf(platform::UiRect& rect, int screenHeight) { return rect.Quad(screenHeight).rect(); }

// The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and one
// from 10 to 20 give false.
bool Overlap(const platform::RectF& a, const platform::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The picture a text sits on: the nearest drawn picture above it in the tree that its box overlaps (a list
// hung below a tile is not on the tile).
platform::Image* FrameOf(const platform::GameObject& object, const platform::RectF& box, int screenHeight) {
    // The search starts at the parent, so a picture on the text's own object is not its frame.
    // Only the picture's own alpha is tested, not what it inherits: 13 of 255 passes Faint, 12
    // does not.
    for (platform::Transform* up = object.transform().parent(); up; up = up->parent()) {
        auto* image = up->gameObject().GetComponent<platform::Image>();
        if (image && image->isActiveAndEnabled() && float(image->color.a) / 255.0f > Faint &&
            Overlap(box, PixelsOf(image->rectTransform(), screenHeight)))
            return image;
    }
    return nullptr;
}

// The interface root's child that holds an object ("" outside the root).
std::string PanelOf(const platform::GameObject& object) {
    const platform::Transform* root = UiMgr::Root();
    const platform::Transform* at = &object.transform();
    while (at && at->parent() && at->parent() != root) at = at->parent();
    // With root > Shop > Box > Title, the climb from Title stops at Shop, whose parent is the
    // root, and "Shop" is the answer.
    return at && at->parent() == root ? at->gameObject().name : std::string();
}

// Only ancestors count; a scroll view on the object itself does not make it scrolled.
bool InScrollView(const platform::GameObject& object) {
    for (platform::Transform* up = object.transform().parent(); up; up = up->parent())
        if (up->gameObject().GetComponent<platform::ScrollView>()) return true;
    return false;
}

Json TextEntry(platform::Text& text, const platform::UiState& state, platform::SizeI screen) {
    // The absolute value gives a mirrored text a positive size, and the floor keeps a text scaled
    // to nothing above zero. The vertical scale serves for widths as well.
    const float scale = std::max(1e-4f, std::fabs(text.transform().lossyScale().y));
    const platform::RectF box = PixelsOf(text.rectTransform(), screen.h);
    const float needWidth = text.preferredWidth() * scale;
    // A wrapped text cannot get wider than its box, an unwrapped one can. With a preferred width
    // of 300, a scale of 0.5 and a box 120 wide, the ink is 120 wrapped and 150 unwrapped, and the
    // second shows the overflow.
    const float inkWidth = text.wrap ? std::min(needWidth, box.w) : needWidth;
    // The text is recorded as the player reads it, translated and without its markup, while the
    // sizes are already scaled to the screen.
    Json entry{{"name", text.gameObject().name},
               {"text", platform::RichText::Strip(platform::Translation::Shown(text.text))},
               {"px", std::lround(float(text.fontSize) * scale)},
               {"box", Rect(box)},
               {"ink", Json::array({std::lround(inkWidth), std::lround(text.preferredHeight() * scale)})},
               {"hAlign", static_cast<int>(text.hAlign)},
               {"vAlign", static_cast<int>(text.vAlign)},
               {"panel", PanelOf(text.gameObject())},
               {"scrolled", InScrollView(text.gameObject())}};
    if (platform::Image* frame = FrameOf(text.gameObject(), box, screen.h)) {
        entry["frame"] = Rect(PixelsOf(frame->rectTransform(), screen.h));
        entry["frameName"] = frame->gameObject().name;
    } else {
        // Without a picture behind it the text is measured against the whole screen, so "frame" is
        // present in every entry; the empty name tells the two cases apart.
        entry["frame"] = Rect({0, 0, float(screen.w), float(screen.h)});
        entry["frameName"] = "";
    }
    // Flips the clip to y down. On a screen 1280 high, a clip from y 100 with height 200 ends at
    // 300, so its top is written as 980. The key is missing when nothing clips the text.
    if (state.clipped)  // screen points, y up
        entry["clip"] = Rect({state.clip.x, float(screen.h) - state.clip.yMax(), state.clip.width, state.clip.height});
    return entry;
}

// The texts the interface draws now, in drawing order.
Json Texts(platform::SizeI screen) {
    Json texts = Json::array();
    platform::ViewScan scan;
    platform::ViewTree::ScanInterface(scan);
    for (platform::Canvas* canvas : scan.layers)
        canvas->ForEachGraphic([&](platform::Graphic& graphic, const platform::UiState& state) {
            auto* text = dynamic_cast<platform::Text*>(&graphic);
            if (!text || text->text.empty()) return;
            // What reaches the eye is the product of the inherited alpha, the text's own and its
            // state tint. Inherited 0.5, own 51 of 255 and a full tint give 0.1, which is kept; a
            // tint of 102 brings it to 0.04, which is dropped.
            const float alpha = state.alpha * float(text->color.a) / 255.0f * float(text->stateTint().a) / 255.0f;
            if (alpha <= Faint) return;
            texts.push_back(TextEntry(*text, state, screen));
        });
    return texts;
}

// The board's cells and the world's texts, through the main camera.
void World(Json& out, platform::GameObject& sceneRoot, platform::SizeI screen) {
    // Both lists are created before the camera is looked for, so a reader finds them even when
    // they are empty.
    out["cells"] = Json::array();
    out["worldTexts"] = Json::array();
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const float ppu = camera->pixelsPerUnit();
    // The camera counts y upwards from the bottom, so the height is taken away to match the
    // interface's boxes.
    auto pixel = [&](platform::Vec3 world) {
        const platform::Vec3 at = camera->WorldToScreenPoint(world);
        return Json::array({std::lround(at.x), std::lround(float(screen.h) - at.y)});
    };
    std::vector<CellView*> cells;
    sceneRoot.GetComponentsInChildren<CellView>(cells);
    for (CellView* cell : cells) {
        // A cell without a sprite has no look to measure.
        if (cell->CurrentSprite().empty()) continue;
        const Json at = pixel(cell->transform().position());
        // Half the cell's side in pixels, taking the cell as one world unit: at 80 pixels per unit
        // and scale 1 it is 40.
        out["cells"].push_back({{"x", at[0]}, {"y", at[1]},
                                {"half", std::lround(ppu * 0.5f * std::fabs(cell->transform().lossyScale().y))}});
    }
    std::vector<platform::WorldText*> texts;
    sceneRoot.GetComponentsInChildren<platform::WorldText>(texts);
    for (platform::WorldText* text : texts) {
        if (!text->isActiveAndEnabled() || text->text.empty() || float(text->color.a) / 255.0f <= Faint) continue;
        // These first values are worked out from the component. Once the text has been drawn they
        // give way to what was really drawn, and only then is there an "ink" box.
        Json entry{{"name", text->gameObject().name},
                   {"text", platform::RichText::Strip(platform::Translation::Shown(text->text))},
                   {"px", std::lround(text->size * std::fabs(text->transform().lossyScale().y) * ppu)},
                   {"at", pixel(text->transform().position())}};
        // As the last frame drew it (shortened to its box, at the size it was drawn).
        if (const platform::WorldText::Drawn& drawn = text->drawn(); drawn.px > 0) {
            entry["text"] = platform::RichText::Strip(drawn.text);
            entry["px"] = drawn.px;
            entry["ink"] = Rect(drawn.ink);
        }
        out["worldTexts"].push_back(std::move(entry));
    }
}

// The board's role cards: each card's box, its name as drawn on its foot (the letters' box, the text, its size;
// "nameless" for a role without a name), and the box of its newest number tip while one shows.
Json RoleCards(platform::GameObject& sceneRoot, platform::SizeI screen) {
    Json cards = Json::array();
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return cards;
    auto box = [&](platform::Vec3 centre, float halfW, float top, float bottom) {  // world units, y up
        const platform::Vec3 a = camera->WorldToScreenPoint(centre + platform::Vec3{-halfW, top, 0});
        const platform::Vec3 b = camera->WorldToScreenPoint(centre + platform::Vec3{halfW, bottom, 0});
        // The two corners may come back in either order, so the box is built from the smaller x,
        // the larger y (the top, before the flip) and absolute differences.
        return Rect({std::min(a.x, b.x), float(screen.h) - std::max(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y)});
    };
    std::vector<Hero*> heroes;
    sceneRoot.GetComponentsInChildren<Hero>(heroes);
    for (Hero* hero : heroes) {
        platform::GameObject* picture = hero->picture.Get();
        // A wall can turn up in this search as a kind of Hero, but it is a banner and not a card.
        // Heroes whose picture is missing or hidden are passed over too.
        if (dynamic_cast<Wall*>(hero) || !picture || !picture->activeInHierarchy()) continue;
        const platform::Vec3 scale = picture->transform().lossyScale();
        const float half = CardSide * 0.5f * std::fabs(scale.x), high = CardSide * 0.5f * std::fabs(scale.y);
        const platform::Vec3 at = picture->transform().position();
        // "name" starts as the whole band at the card's foot, from NameBandTop down to the lower
        // edge. It shrinks to the letters' box below if the name was drawn, and only then do
        // "nameText" and "namePx" appear.
        Json card{{"card", box(at, half, high, -high)},
                  {"name", box(at, half, NameBandTop * std::fabs(scale.y), -high)}};
        if (!hero->data || hero->data->string_name.empty()) card["nameless"] = true;
        if (platform::WorldText* name = hero->nameText.Get(); name && name->isActiveAndEnabled())
            if (const platform::WorldText::Drawn& drawn = name->drawn(); drawn.px > 0 && !drawn.text.empty()) {
                card["name"] = Rect(drawn.ink);
                card["nameText"] = drawn.text;
                card["namePx"] = drawn.px;
            }
        if (RoleViewController* views = hero->views.Get())
            if (RoleTipView* tip = views->curTip(); tip && !tip->IsDestroying())
                if (auto* rect = tip->gameObject().GetComponent<platform::UiRect>())
                    card["tip"] = Rect(PixelsOf(*rect, screen.h));
        cards.push_back(std::move(card));
    }
    return cards;
}

// The interface root's children in drawing order: their rectangles, and how dark the backdrop a modal panel
// lays over the screen (its first full picture, or one directly under it) draws (0: none).
Json Panels(platform::SizeI screen) {
    Json panels = Json::array();
    platform::Transform* root = UiMgr::Root();
    if (!root) return panels;
    // Later children are drawn over earlier ones, so the order of this list tells which panel
    // covers which.
    for (int i = 0; i < root->childCount(); ++i) {
        platform::GameObject& panel = root->GetChild(i)->gameObject();
        if (!panel.activeInHierarchy() || panel.IsDestroying()) continue;
        auto* rect = panel.GetComponent<platform::UiRect>();
        if (!rect) continue;
        int dim = 0;
        // Counts a picture as a backdrop if it has no sprite and fills the screen, with one pixel
        // of tolerance for rounding. The darkest one wins: alphas of 120 on the panel and 180 on a
        // child give a dim of 180, on the scale of 0 to 255.
        auto backdropOf = [&](platform::GameObject& object) {
            auto* image = object.GetComponent<platform::Image>();
            if (!image || !image->isActiveAndEnabled() || !image->sprite.empty()) return;
            const platform::RectF r = PixelsOf(image->rectTransform(), screen.h);
            if (r.w >= float(screen.w) - 1 && r.h >= float(screen.h) - 1) dim = std::max(dim, int(image->color.a));
        };
        backdropOf(panel);
        // Looks one level down and no deeper, so a plain full-screen picture nested further inside
        // does not count.
        for (const auto& child : panel.children())
            if (child->activeSelf()) backdropOf(*child);
        panels.push_back({{"name", panel.name}, {"rect", Rect(PixelsOf(*rect, screen.h))}, {"dim", dim}});
    }
    return panels;
}

// The battle's bars and the role detail panel, when on screen.
void Battle(Json& out, platform::SizeI screen) {
    Json bars = Json::object();
    if (platform::GameObject* top = platform::GameObject::Find("Top"); top && top->activeInHierarchy())
        if (auto* rect = top->GetComponent<platform::UiRect>()) bars["top"] = Rect(PixelsOf(*rect, screen.h));
    if (BottomView* bar = BottomView::GetMe(); bar && bar->gameObject().activeInHierarchy()) {
        if (auto* rect = bar->gameObject().GetComponent<platform::UiRect>())
            bars["bottom"] = Rect(PixelsOf(*rect, screen.h));
        // The shop is looked for only inside a visible bottom bar, and gets its own box because it
        // can reach beyond the bar's.
        if (ShopView* shop = bar->shop.Get(); shop && shop->gameObject().activeInHierarchy())
            if (auto* rect = shop->gameObject().GetComponent<platform::UiRect>())
                bars["shop"] = Rect(PixelsOf(*rect, screen.h));
    }
    out["bars"] = std::move(bars);
    // "detail" is added only while the panel is open. It is the box of the inner "Box" object, not
    // of the panel as a whole.
    if (RoleShower* shower = RoleShower::GetMe(); shower && shower->IsOpen())
        if (platform::GameObject* node = shower->node.Get())
            if (platform::GameObject* box = FindDeep(*node, "Box"))
                if (auto* rect = box->GetComponent<platform::UiRect>()) out["detail"] = Rect(PixelsOf(*rect, screen.h));
}

}  // namespace layout_dump_detail

// Returns true only when the finished file stands under path; false means there was no engine, or
// opening, writing or renaming failed.
bool LayoutDump::Write(const std::string& path) {
    namespace d = layout_dump_detail;
    platform::Engine* engine = platform::Engine::Instance();
    if (!engine) return false;
    const platform::SizeI screen = engine->screenSize();
    d::Json out{{"screen", {{"w", screen.w}, {"h", screen.h}}},
                {"scene", engine->scenes().active().name()},
                {"language", Language::Current()}};
    out["texts"] = d::Texts(screen);
    d::World(out, engine->scenes().active().root(), screen);
    out["roleCards"] = d::RoleCards(engine->scenes().active().root(), screen);
    d::Battle(out, screen);
    out["panels"] = d::Panels(screen);
    // The text goes to a neighbouring file first and is renamed when complete, so whoever waits
    // for path does not meet a half-written dump.
    const std::string part = path + ".part";
    {
        // The stream lives in a block of its own, so it is flushed and closed before the rename
        // below.
        std::ofstream file(part);
        if (!file) return false;
        file << out.dump(1) << '\n';
        if (!file.good()) return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace game::app
