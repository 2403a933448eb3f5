#pragma once
// The menu screens on a headless engine: a three-stage adventure, a small arena ladder with its chests, one
// card roll, and the result panels and menu templates registered. No "Fight" scene is registered (the scene
// registry lives as long as the process): a battle start is seen as the curtain closing for it.
#include <filesystem>
#include <memory>
#include <string>

#include "data/TableDir.h"
#include "data/profile/SaveData.h"
#include "kit/UiFixture.h"
#include "kit/framework/OpenPanels.h"
#include "platform/SceneManager.h"
#include "ui/battle/result/Register.h"
#include "ui/menu/main/Register.h"

namespace wktest {

class MenuScreenTest : public UiTest {
protected:
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("RoleData", R"({"RoleData": [{"id": "r1", "string_name": "甲", "int_rare": 1, "int_att": 1}]})");
        tables->Write("ListData", R"({"ListData": [{"id": "g1", "string_name": "组", "map_role": {"1": "r1"}}]})");
        tables->Write("CardRollData", R"({"CardRollData": [
            {"id": "roll1", "int_num": 2, "map_rare": {"1": 100, "2": 0, "3": 0, "4": 0, "5": 0}, "map_list": {"g1": 1}}]})");
        tables->Write("SceneLevelData", R"({"SceneLevelData": [
            {"id": "sl_1", "string_name": "第一章", "string_des": "守护村庄", "string_preview": "", "string_next": "L2", "int_max": 10,
             "map_chest1": {"gold": 200, "diamond": 0, "cardRoll": ""}, "map_chest2": {"gold": 0, "diamond": 50, "cardRoll": ""}},
            {"id": "L2", "string_name": "第二章", "string_des": "构筑防线", "string_preview": "sl_1", "string_next": "L3", "int_max": 10},
            {"id": "L3", "string_name": "第三章", "string_des": "王城决战", "string_preview": "L2", "string_next": "", "int_max": 10},
            {"id": "s2_1", "string_name": "竞技场", "string_des": "竞技对战", "string_next": "", "int_max": 10}]})");
        tables->Write("ArenaData", R"({"ArenaData": [
            {"id": "t1", "string_name": "青铜", "int_star": 3, "int_star1": 3, "int_star3": 1, "int_level": 1,
             "string_chest": "arena_1", "string_chest2": "season_1"},
            {"id": "rank_7_1", "string_name": "王者", "int_star": 6, "int_star1": 3, "int_star2": 3, "int_star3": 4,
             "int_level": 2, "string_chest": "arena_1", "string_chest2": "season_1"}]})");
        tables->Write("MallData", R"({"MallData": [
            {"id": "arena_1", "string_name": "青铜宝箱", "int_limit": -1, "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "roll1"}},
            {"id": "season_1", "string_name": "青铜赛季宝箱", "int_limit": -1, "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "roll1"}}]})");
        tables->Load();
        UiTest::SetUp();
        game::RegisterResultPanels();
        game::RegisterMainMenu();
        game::data::GameData& p = profile();
        p.Init();
        p.InitMall();  // as the menu does when it opens
    }
    void TearDown() override {
        UiTest::TearDown();
        tables.reset();
    }
    game::data::GameData& profile() { return *mgr->GameData; }
    template <class T>
    T* Open(const std::string& path) {
        platform::GameObject* o = platform::Prefabs::Instantiate(path, game::UiMgr::Root());
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Whether a panel of type T is open (and not closing).
    template <class T>
    static bool IsOpen() {
        return game::OpenPanels::Find<T>() != nullptr;
    }
    // The object under the root named `name` is shown (a tip, a description).
    static bool Shown(const char* name) {
        platform::Transform* root = game::UiMgr::Root();
        if (!root) return false;
        for (int i = 0; i < root->childCount(); ++i) {
            const platform::GameObject& o = root->GetChild(i)->gameObject();
            if (o.name == name && !o.IsDestroying() && o.activeSelf()) return true;
        }
        return false;
    }
    // Whether the loading curtain is closing (or down) for a scene change.
    static bool CurtainCloses() {
        const game::LoadingView* curtain = game::LoadingView::Existing();
        return curtain && curtain->IsBusy();
    }
    static bool Saved() { return std::filesystem::exists(game::data::SaveData::PathOf("Save")); }

    std::unique_ptr<game::data::test::TableDir> tables;
};

}  // namespace wktest
