#pragma once
// A headless engine for one test, and a component that records its lifecycle calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace wktest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend()); }
    void TearDown() override { engine.reset(); }
    // Runs n frames of 1/60 s.
    void Frames(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    std::unique_ptr<platform::Engine> engine;
};

// Appends "<name>.<Hook>" to a shared journal for each lifecycle call.
class Recorder : public platform::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnReuse() override { Note("OnReuse"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { _journal->push_back(_name + "." + hook); }
    std::vector<std::string>* _journal;
    std::string _name;
};

}  // namespace wktest
