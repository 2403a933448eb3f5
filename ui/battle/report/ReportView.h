#pragma once
// The battle report: after every wave, and again when the battle ends, a panel over the board shows which of
// the player's roles did the work — per role a bar of the damage it dealt and one of the coins it produced,
// with the damage it took, its kills and the skills it fired — for the wave just played or the whole battle
// (its two tabs). A tap on the panel closes it; the "战报" button opens it again; the next wave closes it.
//
// It counts the same events the event log writes (BattleTally), for as long as the battle lives.
#include <memory>
#include <string>

#include "frame/ClassName.h"
#include "frame/EventLog.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "ui/battle/report/BattleTally.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ReportView : public platform::Component {
    WK_CLASS_NAME(ReportView)

public:
    // Rows shown at most (the roles that did the most).
    static constexpr int kRows = 8;

    platform::Ref<platform::GameObject> box;     // the panel (hidden while closed)
    platform::Ref<platform::GameObject> rows;    // parent of the rows
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Button> waveTab;
    platform::Ref<platform::Button> battleTab;
    platform::Ref<platform::Button> openButton;  // "战报"

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Opens the panel on the wave's numbers (`whole` false) or the battle's.
    void Open(bool whole);
    void Close();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool ShowsWhole() const { return _whole; }

    [[nodiscard]] const BattleTally& Wave() const { return _wave; }
    [[nodiscard]] const BattleTally& Battle() const { return _battle; }
    // The rows the panel shows for a tally: the player's roles and the wall, the busiest first.
    [[nodiscard]] static std::vector<RoleTally> Shown(const BattleTally& tally);

    static ReportView* Build(platform::Transform* parent);

private:
    void OnEvent(std::string_view kind, std::initializer_list<EventLog::Field> fields);
    void Draw();

    BattleTally _wave;
    BattleTally _battle;
    std::unique_ptr<EventLog::Listening> _listening;
    bool _whole = false;
    bool _inWave = false;
    bool _endShown = false;
    int _waveNumber = 0;
};

}  // namespace game
