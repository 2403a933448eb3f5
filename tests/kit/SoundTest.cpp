// Music and sounds at the set volumes, the game's own sounds, the settings panel and the screen fit.
#include <gtest/gtest.h>

#include "data/profile/SaveData.h"
#include "platform/Synth.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "kit/framework/TipView.h"
#include "kit/sound/SettingsView.h"
#include "kit/sound/SoundRecipes.h"
#include "UiFixture.h"

using game::MusicMgr;
using platform::GameObject;

namespace {
// Adds nothing to UiTest but a suite name. Each test therefore starts with default settings, fresh
// singletons and an empty data folder.
class SoundTest : public wktest::UiTest {};
}  // namespace

TEST_F(SoundTest, EveryNamedMusicAndSoundIsMadeByOurCodeWhenNoFileExists) {
    for (const char* name : {"Bgm", "BattleBgm", "Win", "Lose", "Coin", "Hit", "HitRock"}) {
        // The recipe is an optional and is dereferenced below, hence the ASSERT: a missing name
        // ends the test instead of reading an empty value.
        auto recipe = platform::Assets::MakeSound(std::string("Music/") + name);
        ASSERT_TRUE(recipe.has_value()) << name;
        // Rendering goes a step further than finding a recipe: one that produces no samples would
        // pass the lookup and fail the length check.
        const platform::Pcm pcm = platform::Synth::Render(*recipe, 22050);
        EXPECT_GT(pcm.Seconds(), 0.05) << name;
    }
    EXPECT_GT(game::SoundRecipes::Length(*game::SoundRecipes::Make("Music/Bgm")), 5.0f);  // a melody loop
    EXPECT_LT(game::SoundRecipes::Length(*game::SoundRecipes::Make("Music/Coin")), 0.5f);  // a chime
    // An unknown name under the right folder and a known name under a wrong folder both give
    // nothing, so folder and name must both match.
    EXPECT_FALSE(game::SoundRecipes::Make("Music/Nothing").has_value());
    EXPECT_FALSE(game::SoundRecipes::Make("Images/Bgm").has_value());
}

TEST_F(SoundTest, ManagerKnowsEveryClipAndKeepsTheSoundPlayerOnAChild) {
    MusicMgr* music = MusicMgr::GetMe();
    ASSERT_NE(music, nullptr);
    for (const char* name : {"Bgm", "BattleBgm", "Win", "Lose", "Coin", "Hit", "HitRock"})
        EXPECT_NE(music->Clip(name), nullptr) << name;
    // Two players are needed because the music loops and the sounds do not. With the sounds on a
    // child object, each keeps its own loop flag and volume.
    EXPECT_TRUE(music->audioSource->loop);
    EXPECT_FALSE(music->soundSource->loop);
    EXPECT_EQ(music->soundSource->gameObject().parentObject(), &music->gameObject());
}

TEST_F(SoundTest, MusicPlaysAtTheMusicVolumeAndTheSamePieceIsNotRestarted) {
    // The setting is written before PlayMusic because the volume is taken from it when a piece
    // starts.
    mgr->settings->music = 0.3f;
    MusicMgr* music = MusicMgr::GetMe();
    music->PlayMusic("Bgm");
    EXPECT_EQ(backend().Music(), "Bgm");
    EXPECT_TRUE(backend().MusicLoops());
    EXPECT_FLOAT_EQ(backend().MusicVolume(), 0.3f);
    EXPECT_EQ(backend().MusicStarts(), 1u);
    // Writing the setting alone does not reach the backend. Asking for the piece already playing
    // changes nothing either, so the volume stays 0.3 until "Win" starts and picks up 0.9.
    mgr->settings->music = 0.9f;
    music->PlayMusic("Bgm");
    EXPECT_EQ(backend().MusicStarts(), 1u);
    EXPECT_FLOAT_EQ(backend().MusicVolume(), 0.3f);  // nothing happened
    music->PlayMusic("Win");
    EXPECT_EQ(backend().Music(), "Win");
    EXPECT_FLOAT_EQ(backend().MusicVolume(), 0.9f);
    // A name without a clip leaves the current piece playing instead of stopping the music.
    music->PlayMusic("NoSuchPiece");
    EXPECT_EQ(backend().Music(), "Win");
}

TEST_F(SoundTest, SoundsPlayOnceAtTheSoundVolumeAndButtonClipsAtTheSoundPlayersVolume) {
    mgr->settings->sound = 0.25f;
    MusicMgr* music = MusicMgr::GetMe();
    music->PlaySound("Coin");
    music->PlaySound("Hit");
    // An empty clip reference and an unknown name are both ignored, so four calls leave two
    // recorded sounds.
    music->PlaySound(game::AudioClipRef{});
    music->PlaySound("NoSuchSound");
    ASSERT_EQ(backend().Sounds().size(), 2u);
    EXPECT_EQ(backend().Sounds()[0].name, "Coin");
    EXPECT_FLOAT_EQ(backend().Sounds()[0].volume, 0.25f);
    // This overload takes the clip itself instead of a name, and is expected at the same 0.25 as
    // the sounds played by name.
    music->PlaySound(music->Clip("Click"));
    EXPECT_FLOAT_EQ(backend().Sounds().back().volume, 0.25f);
}

TEST_F(SoundTest, SettingsPanelStoresItsValuesAppliesVolumesAndSavesWhenItCloses) {
    MusicMgr* music = MusicMgr::GetMe();
    music->PlayMusic("Bgm");
    // Set before the view is created, since the slider is filled from the settings and not from
    // the volume of the piece already playing.
    mgr->settings->music = 0.5f;
    game::SettingsView* view = game::TipView::CreateSettingView();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->music->value(), 0.5f);
    EXPECT_FALSE(view->moveMode->isOn());
    // SetValue runs the same change handling as a dragged slider: the setting and the playing
    // music both follow at once, with no restart of the piece.
    view->music->SetValue(0.2f);
    EXPECT_FLOAT_EQ(mgr->settings->music, 0.2f);
    EXPECT_FLOAT_EQ(backend().MusicVolume(), 0.2f);
    view->sound->SetValue(0.7f);
    EXPECT_FLOAT_EQ(mgr->settings->sound, 0.7f);
    EXPECT_FLOAT_EQ(music->soundSource->volume(), 0.7f);
    view->moveMode->SetIsOn(true);
    view->idleMode->SetIsOn(true);
    EXPECT_TRUE(mgr->settings->moveMode);
    EXPECT_TRUE(mgr->settings->idleMode);
    // The values are live in memory by now but not on disk. The file may appear only when the
    // panel closes.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Settings.save"));

    view->Close();  // what its "Close" button does
    Frames(1);
    // Read back from the file and compared by value: the loaded object is a different one from the
    // manager's settings.
    auto saved = game::data::SaveData::Load<game::data::SettingData>("Settings");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, *mgr->settings);
}

TEST_F(SoundTest, ScreenFitTakesTheHeightBranchOnlyAboveNineBySixteen) {
    struct Case {
        int w, h;
        float size;
    };
    // The expected sizes agree with 12 scaled by how far the screen is from 9:16, then rounded.
    // 1280x1280 gives 12 * 0.5625 = 6.75, so 7; 720x1600 has the ratio 0.45 and gives 12 * 0.45 /
    // 0.5625 = 9.6, so 10. At exactly 9:16 both branches meet at 12.
    for (const Case& c : {Case{720, 1280, 12}, Case{1080, 1920, 12}, Case{1200, 1600, 9}, Case{720, 1600, 10},
                          Case{800, 1600, 11}, Case{1280, 1280, 7}})
        EXPECT_FLOAT_EQ(game::SettingsView::AdapterSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(SoundTest, ScreenFitOnTheDesignScreenLeavesTheCameraInPlace) {
    GameObject* cam = GameObject::Create("Main Camera");
    // Adapter takes no camera as argument and has to find this one itself, so the tag must be set
    // before the call.
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    cam->transform().localPosition = {0, 0, -10};
    const auto screen = platform::Screen::size();
    const float size = game::SettingsView::Adapter();
    EXPECT_FLOAT_EQ(size, game::SettingsView::AdapterSize(screen.w, screen.h));
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    // The camera goes down by what the size lacks to 12: a size of 12 leaves y at 0, a size of 9
    // would give -3.
    EXPECT_FLOAT_EQ(cam->transform().localPosition.y, -(12 - size));
}
