/*
 * Collects battle events into two tallies, one for the wave and one for the whole battle, and
 * draws one of them as a panel of bars. Awake subscribes to the event log, and OnEvent either
 * feeds both tallies or, on a change of the game state, starts or ends a wave. Open and Close
 * switch the panel, and Draw rebuilds its rows from the tally that _whole selects. Update opens
 * the whole-battle report once when the battle's result appears.
 */
#include "ui/battle/report/ReportView.h"

#include <algorithm>
#include <set>

#include "battle/Scene.h"
#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/Language.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/BattleFrame.h"
#include "ui/battle/result/WinView.h"

namespace game {

using platform::Color;
using platform::GameObject;

namespace report_view_detail {
constexpr float RowHeight = 54;
constexpr float BarWidth = 250;
constexpr Color DealtColor = Color::Rgb(0xE0763C);
constexpr Color CoinColor = Color::Rgb(0xF2C94C);

std::string NameOf(const std::string& id) {
    if (id == "wall") return "城墙";
    // An id without a record is shown as it is, so the row still has a name.
    const data::RoleRecord record = data::DataMgr::GetRoleData(id, -1);
    return record ? record->string_name : id;
}

// A bar of `value` against `most`, with the number after it.
void Bar(platform::Transform* row, const char* name, float y, long value, long most, Color color) {
    // The bar grows rightward from x = -150 because its centre moves by half its width. A value of
    // 50 against a most of 200 is 62.5 wide and centred at -118.75, with the number placed at
    // -39.5. A most of 0 skips the division.
    const float width = most > 0 ? BarWidth * static_cast<float>(value) / static_cast<float>(most) : 0;
    // The width is kept at 2 or more, so a value of zero still leaves a visible mark.
    platform::Image* bar = MakeImage(row, name, {std::max(width, 2.0f), 16}, {-150 + width / 2, y}, color);
    bar->raycastTarget = false;
    MakeText(row, std::string(name) + "Value", std::to_string(value), {90, 22}, {-150 + width + 48, y}, 18,
             UiPalette::Body(), platform::HAlign::Left);
}

// "第3波战报", in the language shown.
std::string WaveTitle(int wave) {
    if (Language::Current() == Language::English) return "Wave " + std::to_string(wave) + " report";
    return "第" + std::to_string(wave) + "波战报";
}

// Damage taken, kills and skills fired, in the language shown.
std::string Counts(const RoleTally& tally) {
    const std::string taken = std::to_string(tally.taken), kills = std::to_string(tally.kills),
                      skills = std::to_string(tally.skills);
    if (Language::Current() == Language::English) return "Hurt " + taken + " Kills " + kills + " Skills " + skills;
    return "受伤" + taken + " 击杀" + kills + " 技能" + skills;
}

}  // namespace report_view_detail

void ReportView::Awake() {
    // The listener captures a bare this, so the subscription must not outlive the view; OnDestroy
    // resets it.
    _listening = EventLog::Listen([this](std::string_view kind, std::initializer_list<EventLog::Field> fields) {
        OnEvent(kind, fields);
    });
}

void ReportView::Start() {
    if (platform::Button* tab = waveTab.Get()) tab->onClick.AddListener(Life(), [this] { Open(false); });
    if (platform::Button* tab = battleTab.Get()) tab->onClick.AddListener(Life(), [this] { Open(true); });
    if (platform::Button* open = openButton.Get())
        open->onClick.AddListener(Life(), [this] {
            if (IsOpen())
                Close();
            else
                Open(_whole);
        });
    // The panel is itself a button, so a tap on its surface closes the report.
    if (GameObject* panel = box.Get())
        if (auto* tap = panel->GetComponent<platform::Button>()) tap->onClick.AddListener(Life(), [this] { Close(); });
    // Build leaves the panel showing, so it is put away here until a wave ends or the player asks
    // for it.
    Close();
}

void ReportView::OnDestroy() { _listening.reset(); }

void ReportView::OnEvent(std::string_view kind, std::initializer_list<EventLog::Field> fields) {
    // State events only steer the panel and are not counted; every other kind goes on to the
    // tallies, which pick out the ones they know.
    if (kind == "state") {
        std::string_view machine, state;
        for (const EventLog::Field& f : fields) {
            if (f.key == "machine") machine = f.text;
            if (f.key == "state") state = f.text;
        }
        if (machine != "Game") return;
        if (state == "Move") {
            // Entering "Move" starts a wave: only the wave tally is emptied, while the battle
            // tally keeps growing. A report still open from the last wave is closed.
            _wave.Clear();
            _inWave = true;
            ++_waveNumber;
            Close();
        } else if (state == "None" && _inWave) {
            _inWave = false;
            Open(false);
        }
        return;
    }
    _wave.Add(kind, fields);
    _battle.Add(kind, fields);
}

void ReportView::Update(float) {
    // The battle's end (the result panel, after the last wave, the wall's fall or giving up): the whole
    // battle's numbers over it.
    if (_endShown) return;
    // Either sign of the end is enough: a result recorded on the scene, or a result panel that is
    // not being destroyed.
    const Scene* scene = Scene::GetMe();
    const WinView* result = WinView::instance.Get();
    if (!(scene && scene->resultShown >= 0) && !(result && !result->IsDestroying())) return;
    // Set once and not cleared here, so the player can close the final report without the next
    // frame opening it again.
    _endShown = true;
    Open(true);
    // Moved behind its siblings in the list, which draws it on top of them.
    gameObject().transform().SetAsLastSibling();
}

bool ReportView::IsOpen() const {
    const GameObject* panel = box.Get();
    return panel && panel->activeSelf();
}

void ReportView::Open(bool whole) {
    // Worked out before _whole and the panel change, as both would otherwise match already.
    // Opening the same tab again redraws the numbers but logs no second event.
    const bool news = !IsOpen() || whole != _whole;
    _whole = whole;
    if (GameObject* panel = box.Get()) panel->SetActive(true);
    Draw();
    if (news) EventLog::EmitReport("report", {{"open", true}, {"whole", whole}});
}

void ReportView::Close() {
    // Read before hiding, so that closing a panel that is already closed logs nothing.
    const bool was = IsOpen();
    if (GameObject* panel = box.Get()) panel->SetActive(false);
    if (was) EventLog::EmitReport("report", {{"open", false}});
}

std::vector<RoleTally> ReportView::Shown(const BattleTally& tally) {
    // The ids allowed in the report. The wall is always among them; without a scene it is the only
    // one.
    std::set<std::string> players{"wall"};
    if (const Scene* scene = Scene::GetMe()) {
        // All three lists are searched, so a role that has moved out of the first during the
        // battle keeps its row.
        for (const auto& list : {scene->roles, scene->graveyards, scene->outRoles})
            for (const auto& record : list)
                if (record) players.insert(record->id);
    }
    std::vector<RoleTally> shown;
    for (const RoleTally& row : tally.Rows())
        if (players.count(row.id)) shown.push_back(row);
    // Ranks by damage dealt plus coins: 30 + 5 goes before 20 + 10. Equal sums keep the order in
    // which the roles were first seen, because the sort is stable.
    std::stable_sort(shown.begin(), shown.end(), [](const RoleTally& a, const RoleTally& b) {
        if (a.id == "wall" || b.id == "wall") return b.id == "wall" && a.id != "wall";  // the wall last
        return a.dealt + a.coins > b.dealt + b.coins;
    });
    if (shown.size() > static_cast<size_t>(kRows)) {
        const bool wall = shown.back().id == "wall";
        // The last row is copied before the cut drops it. If kRows were 3, the rows A, B, C, D,
        // wall would become A, B, wall: the wall takes the last place and C gives way.
        const RoleTally last = shown.back();
        shown.resize(kRows);
        if (wall) shown.back() = last;
    }
    return shown;
}

void ReportView::Draw() {
    namespace d = report_view_detail;
    // Before the first wave the number is still 0, so the title shows wave 1.
    if (platform::Text* label = title.Get())
        label->text = _whole ? "全场战报" : d::WaveTitle(std::max(_waveNumber, 1));
    if (platform::Button* tab = waveTab.Get())
        if (auto* face = tab->gameObject().GetComponent<platform::Image>())
            face->color = _whole ? UiPalette::ButtonAlt() : UiPalette::Button();
    if (platform::Button* tab = battleTab.Get())
        if (auto* face = tab->gameObject().GetComponent<platform::Image>())
            face->color = _whole ? UiPalette::Button() : UiPalette::ButtonAlt();
    GameObject* parent = rows.Get();
    if (!parent) return;
    // Earlier rows are removed first, since each draw builds its rows from scratch.
    for (const auto& child : parent->children()) GameObject::Destroy(child.get());

    const std::vector<RoleTally> shown = Shown(_whole ? _battle : _wave);
    // Damage and coins are scaled apart, so the best of each fills the full bar width: 5 coins can
    // be as long as 300 damage. The scale covers only the rows shown.
    long mostDealt = 0, mostCoins = 0;
    for (const RoleTally& row : shown) {
        mostDealt = std::max(mostDealt, row.dealt);
        mostCoins = std::max(mostCoins, row.coins);
    }
    float y = 0;
    for (const RoleTally& tally : shown) {
        GameObject* row = MakeRect(&parent->transform(), "Row", {660, d::RowHeight}, {0, y});
        platform::Transform* t = &row->transform();
        MakeText(t, "Name", d::NameOf(tally.id), {130, 40}, {-250, 0}, 22, UiPalette::Title(), platform::HAlign::Left);
        d::Bar(t, "Dealt", 10, tally.dealt, mostDealt, d::DealtColor);
        d::Bar(t, "Coins", -12, tally.coins, mostCoins, d::CoinColor);
        MakeText(t, "Numbers", d::Counts(tally), {200, 40}, {230, 0}, 18, UiPalette::Body(), platform::HAlign::Left);
        // Rows run downward from the parent's origin: 0, -54, -108 and so on.
        y -= d::RowHeight;
    }
    if (shown.empty()) MakeText(&parent->transform(), "Empty", "这一波还没有战斗", {400, 40}, {0, -150}, 24);
}

ReportView* ReportView::Build(platform::Transform* parent) {
    namespace d = report_view_detail;
    GameObject* root = MakeRect(parent, "Report", {720, 1280}, {0, 0});
    auto* view = root->AddComponent<ReportView>();
    // The button is made under the root's parent, as a sibling of the report and not a part of it.
    platform::Button* open = MakeButton(root->transform().parent(), "ReportButton", "战报", {80, 44}, {200, 512},
                                        UiPalette::ButtonAlt());
    if (platform::Text* label = FirstText(open->gameObject())) label->fontSize = 24;
    // Beside the auto switch, just below the top strip at every screen shape.
    AnchorToEdge(open->gameObject(), 1, -BattleFrame::TopRowFromTop);
    open->gameObject().GetComponent<platform::UiRect>()->SetAnchoredPosition({200, -BattleFrame::TopRowFromTop});
    view->openButton = open;

    platform::Image* panel = MakeImage(&root->transform(), "ReportBox", {680, 620}, {0, 100}, Color::Rgb(0x1C2433, 235));
    // This component is what Start looks for on the box to wire the closing tap.
    panel->gameObject().AddComponent<platform::Button>();
    platform::Transform* b = &panel->transform();
    view->box = &panel->gameObject();
    view->title = MakeText(b, "Title", "战报", {300, 50}, {-170, 272}, 32, UiPalette::Title(), platform::HAlign::Left);
    // The two tab colours match the wave report, the one shown first; Draw sets them again on each
    // opening.
    view->waveTab = MakeButton(b, "WaveTab", "本波", {100, 44}, {150, 272}, UiPalette::Button());
    view->battleTab = MakeButton(b, "BattleTab", "全场", {100, 44}, {260, 272}, UiPalette::ButtonAlt());
    for (const auto& tab : {view->waveTab, view->battleTab})
        if (platform::Text* label = FirstText(tab->gameObject())) label->fontSize = 24;
    // These two keys use the same colours as the bars, so the legend stays right when a colour
    // constant changes.
    MakeImage(b, "DealtKey", {18, 18}, {-300, 222}, d::DealtColor)->raycastTarget = false;
    MakeText(b, "DealtLabel", "输出", {80, 26}, {-245, 222}, 20, UiPalette::Body(), platform::HAlign::Left);
    MakeImage(b, "CoinKey", {18, 18}, {-180, 222}, d::CoinColor)->raycastTarget = false;
    MakeText(b, "CoinLabel", "产出", {80, 26}, {-125, 222}, 20, UiPalette::Body(), platform::HAlign::Left);
    MakeText(b, "Hint", "点击关闭", {200, 30}, {220, -282}, 20, Color::Rgb(0xA0A8B8));
    // The origin of the rows lies at 180, below the legend at 222, and Draw hangs the first row
    // there.
    view->rows = MakeRect(b, "Rows", {660, 440}, {0, 180});
    // The root itself takes no taps: only the panel does.
    return view;
}

}  // namespace game
