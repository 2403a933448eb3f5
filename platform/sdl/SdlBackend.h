#pragma once
// The backend with a real window: SDL2 drawing, SDL_ttf texts, SDL_mixer sound.
//
// Draw lists are painted in order into a resizable window (540 × 960 unless
// configured), in window pixels; pointer input comes in the same pixels. The
// renderer is accelerated with vsync where the machine has one and software
// otherwise. Only one window backend may be open at a time (SDL is global).
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoundPlayer.h"

namespace platform {

class PictureCache;
class TextRenderer;

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const BackendConfig& config) override;
    void Close() override;
    [[nodiscard]] bool IsHeadless() const override { return false; }

    void Poll(std::vector<InputEvent>& out) override;
    float NextFrameDelta() override;
    void Present(const DrawList& list) override;
    [[nodiscard]] SizeI ScreenSize() const override;

    [[nodiscard]] Vec2 MeasureText(const std::string& text, int fontSize, float maxWidth = 0) override;
    [[nodiscard]] SizeI ImageSize(const std::string& image) override;

    void PlayMusic(const std::string& name, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlaySound(const std::string& name, float volume) override;

    bool SaveScreenshot(const std::string& path) override;

    // The SDL renderer in use ("software", "opengl", ...), "" when closed.
    [[nodiscard]] std::string RendererName() const;
    // Whether a CJK font was found (without one texts are drawn as boxes).
    [[nodiscard]] bool HasFont() const;
    // Whether sound plays (false: no audio device, silent).
    [[nodiscard]] bool HasAudio() const { return _sound.IsOpen(); }
    // The music playing now, "" when none.
    [[nodiscard]] std::string CurrentMusic() const { return _sound.CurrentMusic(); }

    // Longest frame NextFrameDelta reports, in seconds.
    static constexpr float MaxFrameDelta = 0.1f;

private:
    void Draw(const DrawList& list);
    void DrawPicture(const DrawImage& image);
    void DrawBox(const DrawRect& rect);
    void UpdateScale();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    bool _imageStarted = false;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<PictureCache> _pictures;
    SoundPlayer _sound;
    DrawList _last;
    bool _presented = false;
    Uint64 _lastTick = 0;
    bool _fingerDown = false;
    SDL_FingerID _finger = 0;
};

}  // namespace platform
