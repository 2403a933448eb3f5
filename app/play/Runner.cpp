#include "app/play/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "app/GameApp.h"
#include "app/play/Bot.h"
#include "app/play/PausePlay.h"
#include "ui/battle/speed/SpeedBar.h"
#include "battle/Scene.h"
#include "battle/round/AttackRoles.h"
#include "state/GameStateController.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/profile/SettingData.h"
#include "frame/EventLog.h"
#include "frame/GameMgr.h"
#include "frame/Utils.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Pointer.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/states/Death.h"
#include "roles/Wall.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/artifact/ArtifactItem.h"
#include "ui/battle/artifact/ArtifactView.h"
#include "ui/battle/levelup/Upgrade1View.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/RewardView.h"
#include "ui/battle/result/WinView.h"
#include "ui/menu/adventure/AdventureView.h"
#include "ui/menu/arena/BattleView.h"
#include "ui/menu/main/MainView.h"
#include "kit/advert/AdvertView.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/OpenPanels.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "kit/sound/MusicMgr.h"
#include "skills/framework/SkillController.h"

namespace game::play {

namespace {

using platform::GameObject;

// Frames between two taps on a dialogue or a tutorial page (a player reads a little).
constexpr int TapEvery = 6;
// Frames to wait after the result panel opened before pressing its continue (it blocks from its second).
constexpr int ResultDelay = 3;

// Card copies the profile holds, counting the first copy of a card, which unlocks it.
int CardCopies(const data::GameData& profile) {
    int copies = 0;
    if (profile.cards)
        for (const auto& [id, card] : *profile.cards) copies += card.count + card.level;
    return copies;
}

// Whether `stage` comes after `from` in the adventure's chain.
bool StageFollows(const std::string& from, const std::string& stage) {
    std::set<std::string> seen;
    for (auto level = data::DataMgr::GetSceneLevelData(from); level && seen.insert(level->id).second;
         level = data::DataMgr::GetSceneLevelData(level->string_next))
        if (level->string_next == stage) return true;
    return false;
}

// Makes `deck` the profile's current deck and unlocks every card of it that the profile does not own yet, as
// the starter groups are owned: at level 1.
void GiveDeck(data::GameData& profile, const std::vector<std::string>& deck) {
    if (!profile.groups) profile.groups.emplace();
    if (profile.curGroupId < 0 || profile.curGroupId >= static_cast<int>(profile.groups->size())) {
        profile.curGroupId = static_cast<int>(profile.groups->size());
        profile.groups->emplace_back();
    }
    (*profile.groups)[static_cast<size_t>(profile.curGroupId)] = deck;
    for (const std::string& groupId : deck) {
        const auto group = data::DataMgr::GetCardGroupData(groupId);
        if (!group || !group->map_role) continue;
        for (const auto& [slot, roleId] : *group->map_role) {
            const data::CardData* card = profile.cards ? profile.cards->Get(roleId) : nullptr;
            if (card && card->level == 0 && card->count == 0) profile.AddCard(roleId, 1);
        }
    }
}

std::string GameStateName() {
    const GameStateController* machine = AttackRoles::GameMachine();
    const BaseState* state = machine ? machine->curState.Get() : nullptr;
    return state ? state->StateName() : "";
}

int LiveCount(const HeroList& list) {
    int n = 0;
    for (const auto& ref : list)
        if (const Hero* hero = ref.Get(); hero && !hero->isDead) ++n;
    return n;
}

// What holds a battle up: the roles that do not stand idle and the roles whose skills are still busy.
std::string Holdups() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return "no role manager";
    std::string out;
    auto note = [&](const Hero* hero, const char* what) {
        if (out.size() > 400) return;
        out += (out.empty() ? "" : ", ") + std::string(hero->data ? hero->data->id : "?") + " " + what;
    };
    auto check = [&](const Hero* hero) {
        if (!hero || hero->IsDestroying()) return;
        const RoleStateController* machine = hero->controller.Get();
        const BaseState* state = machine ? machine->curState.Get() : nullptr;
        if (state && state->StateName() != "Idle") {
            std::string what = std::string(hero->isDead ? "dead, " : "") + "in " + state->StateName();
            if (const auto* death = dynamic_cast<const Death*>(state))
                what += " (" + std::string(death->IsDead() ? "done" : death->IsInvoking(Death::DeadCall) ? "timing" : "not timing") +
                        ", " + std::to_string(death->bullets.size()) + " own bullets)";
            note(hero, what.c_str());
        }
        if (const skill::SkillController* skills = hero->skill.Get(); skills && !skills->IsDeal())
            note(hero, "with busy skills");
    };
    check(mgr->wall.Get());
    check(mgr->boss.Get());
    for (const auto& ref : mgr->roles) check(ref.Get());
    return out.empty() ? "every role idle" : out;
}

// The game's process-wide state that belongs to one engine: cleared before and after a run, so runs in
// one process (the balance report, the tests) start alike.
void ResetProcessState() {
    GameMgr::ResetForNewEngine();
    AndroidCall::ResetForNewEngine();
    MusicMgr::ResetForNewEngine();
    LoadingView::ResetForNewEngine();
    AndroidCall::isOpen = false;
    AndroidCall::ClearReceivers();
    BottomView::isNotClick = false;
    Guide1View::isGuide = false;
    GameMgr::loadOnCreate = true;  // a run plays the real game: its manager loads the profile and the tables
}

std::filesystem::path FreshDataDir(int seed) {
    static int counter = 0;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("wallkeeper-play-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
                                 std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

const char* OutcomeName(StageResult::Outcome outcome) {
    switch (outcome) {
        case StageResult::Outcome::Win: return "win";
        case StageResult::Outcome::Loss: return "loss";
        case StageResult::Outcome::Error: return "error";
        case StageResult::Outcome::Stopped: return "stopped";
    }
    return "error";
}

// One run: the engine, the bot and what the runner has seen so far.
class Runner {
public:
    explicit Runner(const PlayConfig& config) : _config(config) {}
    PlayResult Run();

private:
    enum class Phase { Boot, Menu, Battle, Result, Done };

    // The steps of a run, in order.
    bool AcceptConfig();
    bool OpenLog();
    void EnterProfileFolder();
    void LogProfileGrowth();
    void PlayInEngine();
    bool StartGame();
    void PlayFrames();
    void StopLoggingProfileGrowth();
    void LeaveProfileFolder();
    [[nodiscard]] int ExitCode() const;

    void Observe();
    void OnMenu();
    void ChooseStage(data::GameData& profile);
    void ChooseArena(data::GameData& profile);
    void BeginBattle(const std::string& stage, int waves, bool arena);
    void NoteEarnings(const data::GameData& profile);
    void OnBattle();
    bool AnswerPopups();
    void AtPause();
    void NoteStateChange(const std::string& from, const std::string& to);
    void CaptureWave();
    void PrintWave();
    void FinishStage(StageResult::Outcome outcome);
    void Fail(const std::string& message);
    [[nodiscard]] double Now() const { return _engine ? _engine->time() : 0; }

    const PlayConfig& _config;
    std::unique_ptr<platform::Engine> _engine;
    std::unique_ptr<Bot> _bot;
    std::ofstream _log;
    std::string _oldRoot;  // the data folder before the run
    std::filesystem::path _dataDir;
    bool _ownDataDir = false;  // a fresh folder, removed after the run
    platform::Connection _cardListener;
    platform::Connection _artifactListener;
    PlayResult _result;
    Phase _phase = Phase::Boot;
    size_t _stageIndex = 0;
    int _arenaPlayed = 0;
    int _starsBefore = 0;  // rank stars when the current arena battle started
    // The profile's gold, card copies and rank stars when the menu was first seen (-1: not yet).
    int _goldAtStart = -1, _cardsAtStart = 0, _starsAtStart = 0;
    bool _startPressed = false;
    std::string _state;
    int _wave = 0;
    int _maxWaves = 0;
    StageResult _current;
    double _stageStart = 0;
    std::chrono::steady_clock::time_point _stageWallStart;
    long _stageFrameStart = 0;
    double _phaseStart = 0;  // start of the current wave or pause (watchdog)
    PausePlay _pause;
    int _tapCooldown = 0;
    int _resultFrames = 0;
    int _lastCoin = -1;
    int _enemiesLeft = 0;
    int _printedWave = 0;
};

// A run: check the request, open the log, give the game its profile folder, play, then leave the process
// as it was found.
PlayResult Runner::Run() {
    _result.bot = _config.bot;
    _result.seed = _config.seed;
    if (!AcceptConfig() || !OpenLog()) return _result;
    EnterProfileFolder();
    ResetProcessState();
    LogProfileGrowth();

    const auto wallStart = std::chrono::steady_clock::now();
    PlayInEngine();
    _result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    StopLoggingProfileGrowth();
    ResetProcessState();
    EventLog::SetSink({});
    EventLog::SetReportWritten(false);
    _log.close();
    LeaveProfileFolder();
    _result.exitCode = ExitCode();
    return _result;
}

// A bot of the name asked for and a stage to play; false with the error otherwise.
bool Runner::AcceptConfig() {
    _bot = MakeBot(_config.bot, static_cast<uint64_t>(_config.seed));
    if (!_bot) {
        _result.error = "no bot named " + _config.bot;
        return false;
    }
    if (_config.stages.empty()) {
        _result.error = "no stage to play";
        return false;
    }
    return true;
}

bool Runner::OpenLog() {
    if (_config.logFile.empty()) return true;
    _log.open(_config.logFile, std::ios::binary | std::ios::trunc);
    if (!_log) {
        _result.error = "cannot write the log " + _config.logFile;
        return false;
    }
    EventLog::SetSink([this](const std::string& line) { _log << line << '\n'; });
    EventLog::SetReportWritten(_config.logReport);
    return true;
}

void Runner::EnterProfileFolder() {
    _oldRoot = Utils::RootPath();
    _dataDir = _config.dataDir;
    _ownDataDir = _dataDir.empty();
    if (_ownDataDir) _dataDir = FreshDataDir(_config.seed);
    std::filesystem::create_directories(_dataDir);
    Utils::SetRootPath(_dataDir.string());
}

void Runner::LeaveProfileFolder() {
    Utils::SetRootPath(_oldRoot);
    if (_ownDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }
}

// Cards and artifacts the profile gains go into the event log.
void Runner::LogProfileGrowth() {
    _cardListener = data::DataMgr::addCardCallback.Connect([](const data::RoleRecord& record) {
        const BottomView* bar = BottomView::GetMe();
        if (EventLog::Enabled())
            EventLog::Emit("card", {{"id", record ? record->id : ""}, {"coins", bar ? bar->coin() : 0}});
    });
    _artifactListener = data::DataMgr::addTreasureCallback.Connect([](const data::SkillRecord& record) {
        if (EventLog::Enabled()) EventLog::Emit("artifact", {{"id", record ? record->id : ""}});
    });
}

void Runner::StopLoggingProfileGrowth() {
    _cardListener.Disconnect();
    _artifactListener.Disconnect();
}

void Runner::PlayInEngine() {
    platform::BackendConfig backendConfig;
    backendConfig.window = {_config.windowWidth, _config.windowHeight};
    const bool window = !_config.headless && platform::DisplayAvailable();
    // Without a display the engine is built on the headless backend but not opened: the error says why.
    _engine = std::make_unique<platform::Engine>(window ? platform::MakeSdlBackend() : platform::MakeHeadlessBackend(),
                                                 backendConfig);
    if (StartGame()) PlayFrames();
    _result.frames = _engine->frameCount();
    _result.simSeconds = _engine->time();
    _engine.reset();
}

bool Runner::StartGame() {
    if (!_config.headless && !platform::DisplayAvailable()) {
        _result.error = "no display found; run with --headless to play without a window";
        return false;
    }
    if (!_engine->Open()) {
        _result.error = "the window could not be opened; try --headless";
        return false;
    }
    // The host's speed multiplies the game's own (the battle's speed setting); either only decides how many
    // of the same fixed steps a drawn frame runs.
    _engine->hostScale = std::max(0.1f, _config.speed);
    app::RegisterContent();
    app::BootOptions().seed = _config.seed;
    app::BootOptions().firstScene = "Main";
    EventLog::Emit("run", {{"bot", _config.bot}, {"seed", _config.seed}});
    _engine->scenes().LoadScene("Boot");
    return true;
}

// Logic step after logic step, each followed by a look at the screen, until the run is over. Headless or in
// the window, at any speed, the steps are the same fixed 1/60 s: only how many of them a drawn frame holds
// differs, so the same seed plays the same run everywhere.
void Runner::PlayFrames() {
    while (_phase != Phase::Done) {
        const int steps = _engine->BeginFrame();
        for (int i = 0; i < steps && _phase != Phase::Done; ++i) {
            _engine->StepLogic();
            if (_engine->QuitRequested()) Fail("the window was closed");
            if (_phase != Phase::Done) Observe();
        }
        _engine->EndFrame();
        ++_result.drawnFrames;
        if (_engine->QuitRequested()) Fail("the window was closed");
    }
}

// 0 when every stage was won (or stopped as asked), 3 when one was lost, 1 for an error.
int Runner::ExitCode() const {
    if (!_result.error.empty()) return 1;
    const bool lost = std::any_of(_result.stages.begin(), _result.stages.end(), [](const StageResult& s) {
        return (s.outcome == StageResult::Outcome::Loss && !s.arena) || s.outcome == StageResult::Outcome::Error;
    });
    return lost ? 3 : 0;
}

void Runner::Fail(const std::string& message) {
    if (_phase == Phase::Done) return;
    _result.error = message;
    if (_phase == Phase::Battle || _phase == Phase::Result) {
        CaptureWave();
        _current.outcome = StageResult::Outcome::Error;
        _current.simSeconds = Now() - _stageStart;
        _current.frames = _engine->frameCount() - _stageFrameStart;
        _current.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _stageWallStart).count();
        _result.stages.push_back(_current);
    }
    EventLog::Emit("error", {{"message", message}});
    _phase = Phase::Done;
}

void Runner::Observe() {
    if (_config.autoMode)
        if (GameMgr* game = GameMgr::Existing(); game && game->settings) game->settings->idleMode = true;
    const std::string scene = _engine->scenes().active().name();
    if (const BottomView* bar = BottomView::GetMe(); bar && bar->coin() != _lastCoin) {
        _lastCoin = bar->coin();
        EventLog::Emit("coins", {{"coins", bar->coin()}});
    }
    if (scene == "Main") {
        if (_phase == Phase::Boot || _phase == Phase::Result) {
            _phase = Phase::Menu;
            _phaseStart = Now();
        }
        OnMenu();
    } else if (scene == "Fight") {
        if (_phase == Phase::Menu && _startPressed) {
            _phase = Phase::Battle;
            _startPressed = false;
            _state.clear();
            _wave = 0;
            _printedWave = 0;
            _phaseStart = Now();
        }
        if (_phase == Phase::Battle || _phase == Phase::Result) OnBattle();
    }
    // The boot and the menu have their own bound: a stage that never starts is an error too.
    if ((_phase == Phase::Boot || _phase == Phase::Menu) && Now() - _phaseStart > _config.waveSeconds)
        Fail("the stage did not start within " + Utils::Fixed(_config.waveSeconds, 0) + " simulated seconds");
}

void Runner::OnMenu() {
    if (_startPressed) return;
    const LoadingView* curtain = LoadingView::GetMe();
    if (curtain && curtain->IsBusy()) return;
    GameMgr* mgr = GameMgr::GetMe();
    data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    if (!profile) return;
    if (_goldAtStart < 0) {
        if (!_config.deck.empty()) GiveDeck(*profile, _config.deck);
        _goldAtStart = profile->gold;
        _cardsAtStart = CardCopies(*profile);
        _starsAtStart = profile->rankStar;
    }
    if (_stageIndex < _config.stages.size())
        ChooseStage(*profile);
    else if (_arenaPlayed < _config.arenaBattles)
        ChooseArena(*profile);
    else
        _phase = Phase::Done;
}

// The next stage on the adventure tab: chosen there with its arrows (or set into the profile, which opens any
// stage), then started with its button.
void Runner::ChooseStage(data::GameData& profile) {
    const std::string& stage = _config.stages[_stageIndex];
    const auto level = data::DataMgr::GetSceneLevelData(stage);
    if (!level) {
        Fail("no stage " + stage);
        return;
    }
    AdventureView* view = OpenPanels::Find<AdventureView>();
    if (!view) {
        const MainView* menu = MainView::Current();
        if (menu && !Press(menu->toggles[MainView::Adventure])) Fail("the main menu has no adventure tab");
        return;
    }
    if (_config.throughMenu) {
        const std::string shown = AdventureView::ShownStage(profile);
        if (shown != stage) {
            const bool forward = StageFollows(shown, stage);
            if (!Press(forward ? view->nextButton : view->preButton))
                Fail("the adventure tab cannot reach the stage " + stage + " from " + shown +
                     (forward ? " (it is locked)" : ""));
            return;
        }
    } else {
        profile.curSceneLevel = stage;
        if (profile.scenes)
            if (auto* item = profile.scenes->Get(stage)) item->isLock = false;
    }
    BeginBattle(stage, level->int_max, false);
    _startPressed = Press(view->button);
}

// An arena battle from the arena tab.
void Runner::ChooseArena(data::GameData& profile) {
    if (!profile.isLockPvp) {
        Fail("the arena is locked: it opens when the stage 构筑防线 is won");
        return;
    }
    BattleView* view = OpenPanels::Find<BattleView>();
    if (!view) {
        const MainView* menu = MainView::Current();
        if (menu && !Press(menu->toggles[MainView::Arena])) Fail("the main menu has no arena tab");
        return;
    }
    _starsBefore = profile.rankStar;
    const auto level = data::DataMgr::GetSceneLevelData(AdventureView::kArenaStage);
    BeginBattle(AdventureView::kArenaStage, level ? level->int_max : 0, true);
    _startPressed = Press(view->button);
}

void Runner::BeginBattle(const std::string& stage, int waves, bool arena) {
    _current = StageResult{};
    _current.stage = stage;
    _current.arena = arena;
    _current.maxWaves = waves;
    _maxWaves = waves;
    _stageStart = Now();
    _stageWallStart = std::chrono::steady_clock::now();
    _stageFrameStart = _engine->frameCount();
    _phaseStart = Now();
    _lastCoin = -1;
    if (arena)
        EventLog::Emit("stage", {{"id", stage}, {"arena", _arenaPlayed + 1}});
    else
        EventLog::Emit("stage", {{"id", stage}});
}

void Runner::NoteEarnings(const data::GameData& profile) {
    if (_goldAtStart < 0) return;
    _result.goldEarned = profile.gold - _goldAtStart;
    _result.cardsEarned = CardCopies(profile) - _cardsAtStart;
    _result.starsEarned = profile.rankStar - _starsAtStart;
}

void Runner::CaptureWave() {
    const BottomView* bar = BottomView::GetMe();
    const Scene* scene = Scene::GetMe();
    const RoleMgr* mgr = RoleMgr::GetMe();
    _current.wave = _wave;
    if (bar) {
        _current.coins = bar->coin();
        _current.level = bar->GetMapLevel(Camp::Blue);
    }
    if (scene) _current.cards = static_cast<int>(scene->roles.size());
    if (const Wall* wall = mgr ? mgr->wall.Get() : nullptr; wall && wall->data)
        _current.wallLife = wall->data->GetAttack();
}

void Runner::PrintWave() {
    _printedWave = _current.wave;
    const int enemies = _enemiesLeft;
    if (_config.lines)
        *_config.lines << "wave " << _current.wave << "/" << _current.maxWaves << " coins " << _current.coins
                       << " level " << _current.level << " cards " << _current.cards << " wall " << _current.wallLife
                       << " enemies " << enemies << std::endl;
    EventLog::Emit("wave", {{"wave", _current.wave},
                            {"coins", _current.coins},
                            {"level", _current.level},
                            {"cards", _current.cards},
                            {"wall", _current.wallLife},
                            {"enemies", enemies}});
}

void Runner::FinishStage(StageResult::Outcome outcome) {
    CaptureWave();
    _current.outcome = outcome;
    _current.simSeconds = Now() - _stageStart;
    _current.frames = _engine->frameCount() - _stageFrameStart;
    _current.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _stageWallStart).count();
    // The last wave's line: a lost wave never reaches its end, a won stage ends before the pause.
    if (outcome != StageResult::Outcome::Error && _printedWave < _wave) PrintWave();
    EventLog::Emit("result", {{"stage", _current.stage}, {"outcome", OutcomeName(outcome)}, {"wave", _current.wave}});
    if (const GameMgr* mgr = GameMgr::GetMe(); mgr && mgr->GameData) {
        if (_current.arena) _current.stars = mgr->GameData->rankStar - _starsBefore;
        NoteEarnings(*mgr->GameData);
    }
    _result.stages.push_back(_current);
    if (_current.arena)
        ++_arenaPlayed;
    else
        ++_stageIndex;
    // Another battle follows after a win. After a loss the adventure goes no further, but the arena battles
    // still come when the arena is open (a lost arena battle is part of the ladder).
    const bool lost = outcome == StageResult::Outcome::Loss;
    if (lost && !_current.arena) _stageIndex = _config.stages.size();
    const GameMgr* game = GameMgr::GetMe();
    const bool arenaOpen = game && game->GameData && game->GameData->isLockPvp;
    const bool more = _stageIndex < _config.stages.size() || (_arenaPlayed < _config.arenaBattles && arenaOpen);
    const bool goOn = outcome == StageResult::Outcome::Win || (lost && (_current.arena || arenaOpen));
    if (!more || !goOn) {
        _phase = Phase::Done;
        return;
    }
    _phase = Phase::Result;
    _resultFrames = 0;
    _phaseStart = Now();
}

void Runner::OnBattle() {
    Scene* scene = Scene::GetMe();
    if (!scene) return;

    // The result panel: the stage is over.
    if (_phase == Phase::Battle && scene->resultShown >= 0) {
        FinishStage(scene->resultShown == 1 ? StageResult::Outcome::Win : StageResult::Outcome::Loss);
        return;
    }
    if (_phase == Phase::Result) {
        // Back to the main screen through the panel's continue, for the next stage (a victory dialogue and
        // its reward panel first).
        if (++_resultFrames < ResultDelay) return;
        if (Now() - _phaseStart > _config.waveSeconds) {
            Fail("the result panel did not lead back to the main screen within " + Utils::Fixed(_config.waveSeconds, 0) +
                 " simulated seconds");
            return;
        }
        if (AnswerPopups()) return;
        if (WinView* win = WinView::instance.Get(); win && !win->IsDestroying()) Press(win->button);
        return;
    }

    const std::string state = GameStateName();
    if (state != _state) {
        NoteStateChange(_state, state);
        _state = state;
        if (_phase != Phase::Battle) return;
    }
    if (state != "None" && Now() - _phaseStart > _config.waveSeconds) {
        Fail("wave " + std::to_string(_wave) + " did not end within " + Utils::Fixed(_config.waveSeconds, 0) +
             " simulated seconds (state " + state + "; " + Holdups() + ")");
        return;
    }
    if (state == "None" && Now() - _phaseStart > _config.waveSeconds) {
        const GameMgr* game = GameMgr::GetMe();
        const LoadingView* curtain = LoadingView::GetMe();
        const BottomView* bar = BottomView::GetMe();
        const platform::Button* next = bar ? bar->nextButton.Get() : nullptr;
        std::string why = std::string(game && game->isPause ? "the game is paused" : "not paused") +
                          (curtain && curtain->IsBusy() ? ", the curtain is busy" : "") +
                          (next && !next->interactable ? ", next is not usable" : "") +
                          (_pause.nextPressed ? ", next was pressed" : "") + "; " + Holdups();
        Fail("the pause before wave " + std::to_string(_wave + 1) + " did not end within " +
             Utils::Fixed(_config.waveSeconds, 0) + " simulated seconds (" + why + ")");
        return;
    }
    // The numbers of the battle's last moments before the enemies walk off.
    if (state == "RoundEnd" || state == "BattleEnd" || state == "CommonAtt" || state == "RoundStart") {
        if (const RoleMgr* mgr = RoleMgr::GetMe()) _enemiesLeft = LiveCount(mgr->reds);
    }

    if (AnswerPopups()) return;
    if (state == "None") AtPause();
}

void Runner::NoteStateChange(const std::string& from, const std::string& to) {
    if (to == "Move" && from == "None") {
        // A new wave begins.
        const Scene* scene = Scene::GetMe();
        _wave = scene && scene->curScene ? scene->curScene->help_num2 : _wave + 1;
        _phaseStart = Now();
        if (const RoleMgr* mgr = RoleMgr::GetMe()) _enemiesLeft = LiveCount(mgr->reds);
    }
    if (to == "None") {
        if (from == "BattleEnd") {
            CaptureWave();
            PrintWave();
            if (_config.stopAfterWaves > 0 && _wave >= _config.stopAfterWaves) {
                FinishStage(StageResult::Outcome::Stopped);
                return;
            }
        }
        _phaseStart = Now();
        _pause.NewPause();
    }
}

// Dialogues, tutorial pages, the continue box and the level-up view; true while one of them is open.
bool Runner::AnswerPopups() {
    // An advert stand-in plays by itself.
    if (OpenPanels::Find<AdvertView>()) return true;

    if (MessageBox_fight* box = OpenPanels::Find<MessageBox_fight>()) {
        if (!box->gameObject().activeInHierarchy()) return true;
        std::vector<Action> choices;
        Action go;
        go.kind = Action::Kind::Continue;
        go.perform = [box] { return Press(box->enter); };
        choices.push_back(go);
        Action up;
        up.kind = Action::Kind::GiveUp;
        up.perform = [box] { return Press(box->cancel); };
        choices.push_back(up);
        if (_tapCooldown > 0) {
            --_tapCooldown;
            return true;
        }
        Situation now;
        const size_t pick = _bot->Choose(now, choices);
        EventLog::Emit("action", {{"do", choices[pick].Describe()}});
        choices[pick].perform();
        _tapCooldown = TapEvery;
        return true;
    }

    // The board level-up view: the bot asked for the level, so it confirms.
    if (Upgrade1View* view = OpenPanels::Find<Upgrade1View>()) {
        if (_tapCooldown > 0) {
            --_tapCooldown;
            return true;
        }
        const bool ok = Press(view->button);
        EventLog::Emit("action", {{"do", "confirm-level-up"}, {"ok", ok}});
        _tapCooldown = TapEvery;
        return true;
    }

    // A reward panel (a dialogue's cards) is closed with its button.
    for (RewardView* reward : OpenPanels::FindAll<RewardView>()) {
        if (!reward->gameObject().activeInHierarchy()) continue;
        if (_tapCooldown > 0) {
            --_tapCooldown;
            return true;
        }
        const bool ok = Press(reward->button);
        EventLog::Emit("action", {{"do", "close-reward"}, {"ok", ok}});
        _tapCooldown = TapEvery;
        return true;
    }

    // Full-screen pages go on with a tap anywhere.
    const bool page = OpenPanels::Find<GuideView>() || OpenPanels::Find<Guide1View>() || Guide1View::isGuide;
    if (page) {
        if (_tapCooldown > 0) {
            --_tapCooldown;
            return true;
        }
        const platform::SizeI size = _engine->screenSize();
        _engine->input().InjectTap({static_cast<float>(size.w) / 2.0f, static_cast<float>(size.h) / 2.0f});
        _tapCooldown = TapEvery;
        EventLog::Emit("action", {{"do", "tap"}});
        return true;
    }
    _tapCooldown = 0;
    return false;
}

void Runner::AtPause() {
    // The auto mode plays the pause by itself when the settings ask for it.
    if (SpeedBar::Auto()) return;
    BottomView* bar = BottomView::GetMe();
    if (!bar || _pause.nextPressed || !PausePlay::Ready()) return;
    _pause.Act(*_bot, _maxWaves, _wave + 1);
    // A refused action (or a bot that keeps choosing) does not hold the pause for ever.
    if (_pause.actionsThisPause > 200 && !_pause.nextPressed) _pause.nextPressed = Press(bar->nextButton);
}

}  // namespace

PlayResult Play(const PlayConfig& config) {
    Runner runner(config);
    return runner.Run();
}

namespace {
const char* Verdict(const PlayResult& result) {
    if (result.exitCode == 1) return "error";
    if (result.exitCode == 3) return "loss";
    const bool stopped = std::any_of(result.stages.begin(), result.stages.end(),
                                     [](const StageResult& s) { return s.outcome == StageResult::Outcome::Stopped; });
    return stopped ? "stopped" : "win";
}
}  // namespace

std::string SummaryLine(const PlayResult& result) {
    std::ostringstream out;
    const char* verdict = Verdict(result);
    out << "result " << verdict << " bot " << result.bot << " seed " << result.seed;
    for (const StageResult& s : result.stages)
        out << " | " << s.stage << " " << OutcomeName(s.outcome) << " wave " << s.wave << "/" << s.maxWaves
            << " coins " << s.coins << " level " << s.level << " cards " << s.cards << " wall " << s.wallLife
            << (s.arena ? " stars " + std::to_string(s.stars) : "");
    out << " | earned gold " << result.goldEarned << " cards " << result.cardsEarned << " stars " << result.starsEarned;
    out << " | simulated " << Utils::Fixed(result.simSeconds, 1) << " s in " << Utils::Fixed(result.wallSeconds, 2) << " s ("
        << result.frames << " frames)";
    if (!result.error.empty()) out << " | error: " << result.error;
    return out.str();
}

std::string SummaryJson(const PlayResult& result) {
    auto quote = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) < 0x20) continue;
            out += c;
        }
        return out + "\"";
    };
    std::ostringstream out;
    const char* verdict = Verdict(result);
    out << "{\"result\":" << quote(verdict) << ",\"exit\":" << result.exitCode << ",\"bot\":" << quote(result.bot)
        << ",\"seed\":" << result.seed << ",\"stages\":[";
    for (size_t i = 0; i < result.stages.size(); ++i) {
        const StageResult& s = result.stages[i];
        out << (i ? "," : "") << "{\"stage\":" << quote(s.stage) << ",\"outcome\":" << quote(OutcomeName(s.outcome))
            << ",\"wave\":" << s.wave << ",\"waves\":" << s.maxWaves << ",\"coins\":" << s.coins
            << ",\"level\":" << s.level << ",\"cards\":" << s.cards << ",\"wall\":" << s.wallLife
            << ",\"arena\":" << (s.arena ? "true" : "false") << ",\"stars\":" << s.stars
            << ",\"simSeconds\":" << Utils::Fixed(s.simSeconds, 3) << ",\"wallSeconds\":" << Utils::Fixed(s.wallSeconds, 3)
            << ",\"frames\":" << s.frames << "}";
    }
    out << "],\"earned\":{\"gold\":" << result.goldEarned << ",\"cards\":" << result.cardsEarned
        << ",\"stars\":" << result.starsEarned << "}";
    out << ",\"simSeconds\":" << Utils::Fixed(result.simSeconds, 3) << ",\"wallSeconds\":" << Utils::Fixed(result.wallSeconds, 3)
        << ",\"frames\":" << result.frames;
    if (!result.error.empty()) out << ",\"error\":" << quote(result.error);
    out << "}";
    return out.str();
}

}  // namespace game::play
