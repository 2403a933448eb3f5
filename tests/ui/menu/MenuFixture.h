#pragma once
// The menu screens on a headless engine: the game manager over a small set of tables, a fresh profile made from
// them (the catalog reads it) and brought up to date as the menu does when it opens, and every menu template and
// reward panel registered.
//
// The tables are a three-stage adventure, a small arena ladder with its chests and one card roll, unless a test
// writes its own (WriteTables). No "Fight" scene is registered (the scene registry lives as long as the
// process): a battle start is seen as the curtain closing for it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/TableDir.h"
#include "data/profile/SaveData.h"
#include "kit/UiFixture.h"
#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiKit.h"
#include "platform/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/Register.h"
#include "ui/menu/deck/Register.h"
#include "ui/menu/main/Register.h"
#include "ui/menu/mall/Register.h"

namespace wktest {

class MenuTest : public UiTest {
protected:
    // Writes the tables of the test; by default the adventure, the arena ladder and their rewards.
    virtual void WriteTables(const game::data::test::TableDir& dir) {
        dir.Write("RoleData", R"({"RoleData": [{"id": "r1", "string_name": "甲", "int_rare": 1, "int_att": 1}]})");
        dir.Write("ListData", R"({"ListData": [{"id": "g1", "string_name": "组", "map_role": {"1": "r1"}}]})");
        dir.Write("CardLevelData", R"({"CardLevelData": [{"id": "1", "map_level": {"2": 2}}]})");
        dir.Write("CardRollData", R"({"CardRollData": [
            {"id": "roll1", "int_num": 2, "map_rare": {"1": 100, "2": 0, "3": 0, "4": 0, "5": 0}, "map_list": {"g1": 1}}]})");
        dir.Write("SceneLevelData", R"({"SceneLevelData": [
            {"id": "sl_1", "string_name": "第一章", "string_des": "守护村庄", "string_preview": "", "string_next": "L2", "int_max": 10,
             "map_chest1": {"gold": 200, "diamond": 0, "cardRoll": ""}, "map_chest2": {"gold": 0, "diamond": 50, "cardRoll": ""}},
            {"id": "L2", "string_name": "第二章", "string_des": "构筑防线", "string_preview": "sl_1", "string_next": "L3", "int_max": 10},
            {"id": "L3", "string_name": "第三章", "string_des": "王城决战", "string_preview": "L2", "string_next": "", "int_max": 10},
            {"id": "s2_1", "string_name": "竞技场", "string_des": "竞技对战", "string_next": "", "int_max": 10}]})");
        dir.Write("ArenaData", R"({"ArenaData": [
            {"id": "t1", "string_name": "青铜", "int_star": 3, "int_star1": 3, "int_star3": 1, "int_level": 1,
             "string_chest": "arena_1", "string_chest2": "season_1"},
            {"id": "rank_7_1", "string_name": "王者", "int_star": 6, "int_star1": 3, "int_star2": 3, "int_star3": 4,
             "int_level": 2, "string_chest": "arena_1", "string_chest2": "season_1"}]})");
        dir.Write("MallData", R"({"MallData": [
            {"id": "arena_1", "string_name": "青铜宝箱", "int_limit": -1, "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "roll1"}},
            {"id": "season_1", "string_name": "青铜赛季宝箱", "int_limit": -1, "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "roll1"}}]})");
    }

    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        WriteTables(*tables);
        tables->Load();
        UiTest::SetUp();
        // The profile a first start makes from these tables, read by the catalog.
        mgr->GameData = nullptr;
        mgr->Load();
        game::RegisterResultPanels();
        game::RegisterMainMenu();
        game::RegisterDeckPanels();
        game::RegisterMallPanels();
        // Brought up to date (decks, mall items, tier chests) as the menu does when it opens, on a fixed day
        // that starts no season and is no day of the mall tests' clock.
        profile().InitMall(std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / std::chrono::day(2)) +
                           std::chrono::hours(12));
    }
    void TearDown() override {
        UiTest::TearDown();
        tables.reset();
    }

    game::data::GameData& profile() { return *mgr->GameData; }
    static bool Saved() { return std::filesystem::exists(game::data::SaveData::PathOf("Save")); }
    // Opens a template under the interface root and returns its component T.
    template <class T>
    static T* Open(const std::string& path) {
        platform::GameObject* o = platform::Prefabs::Instantiate(path, game::UiMgr::Root());
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A live object named `name` directly under the interface root.
    static platform::GameObject* UnderRoot(const std::string& name) {
        platform::Transform* root = game::UiMgr::Root();
        if (!root) return nullptr;
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            if (child.name == name && !child.IsDestroying()) return &child;
        }
        return nullptr;
    }
    // The object under the root named `name` is shown (a tip, a description).
    static bool Shown(const std::string& name) {
        const platform::GameObject* o = UnderRoot(name);
        return o && o->activeSelf();
    }
    // Whether a panel of type T is open (and not closing).
    template <class T>
    static bool IsOpen() {
        return game::OpenPanels::Find<T>() != nullptr;
    }
    // Whether the loading curtain is closing (or down) for a scene change.
    static bool CurtainCloses() {
        const game::LoadingView* curtain = game::LoadingView::Existing();
        return curtain && curtain->IsBusy();
    }

    std::unique_ptr<game::data::test::TableDir> tables;
};

}  // namespace wktest
