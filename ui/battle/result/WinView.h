#pragma once
// The result panel that closes a battle ("Prefabs/Ui/Win"): victory or defeat, the stage's reward and the
// progress it writes into the profile, the advert double, and the way back to the main menu.
//
// The panel blocks the battle (bottom bar taps ignored, tick lists paused) from its second frame until the
// player continues; continuing releases the battle and loads "Main" behind the loading curtain.
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "battle/Scene.h"
#include "data/OrderedMap.h"
#include "data/records/ArenaData.h"
#include "data/records/RewardItemData.h"
#include "frame/ClassName.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "ui/battle/result/BattleBlock.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

class WinView : public platform::Component, public IResultView {
    WK_CLASS_NAME(WinView)

public:
    // The last result panel created.
    static inline platform::Ref<WinView> instance;

    platform::Ref<platform::GameObject> winObj, loseObj;
    platform::Ref<platform::Text> titleText, goldText, diamondText, roleText;
    platform::Ref<platform::GameObject> roleContent;  // parent of the card tiles
    platform::Ref<platform::Button> button, adButton;

    data::RewardItemData _data;
    data::OrderedMap<std::string, int> _roles;

    void Awake() override;
    void Init(int isWin) override;
    void OnReward(const data::RewardItemData& reward);
    // The watched advert of kind 2: the reward once more.
    void AdCallback();
    // The continue button: release the battle and go back to the main menu.
    void OnContinue();

    // Cards drawn by the card roll `rollId` (its own number plus `count`): role id -> copies, in order of first draw.
    static data::OrderedMap<std::string, int> GetRewardRoles(const std::string& rollId, int count);
    // Role ids of the included card groups by rarity (a role in two groups is listed twice).
    static data::OrderedMap<int, std::vector<std::string>> GetRoles(const data::OrderedMap<std::string, int>& groups);
    // A rarity drawn by weight; 1 when none qualifies.
    static int GetRare(const data::OrderedMap<int, int>& rares);
    // The snapshot level of the run's strength.
    static int GetArena();
    // Files the run's board as an arena snapshot.
    static void SetPvpData();
    // The first arena stars row that the current wave reached, or null.
    static std::shared_ptr<const data::Arena2Data> GetArena2Data();
    // The rank stars at the start of the player's current arena tier (the floor of a loss). Set by the arena
    // ladder; 0 while it is absent.
    static inline std::function<int()> curArenaNeedStar;

    // Builds the template under `parent` (registered as "Prefabs/Ui/Win").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    static platform::Coroutine BlockNextFrame(platform::Ref<WinView> self);
    void ShowRow(const platform::Ref<platform::Text>& label, bool show);
    // The continue button beside the advert's, or alone in the middle when the advert's is hidden.
    void PlaceButtons();
    static constexpr float ButtonSpread = 130;
    void ShowTiles(int factor);
    void GrantRoles();
    bool _continued = false;
    std::vector<std::string> _newRoles;
};

}  // namespace game
