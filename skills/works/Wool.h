#pragma once
// 羊毛 (wool): a sheep grows wool, its coin's worth at every firing, and keeps
// it until a herder (放牧) crops it. The store is kept on the sheep's record
// (skillExtras under this skill's record id), so it survives a change of form;
// the sheep's coin label shows it on a sheep background while there is any.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 羊毛 : public AreaSkill {
    WK_SKILL(羊毛)

public:
    // The picture behind the sheep's coin label.
    static constexpr const char* Background = "Images/切图/羊底1";

    // Creates an empty store when there is none, shows it, and puts the sheep background under the label.
    void Init() override;
    void ReInit() override { ShowStore(); }
    // The production is over: the label gives way to the production coins.
    void ProduceEnd() override;
    void BattleEnd() override { ShowStore(); }
    // The store grows by the owner's coin (int_coin).
    void Deal() override;
    void Show() override;

    // The wool stored now (0 without a record).
    [[nodiscard]] int Stored() const;
    // Whether there is wool to crop.
    [[nodiscard]] bool IsDeal() const { return Stored() > 0; }
    // The herder takes it all: the store is emptied, the label hidden, and a coin of that much flies to
    // the silver counter and pays when it lands.
    void Crop();

private:
    void SetStored(int amount);
    void ShowStore();
    [[nodiscard]] std::string Key() const;
};

}  // namespace game::skill
