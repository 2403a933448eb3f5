#pragma once
// An on/off switch, optionally one of a group of which at most one is on (tabs).
//
// A click flips it. In a group, switching one on switches the others off; a
// group that does not allow switching off keeps its last toggle on (clicking it
// again tells the listeners "on" once more). The `graphic` (a check mark) is
// drawn only while the toggle is on.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    // Shown while on.
    Ref<Graphic> graphic;

    [[nodiscard]] bool isOn() const { return _isOn; }
    // Switches and tells the listeners (only when the value changes, or when a group keeps it on).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    [[nodiscard]] ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;
    [[nodiscard]] std::string ClassName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

class ToggleGroup final : public Component {
public:
    // Whether every toggle of the group may be off.
    bool allowSwitchOff = false;

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Switches the others off because `toggle` came on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    // When switching off is not allowed and none is on, the first toggle comes on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    [[nodiscard]] std::string ClassName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void Prune();
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace platform
