#pragma once
// A headless engine with the game manager over a small set of tables, a fresh profile made from them (the
// catalog reads it), and the menu's panels and the reward panels registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/TableDir.h"
#include "data/profile/SaveData.h"
#include "kit/UiFixture.h"
#include "kit/framework/UiKit.h"
#include "platform/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/Register.h"
#include "ui/menu/deck/Register.h"
#include "ui/menu/mall/Register.h"

namespace wktest {

class MenuTest : public UiTest {
protected:
    // Writes the tables of the test.
    virtual void WriteTables(const game::data::test::TableDir& dir) = 0;

    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        WriteTables(*tables);
        tables->Load();
        UiTest::SetUp();
        // The profile a first start makes from these tables, read by the catalog.
        mgr->GameData = nullptr;
        mgr->Load();
        game::RegisterResultPanels();
        game::RegisterDeckPanels();
        game::RegisterMallPanels();
    }
    void TearDown() override {
        UiTest::TearDown();
        tables.reset();
    }

    game::data::GameData& profile() { return *mgr->GameData; }
    static bool Saved() { return std::filesystem::exists(game::data::SaveData::PathOf("Save")); }
    // Opens a template under the interface root and returns its component T.
    template <class T>
    static T* Open(const char* path) {
        platform::GameObject* o = platform::Prefabs::Instantiate(path, game::UiMgr::Root());
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A live object named `name` directly under the interface root.
    static platform::GameObject* UnderRoot(const std::string& name) {
        platform::Transform* root = game::UiMgr::Root();
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            if (child.name == name && !child.IsDestroying()) return &child;
        }
        return nullptr;
    }

    std::unique_ptr<game::data::test::TableDir> tables;
};

}  // namespace wktest
