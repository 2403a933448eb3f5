/*
 * Shows short-lived stun marks and cell flashes in answer to combat signals. Awake connects the
 * signals to MarkStunned and FlashCell, which add records to two lists; Update goes through both
 * lists, undoes whatever has ended and drops its record.
 */
#include "ui/battle/display/CombatMarks.h"

#include <algorithm>

#include "board/CellView.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatKit.h"
#include "skills/combat/CombatSignals.h"

namespace game {

namespace combat_marks_detail {

constexpr platform::Vec3 StunOffset{0, 0.9f, 0};
constexpr platform::Color StunColour = platform::Color::Rgb(0xFFD933);
constexpr platform::Color FlashColour = platform::Color::Rgb(0xFF8C4D);

// The role may attack again: its attack is no longer cooling down.
bool Recovered(const Hero* hero) {
    const skill::攻击* attack = skill::CombatKit::AttackOf(hero);
    // A role without an attack skill counts as recovered, so a mark on it goes at the next Update.
    return !attack || attack->Cooldown() == 0;
}

}  // namespace combat_marks_detail

void CombatMarks::Awake() {
    _stunned = skill::CombatSignals::OnStunned().Connect([this](Hero* hero) {
        if (hero) MarkStunned(*hero);
    });
    _reached = skill::CombatSignals::OnReached().Connect([this](Hero*, Hero* hero) {
        if (hero) FlashCell(*hero);
    });
}

void CombatMarks::MarkStunned(Hero& hero) {
    for (const Stun& s : _stuns)
        if (s.hero.Get() == &hero) return;
    // Created under the hero's transform, so the mark follows the role as it moves.
    auto* mark = platform::GameObject::Create("StunMark", &hero.transform());
    mark->transform().localPosition = combat_marks_detail::StunOffset;
    auto* text = mark->AddComponent<platform::WorldText>();
    text->text = StunText;
    text->color = combat_marks_detail::StunColour;
    text->outline = platform::Color::Black();
    _stuns.push_back({platform::Ref<Hero>(&hero), platform::Ref<platform::GameObject>(mark)});
}

void CombatMarks::FlashCell(Hero& hero) {
    CellView* view = RoleMgr::GetCellView(hero.camp, hero.cell);
    platform::SpriteRenderer* picture = view ? view->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!picture) return;
    for (Flash& f : _flashes)
        if (f.cell.Get() == picture) {
            // A cell already flashing only has its time restarted. A second record would save the
            // flash colour as `before`, and the cell would end up keeping it.
            f.left = FlashSeconds;
            return;
        }
    // The record has to copy the cell's colour before the next line overwrites it.
    _flashes.push_back({platform::Ref<platform::SpriteRenderer>(picture), FlashSeconds, picture->color});
    picture->color = combat_marks_detail::FlashColour;
}

void CombatMarks::Update(float dt) {
    std::erase_if(_stuns, [](const Stun& s) {
        const Hero* hero = s.hero.Get();
        if (hero && !hero->isDead && !combat_marks_detail::Recovered(hero)) return false;
        // The mark is looked up through its reference because it may already have gone along with
        // its hero.
        if (platform::GameObject* mark = s.mark.Get()) platform::GameObject::Destroy(mark);
        return true;
    });
    std::erase_if(_flashes, [dt](Flash& f) {
        f.left -= dt;
        platform::SpriteRenderer* picture = f.cell.Get();
        if (picture && f.left > 0) return false;
        // The saved colour is put back both when the time runs out and the cell still exists; a
        // vanished cell just loses its record.
        if (picture) picture->color = f.before;
        return true;
    });
}

}  // namespace game
