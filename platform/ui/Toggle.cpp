/*
 * Keeps on/off switches and, through a group, turns the others off when one comes on. A direct
 * change goes through Set, which stores the value, lets the group overrule it or switch the others
 * off, updates the graphic and then notifies. The group writes the other toggles' state itself
 * instead of sending them through Set. Toggles register while enabled, and the group's references
 * to destroyed ones are pruned.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- Toggle

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = g;
    if (g && isActiveAndEnabled()) {
        g->Register(*this);
        // A toggle that joins while on wins: the others in the group go off and their listeners
        // are told.
        if (_isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = _group.Get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::LateUpdate(float dt) {
    Selectable::LateUpdate(dt);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->enabled() != _isOn) g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    ToggleGroup* g = _group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // This toggle's new value is already stored, so AnyTogglesOn answers for the group after
        // the change. Switching off the only one that is on finds none left, turns it back on, and
        // its listeners hear true.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = _group.Get();
    if (_isOn && g && g->isActiveAndEnabled() && isActiveAndEnabled() && !g->allowSwitchOff) {
        // The group keeps its last toggle on; the listeners hear "on" again.
        ShowGraphic();
        onValueChanged.Invoke(true);
        return;
    }
    SetIsOn(!_isOn);
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::Prune() {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
}

void ToggleGroup::Register(Toggle& toggle) {
    Prune();
    for (const auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    // The result is a separate list, so a listener that registers or unregisters a toggle does not
    // disturb a loop running over it.
    for (const auto& t : _toggles)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == &toggle || !t->isOn()) continue;
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Without this, Set would turn the last toggle on again.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = toggles();
    // The earliest registered toggle is chosen and its listeners are told, while surplus ones
    // below go off silently.
    if (!allowSwitchOff && !all.empty() && !AnyTogglesOn()) all.front()->SetIsOn(true);
    // More than one on: the first stays on.
    bool seen = false;
    for (Toggle* t : all) {
        if (!t->isOn()) continue;
        if (seen) t->SetIsOnWithoutNotify(false);
        seen = true;
    }
}

}  // namespace platform
