#pragma once
// 收益 (income): a player's role turns its coin into the battle's silver.
//
// At the coin trigger each player role (and the player's wall) with coin to
// give sends a coin flying from its place on the board to the bottom bar's
// silver counter; the silver is paid when the coin lands, not before. Bigger
// incomes fly as bigger, slower coins.
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Slot.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace game::skill {

// The silver counter of the battle screen as the flying coins see it (the bottom bar binds it while it lives).
class ISilverCounter {
public:
    virtual ~ISilverCounter() = default;
    // Where the coins land; null when the counter has no place now.
    [[nodiscard]] virtual platform::Transform* CoinTarget() = 0;
    // The picture of a coin of a size (0 to 5); empty for the drawn coin.
    [[nodiscard]] virtual std::string CoinPicture(int size) = 0;
};

class 收益 : public BaseSkill, public ICreate {
    WK_SKILL(收益)

public:
    // The main camera, taken at creation (taken again when it was missing).
    platform::Ref<platform::Camera> mainCamera;

    void Init() override;
    // False for a dead, non-player, neutral or environment owner; otherwise intValue = the owner's
    // current coin, true when above 0.
    bool CanDeal() override;
    // Nothing: the silver is paid by the display when the coin lands.
    void Deal() override {}
    // The owner plays its act, the coin flies, the owner's badge is cleared.
    void Show() override;
    // The coin flight of intValue silver from the owner to the silver counter.
    void Pop();

    // Seconds from take-off to landing for a coin size (0 to 5).
    [[nodiscard]] static float FlightTime(int size);

    // The counter coins fly to; without one they land on the object named "goldText".
    static inline platform::Slot<ISilverCounter> counter;
};

}  // namespace game::skill
