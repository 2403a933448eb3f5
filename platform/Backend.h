#pragma once
// The one interface between the engine and the machine it runs on.
//
// Two implementations exist: SdlBackend (a real window, sound and pointer
// input) and HeadlessBackend (no window, fixed 1/60 s frames, silent). The
// engine builds a DrawList each frame in screen pixels and hands it over; the
// backend only draws, plays and reports input. Nothing of the game is known
// here.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A picture by asset path ("Images/Role/骑士"), drawn into a screen rectangle.
struct DrawImage {
    std::string image;
    RectF dst;
    float rotationDeg = 0;  // clockwise on screen, about the rectangle's centre
    Color tint = Color::White();
    bool flipX = false;
    float fillAmount = 1;   // 0..1, horizontal fill from the left
    bool gray = false;      // drawn desaturated (the grey material)
};

// A UTF-8 text in a box.
struct DrawText {
    std::string text;
    RectF box;
    int fontSize = 24;  // pixels
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    Color outline = Color::Clear();  // no outline when fully transparent
};

// A plain rectangle, filled or outlined.
struct DrawRect {
    RectF rect;
    Color color = Color::White();
    bool filled = true;
};

using DrawCommand = std::variant<DrawImage, DrawText, DrawRect>;

// Commands in painting order (first is at the back).
struct DrawList {
    Color clear = Color::Rgb(0x20242c);
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Key, Quit };
    Kind kind = Kind::PointerMove;
    Vec2 position;  // screen pixels
    int key = 0;    // SDL key code for Key events
};

struct BackendConfig {
    std::string title = "Wallkeeper";
    SizeI window{540, 960};
    float fixedDelta = 1.0f / 60.0f;  // headless frame length
};

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window (or nothing, headless). False with a reason in the log when it cannot.
    virtual bool Open(const BackendConfig& config) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsHeadless() const = 0;

    // Collects input since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // Seconds the next frame advances: fixed when headless, real (capped at 0.1) in a window.
    virtual float NextFrameDelta() = 0;
    // Draws one frame.
    virtual void Present(const DrawList& list) = 0;
    [[nodiscard]] virtual SizeI ScreenSize() const = 0;

    // Size in pixels of a text drawn at fontSize (single line unless maxWidth > 0 wraps it).
    [[nodiscard]] virtual Vec2 MeasureText(const std::string& text, int fontSize, float maxWidth = 0) = 0;
    // Pixel size of a picture (file or generated); zero when unknown.
    [[nodiscard]] virtual SizeI ImageSize(const std::string& image) = 0;

    // Music loops by name; sounds play once. Volumes are 0..1.
    virtual void PlayMusic(const std::string& name, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlaySound(const std::string& name, float volume) = 0;

    // Writes the last presented frame as a BMP/PNG file; false if not possible.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

// True when a window can be opened on this machine (a display is reachable).
bool DisplayAvailable();
std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform
