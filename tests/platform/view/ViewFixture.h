/*
 * Test support that drives the engine by hand: a test builds a camera, a canvas and elements,
 * injects pointer events, steps frames and then reads what was painted. The builders and input
 * helpers work on the engine that SetUp opens, and nothing advances until frames are stepped. Tap
 * helpers step a frame themselves, while the separate press, move and release helpers only queue
 * an event, so a test can put several into one frame or spread them out. Painted turns a draw list
 * into plain strings that can be compared in order.
 */
#pragma once
// A headless engine with a chosen screen size, and small builders for view tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace wktest {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEngine({540, 960}); }
    void TearDown() override { engine.reset(); }

    void MakeEngine(platform::SizeI screen) {
        // The old engine is destroyed before the next one is built; assigning straight over it
        // would have two alive at once. A test may call this again to change the screen size, but
        // objects built before that belong to the engine that is gone.
        engine.reset();
        platform::BackendConfig config;
        config.window = screen;
        engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend(), config);
        engine->Open();
        engine->drawHeadless = true;
    }
    void Frames(int n = 1) {
        // A fixed step of one sixtieth of a second keeps timing repeatable: Frames(30) advances
        // exactly half a second of engine time, whatever the machine's speed.
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
    }
    // Holds the last painted list, so step a frame after a change before reading it.
    const platform::DrawList& Drawn() { return engine->renderer().lastList(); }

    platform::Camera* MakeCamera(float orthographicSize = 5, platform::Vec3 at = {0, 0, -10}) {
        auto* o = platform::GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform().localPosition = at;
        auto* cam = o->AddComponent<platform::Camera>();
        cam->orthographicSize = orthographicSize;
        return cam;
    }
    platform::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
        auto* o = platform::GameObject::Create(name);
        auto* canvas = o->AddComponent<platform::Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->matchWidthOrHeight = match;
        // Refresh comes after the order and match values are set, so that it works with them.
        canvas->Refresh();
        return canvas;
    }
    // An element placed by its centre in canvas units from the parent's centre.
    platform::UiRect* MakeRect(platform::Transform& parent, const std::string& name, platform::Vec2 size,
                               platform::Vec2 center = {0, 0}) {
        auto* o = platform::GameObject::Create(name, &parent);
        auto* r = o->AddComponent<platform::UiRect>();
        // Anchor and pivot are both the middle, which is what makes the given position the
        // element's centre.
        r->Place({0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
        return r;
    }
    platform::Image* MakeImage(platform::Transform& parent, const std::string& name, platform::Vec2 size,
                               platform::Vec2 center = {0, 0}, const std::string& sprite = "") {
        auto* r = MakeRect(parent, name, size, center);
        auto* image = r->gameObject().AddComponent<platform::Image>();
        image->sprite = sprite;
        return image;
    }
    // Taps (press and release) at the centre of an element, delivered next frame.
    void TapCenter(const platform::UiRect& r) {
        engine->input().InjectTap(platform::Screen::PointToPixel(r.ScreenCenter()));
        Frames();
    }
    void TapPoint(platform::Vec2 screenPoint) {
        engine->input().InjectTap(platform::Screen::PointToPixel(screenPoint));
        Frames();
    }
    void Press(platform::Vec2 screenPoint) {
        // Only queues the event: the test must call Frames before it can see an effect. Screen
        // points are converted because the input takes pixels.
        engine->input().Inject({platform::InputEvent::Kind::PointerDown, platform::Screen::PointToPixel(screenPoint), 0});
    }
    void Release(platform::Vec2 screenPoint) {
        engine->input().Inject({platform::InputEvent::Kind::PointerUp, platform::Screen::PointToPixel(screenPoint), 0});
    }
    void MoveTo(platform::Vec2 screenPoint) {
        engine->input().Inject({platform::InputEvent::Kind::PointerMove, platform::Screen::PointToPixel(screenPoint), 0});
    }

    std::unique_ptr<platform::Engine> engine;
};

// Names of the pictures in a draw list, in painting order ("#rect" for plain rectangles, "T:" + text for texts).
inline std::vector<std::string> Painted(const platform::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& cmd : list.commands) {
        // The variant is tested for image, then text; whatever else it holds is listed as a plain
        // rectangle.
        if (const auto* i = std::get_if<platform::DrawImage>(&cmd)) out.push_back(i->image);
        else if (const auto* t = std::get_if<platform::DrawText>(&cmd)) out.push_back("T:" + t->text);
        else out.push_back("#rect");
    }
    return out;
}

}  // namespace wktest
