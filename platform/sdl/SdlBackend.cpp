/*
 * Runs the game's window on SDL: it opens and closes the libraries, turns SDL events into input
 * events, and paints draw lists. Open builds window, renderer, text, pictures and sound in that
 * order, and Close tears them down so that nothing outlives what it was made from. Each frame
 * Present keeps a copy of its list, paints it through Draw, shows it, and then lets SignalShots
 * call back into SaveScreenshot, which paints that copy again. Sizes, pointer positions and draw
 * lists share window pixels; UpdateScale maps them to the renderer's output and must run again
 * when the size changes.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/headless/Metrics.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SignalShots.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Ignores case, so "a.BMP" matches. Shorter paths leave first because size() - 4 is unsigned and
// would wrap round to a huge start for substr.
bool EndsWithBmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".bmp";
}

// Quits SDL entirely once no part of it is in use any more.
void QuitSdlIfUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

// Probes by starting the video subsystem and counting displays, then stops it again, so SDL is
// left as it was found. When video already runs the answer is true without a count.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to talk to, only a driver named on purpose can work.
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) return false;
#endif
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        QuitSdlIfUnused();
        return false;
    }
    const bool displays = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    QuitSdlIfUnused();
    return displays;
}

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

// Defined here and not in the header because the header only forward-declares TextRenderer and
// PictureCache, and unique_ptr needs the full types to delete them.
SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const BackendConfig& config) {
    Close();
    // Touches arrive as touches and mice as mice; neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        QuitSdlIfUnused();
        return false;
    }
    // From here on Close knows to give the subsystems back, so the failure paths below can simply
    // call it.
    _videoStarted = true;
    const int w = std::max(config.window.w, 1), h = std::max(config.window.h, 1);
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + ", renderer " + RendererName());

    const int formats = IMG_INIT_PNG | IMG_INIT_JPG;
    // A missing format is only a warning, since the other one may still load; hence _imageStarted
    // is set either way and Close calls IMG_Quit.
    if ((IMG_Init(formats) & formats) != formats) Log::Warning(std::string("SDL_image: ") + IMG_GetError());
    _imageStarted = true;
    _text = std::make_unique<TextRenderer>();
    _text->Open(_renderer);
    _pictures = std::make_unique<PictureCache>(_renderer, *_text);
    _sound.Open();

    UpdateScale();
    _last = DrawList{};
    _presented = false;
    _fingerDown = false;
    // The clock starts once everything is loaded, so the first NextFrameDelta does not count the
    // time spent opening.
    _lastTick = SDL_GetPerformanceCounter();
    return true;
}

// Also serves a half-finished Open and repeated calls: each step tests its own pointer or flag and
// clears it. Text textures and fonts go before the renderer, the renderer before its window, and
// the SDL subsystems last.
void SdlBackend::Close() {
    _sound.Close();
    _pictures.reset();  // textures go before their renderer
    if (_text) _text->Close();
    _text.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_imageStarted) IMG_Quit();
    _imageStarted = false;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _videoStarted = false;
    QuitSdlIfUnused();
    _presented = false;
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info;
    if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

bool SdlBackend::HasFont() const { return _text && _text->HasFont(); }

// Example: a 540 x 960 window with an output of 1080 x 1920 gets scale 2 x 2, so a rectangle at x
// 100 lands on output pixel 200. Zero sizes return early, which keeps the division defined and the
// old scale in force.
void SdlBackend::UpdateScale() {
    if (!_renderer || !_window) return;
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &w, &h);
    if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0 || w <= 0 || h <= 0) return;
    // Draw lists are in window pixels, like the pointer; a high-density screen scales them up.
    SDL_RenderSetScale(_renderer, float(ow) / float(w), float(oh) / float(h));
}

SizeI SdlBackend::ScreenSize() const {
    SizeI size;
    if (_window) SDL_GetWindowSize(_window, &size.w, &size.h);
    return size;
}

void SdlBackend::Poll(std::vector<InputEvent>& out) {
    if (!_videoStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent input;
        switch (e.type) {
            case SDL_QUIT:
                input.kind = InputEvent::Kind::Quit;
                out.push_back(input);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScale();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes up from touches are refused here as well as by the
                // hint, otherwise one tap would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                input.position = {float(e.button.x), float(e.button.y)};
                out.push_back(input);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.kind = InputEvent::Kind::PointerMove;
                input.position = {float(e.motion.x), float(e.motion.y)};
                out.push_back(input);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // One finger is the pointer; others are ignored until it lifts.
                if (e.type == SDL_FINGERDOWN) {
                    if (_fingerDown) break;
                    _fingerDown = true;
                    _finger = e.tfinger.fingerId;
                    input.kind = InputEvent::Kind::PointerDown;
                } else {
                    if (!_fingerDown || e.tfinger.fingerId != _finger) break;
                    input.kind = e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove;
                    // After the lift the next finger to go down becomes the pointer; fingers
                    // already resting on the screen stay ignored because only FINGERDOWN claims
                    // the role.
                    if (e.type == SDL_FINGERUP) _fingerDown = false;
                }
                const SizeI size = ScreenSize();
                // SDL gives touch positions as fractions of the window: x 0.5 in a 540 wide window
                // becomes 270, the same unit as the mouse.
                input.position = {e.tfinger.x * float(size.w), e.tfinger.y * float(size.h)};
                out.push_back(input);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                input.kind = InputEvent::Kind::Key;
                input.key = e.key.keysym.sym;
                out.push_back(input);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // A device reset loses the textures themselves, so the text ones go too; a targets
                // reset loses only the contents of render targets and enters at the next label.
                if (_text) _text->DropTextures();
                [[fallthrough]];
            case SDL_RENDER_TARGETS_RESET:
                // Pictures drawn by our code lived in render targets: draw them again.
                if (_pictures) _pictures->Clear();
                break;
            default:
                break;
        }
    }
}

// Time beyond MaxFrameDelta is lost, not carried over, because _lastTick moves to now regardless:
// a 0.35 s stall is reported as 0.1 and the next call measures from its end.
float SdlBackend::NextFrameDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = double(now - _lastTick) / double(SDL_GetPerformanceFrequency());
    _lastTick = now;
    return float(std::clamp(seconds, 0.0, double(MaxFrameDelta)));
}

void SdlBackend::DrawPicture(const DrawImage& image) {
    const float fill = std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    // Written as !(w > 0) so that a NaN size is refused too; w <= 0 would let it pass.
    if (image.tint.a == 0 || fill <= 0 || !(image.dst.w > 0) || !(image.dst.h > 0)) return;
    const PictureCache::Picture picture = _pictures->Get(image.image, image.gray);
    if (!picture.texture) return;
    // The modulation stays on the texture after the draw, so it is set every time, even for a
    // plain white tint.
    SDL_SetTextureColorMod(picture.texture, image.tint.r, image.tint.g, image.tint.b);
    SDL_SetTextureAlphaMod(picture.texture, image.tint.a);
    // Filling keeps the left part on screen, which is the right part of a flipped picture.
    const int srcW = std::max(1, int(std::lround(float(picture.size.w) * fill)));
    // Example: a 200 wide picture at fill 0.25 gives srcW 50; unflipped the source starts at 0,
    // flipped at 150, and the mirrored strip lands at the left edge of dst.
    const SDL_Rect src{image.flipX ? picture.size.w - srcW : 0, 0, srcW, picture.size.h};
    const SDL_FRect dst{image.dst.x, image.dst.y, image.dst.w * fill, image.dst.h};
    // With dst.w 100 and fill 0.25 only 25 pixels are drawn, but the centre stays at 50, so a
    // rotated bar does not shift as it fills.
    const SDL_FPoint centre{image.dst.w / 2, image.dst.h / 2};  // of the whole rectangle
    const double angle = std::isfinite(image.rotationDeg) ? image.rotationDeg : 0.0;
    SDL_RenderCopyExF(_renderer, picture.texture, &src, &dst, angle, &centre,
                      image.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlBackend::DrawBox(const DrawRect& rect) {
    if (rect.color.a == 0) return;
    SDL_SetRenderDrawColor(_renderer, rect.color.r, rect.color.g, rect.color.b, rect.color.a);
    const SDL_FRect r{rect.rect.x, rect.rect.y, rect.rect.w, rect.rect.h};
    if (rect.filled)
        SDL_RenderFillRectF(_renderer, &r);
    else
        SDL_RenderDrawRectF(_renderer, &r);
}

void SdlBackend::Draw(const DrawList& list) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, list.clear.r, list.clear.g, list.clear.b, 255);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& command : list.commands) {
        if (const auto* image = std::get_if<DrawImage>(&command))
            DrawPicture(*image);
        else if (const auto* text = std::get_if<DrawText>(&command))
            _text->Draw(*text);
        else if (const auto* rect = std::get_if<DrawRect>(&command))
            DrawBox(*rect);
    }
}

void SdlBackend::Present(const DrawList& list) {
    if (!_renderer) return;
    // The copy is what SaveScreenshot repaints after the caller's list has changed or gone. It and
    // _presented must be set before AfterPresent, which may call SaveScreenshot at once.
    _last = list;
    Draw(list);
    SDL_RenderPresent(_renderer);
    _presented = true;
    // Pictures and descriptions asked for from outside (SIGUSR1, SIGUSR2) are of this frame.
    SignalShots::AfterPresent(*this);
}

// Needs an earlier Present, since there is no list to repaint before that. The repaint is not
// presented, so the window keeps showing the last frame.
bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!_renderer || !_presented || path.empty()) return false;
    // What was presented is gone from the back buffer: paint the same list again and read that.
    Draw(_last);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        Log::Warning(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // Any ending other than .bmp, or none at all, is written as PNG.
    const int result = EndsWithBmp(path) ? SDL_SaveBMP(shot.get(), path.c_str()) : IMG_SavePNG(shot.get(), path.c_str());
    if (result != 0) Log::Warning("cannot write " + path + ": " + SDL_GetError());
    return result == 0;
}

Vec2 SdlBackend::MeasureText(const std::string& text, int fontSize, float maxWidth) {
    return _text ? _text->Measure(text, fontSize, maxWidth) : Metrics::EstimateText(text, fontSize, maxWidth);
}

SizeI SdlBackend::ImageSize(const std::string& image) {
    if (image.empty()) return {};
    if (!_pictures) return Metrics::PictureSize(image);
    return _pictures->Get(image, false).size;
}

void SdlBackend::PlayMusic(const std::string& name, bool loop, float volume) { _sound.PlayMusic(name, loop, volume); }
void SdlBackend::StopMusic() { _sound.StopMusic(); }
void SdlBackend::SetMusicVolume(float volume) { _sound.SetMusicVolume(volume); }
void SdlBackend::PlaySound(const std::string& name, float volume) { _sound.PlaySound(name, volume); }

}  // namespace platform
