/*
 * Runs a hero from creation to removal: its cell, skills, tags, drawing order, badge and taps.
 * Create chooses a cell, instantiates the template and calls Init, which registers the hero with
 * the role manager, dresses it and creates its skills; tags bring further skills through
 * ApplyTagRecord. The role record is shared with the run's card lists, so changes to it show
 * there, and the lists are searched for that same record. OnDead drives the state machine and
 * moves the card, while Delete takes the object itself away.
 */
#include "roles/Hero.h"

#include <algorithm>
#include <cmath>

#include "board/BoardShapes.h"
#include "board/RangeOffsets.h"
#include "data/DataMgr.h"
#include "data/records/TagWords.h"
#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"
#include "roles/RoleLinks.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateContracts.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/RoleTemplate.h"
#include "roles/TagSkill.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"

namespace game {

using platform::Ref;
using skill::ESkillTrigger;
using skill::SkillController;

namespace {

using Tags = data::TagWords;

// Tags are matched by value, not by key; an absent map holds none.
bool HasValue(const data::TableMap<std::string, std::string>& tags, const std::string& value) {
    if (!tags) return false;
    return std::any_of(tags->begin(), tags->end(), [&](const auto& e) { return e.second == value; });
}

// A uniformly random cell of `cells`, or none.
Vector2Int PickCell(const std::vector<Vector2Int>& cells) {
    if (cells.empty()) return Hero::NoCell;
    // The indexing relies on Range leaving out its upper bound.
    return cells[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(cells.size())))];
}

// The cells of a map level minus those on which a hero of `taken` stands.
std::vector<Vector2Int> FreeCells(int level, const HeroList& taken) {
    std::vector<Vector2Int> cells;
    // A level without a cell list gives an empty result, which PickCell turns into NoCell.
    if (const auto* all = BoardShapes::GetCells(level)) cells = *all;
    std::erase_if(cells, [&](Vector2Int c) {
        return std::any_of(taken.begin(), taken.end(), [&](const Ref<Hero>& h) { return h && h->cell == c; });
    });
    return cells;
}

// The skill's record, or null with a logged line.
data::SkillRecord SkillRecordOf(const std::string& id) {
    auto record = data::DataMgr::GetSkillData(id);
    if (!record) platform::Log::Error("no SkillData:" + id);
    return record;
}

}  // namespace

// ---- 2. Creation --------------------------------------------------------------------------------

Hero* Hero::Create(const data::RoleRecord& d, Camp c, Vector2Int cell) {
    if (!d) return nullptr;
    // A negative x asks for a random cell. If it is still negative afterwards, no cell was free,
    // and Create gives up before anything is instantiated.
    if (cell.x < 0) cell = GetRandomCell(c);
    if (cell.x < 0) return nullptr;
    RoleMgr* mgr = RoleMgr::GetMe();
    platform::GameObject* object =
        platform::Prefabs::Instantiate(TemplatePath, mgr ? &mgr->transform() : nullptr);
    if (!object) return nullptr;
    auto* hero = object->GetComponent<Hero>();
    if (!hero) {
        platform::Log::Error("the role template has no Hero: " + std::string(TemplatePath));
        // The caller gets null and could not remove the half-made object, so it goes here.
        platform::GameObject::Destroy(object);
        return nullptr;
    }
    object->name = d->string_name;
    hero->Init(d, c, cell);
    if (IRoleScene* scene = RoleLinks::scene.Get(); scene && c == Camp::Blue) scene->ShowTotalAttack();
    // The hero waits off the board, yet its cell is already claimed: FreeCells compares `cell`,
    // not positions.
    hero->SetPosition(OffBoard);
    if (mgr) mgr->DealExtraSkill(hero, c);

    // The search starts at the children, so an animator on the role's root object isn't taken for
    // the idle one. The first child that has one wins.
    platform::Animator* idle = nullptr;
    for (const auto& child : object->children())
        if ((idle = child->GetComponentInChildren<platform::Animator>(true))) break;
    if (idle) {
        if (hero->CanMove()) {
            if (idle->HasState("role idle")) idle->Play("role idle");
            idle->SetEnabled(true);
        } else {
            idle->SetEnabled(false);
        }
    }
    if (platform::Animator* own = hero->animator.Get()) own->SetEnabled(false);
    return hero;
}

void Hero::Init(const data::RoleRecord& d, Camp c, Vector2Int cellIn) {
    data = d;
    camp = c;
    cell = cellIn;
    // Record, camp and cell are set before the manager learns of the hero, so anything it reads
    // from the hero at that point is filled in.
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->AddRole(this, c);

    if (platform::SpriteRenderer* pic = image.Get()) pic->sprite = "Images/Role/" + d->path_image;
    // A scale of zero or less leaves the template's own scale.
    if (d->int_scale > 0)
        if (platform::GameObject* holder = picture.Get())
            holder->transform().localScale = {d->int_scale, d->int_scale, 1};
    if (platform::WorldText* name = nameText.Get()) {
        name->text = d->string_name;  // shown in the player's language
        // On the band of the card's foot, wherever the picture's scale puts it.
        const float scale = d->int_scale > 0 ? d->int_scale : 1.0f;
        name->transform().localPosition = {0, NameBandCentre * scale, 0};
    }
    if (!CanMove())
        if (platform::GameObject* s = shadow.Get()) s->SetActive(false);

    if (SkillController* s = skill.Get()) {
        s->Create(SkillController::MakeRecord("展示", ESkillTrigger::Show));
        s->attackSkill = s->Create(SkillController::MakeRecord("攻击", ESkillTrigger::All));
        s->hitSkill = s->Create(SkillController::MakeRecord("被击", ESkillTrigger::All));
        s->Create(SkillController::MakeRecord("收益", ESkillTrigger::Coin));
        if (c == Camp::Blue && HasTag(Tags::Upgrade)) s->Create(SkillController::MakeRecord("升级", ESkillTrigger::Upgrade));

        if (d->map_skill)
            for (const auto& [slot, id] : *d->map_skill) {
                // Only slots up to the record's `skill` number are used: with skill = 2, slots 1
                // and 2 are created and slot 3 is passed over.
                if (id.empty() || slot > d->skill) continue;
                if (auto record = SkillRecordOf(id)) s->Create(record);
            }
    }

    // Reset after the first skills are created and before the bars are shown, so anything those
    // skills wrote here is gone by then.
    d->attack = 0;
    d->health = 0;
    if (IRoleViews* views = RoleLinks::views.Get()) views->ShowBars(*this);

    if (SkillController* s = skill.Get()) {
        if (HasTag(Tags::Vampire))
            if (auto record = SkillRecordOf("s2_2_1")) s->Create(record);
        if (HasTag(Tags::BloodSlave))
            if (auto record = SkillRecordOf("s2_4_1")) s->Create(record);
    }
    // Each icon is switched both ways, so it doesn't matter which ones the template leaves on.
    for (const char* word : {Tags::Neutral, Tags::Environment, Tags::Vampire, Tags::BloodSlave})
        ShowTagIcon(word, HasTag(word));

    if (d->map_tag) {
        // A copy: a tag skill's Init may change the role's tags.
        const auto tags = *d->map_tag;
        for (const auto& [key, value] : tags) ApplyTagRecord(value);
    }
}

// Gives the role the skill listed under key 1 of the tag's table entry. A tag without an entry,
// without skills or without that key adds nothing.
void Hero::ApplyTagRecord(const std::string& tag) {
    SkillController* s = skill.Get();
    auto tagData = data::DataMgr::GetTagData(tag);
    if (!s || !tagData || !tagData->skill_num || tagData->skill_num->empty()) return;
    const std::string* skillId = tagData->skill_num->Get(1);
    if (!skillId) return;
    if (tagData->string_type == Tags::BelieverKind) {
        // One believer skill per role: a further believer tag re-dresses the one that is there.
        skill::BaseSkill* existing = s->GetClass({Tags::BelieverKind});
        auto record = SkillRecordOf(*skillId);
        if (!record) return;
        if (existing) {
            // The skill object stays and only its record is swapped, so handles to it remain good;
            // SetTag below then tells it which believer tag applies.
            existing->data = record;
        } else {
            existing = s->Create(record);
        }
        // The cast gives null for a skill without this interface, and also if Create returned
        // null, so both cases pass quietly.
        if (auto* tagged = dynamic_cast<ITagSkill*>(existing)) tagged->SetTag(tag);
        return;
    }
    auto record = SkillRecordOf(*skillId);
    // Skills are compared by name, so one that Init or another tag has already created isn't added
    // twice.
    if (record && !s->Get(record->string_name)) s->Create(record);
}

// A role without a record or without a tag map can't move; one whose map exists but names neither
// kind can.
bool Hero::CanMove() const {
    if (!data || !data->map_tag) return false;
    return !HasValue(data->map_tag, Tags::Building) && !HasValue(data->map_tag, Tags::Environment);
}

bool Hero::HasTag(const std::string& value) const { return data && HasValue(data->map_tag, value); }

// ---- 3. Cells and ranges ----------------------------------------------------------------------------

Vector2Int Hero::GetRandomCell(Camp cc) {
    RoleMgr* mgr = RoleMgr::GetMe();
    static const HeroList none;
    return PickCell(FreeCells(data::RunModel::CurrentLevel(cc), mgr ? mgr->blues : none));
}

// Only the heroes in `moved` block a cell. Those still waiting to be moved don't, so a hero may be
// given a cell that another is about to leave.
Vector2Int Hero::GetRandomCell(const std::vector<Ref<Hero>>& moved) {
    return PickCell(FreeCells(data::RunModel::CurrentLevel(Camp::Blue), moved));
}

// Picks a free cell of the whole board and, if the hero thereby crosses the edge of the blue area,
// changes its side. The cell is only returned, not stored: `cell` must still hold the old place
// when this is called, since the crossing is judged from it.
Vector2Int Hero::GetNeutralCell(const std::vector<Ref<Hero>>& moved) {
    const Vector2Int chosen = PickCell(FreeCells(BoardShapes::WholeBoardLevel, moved));
    if (chosen.x < 0) return chosen;
    const int level = data::RunModel::CurrentLevel(Camp::Blue);
    const bool wasInside = BoardShapes::Contains(level, cell);
    const bool goesInside = BoardShapes::Contains(level, chosen);
    RoleMgr* mgr = RoleMgr::GetMe();
    data::RunModel* run = data::RunModel::Current();
    std::vector<data::RoleRecord>* deck = run ? &run->roles : nullptr;
    std::vector<data::RoleRecord>* out = run ? &run->outRoles : nullptr;
    // Erases every entry of this record from one list and adds it to the other at most once, so a
    // repeated move leaves no duplicates. Without a current run both lists are null and nothing is
    // moved.
    auto move = [this](std::vector<data::RoleRecord>* from, std::vector<data::RoleRecord>* to) {
        if (from) std::erase(*from, data);
        if (to && std::find(to->begin(), to->end(), data) == to->end()) to->push_back(data);
    };
    // A move that stays inside, or stays outside, changes neither the lists nor the camp.
    if (!wasInside && goesInside) {
        move(out, deck);
        // The manager is told while `camp` still holds the old side.
        if (mgr) mgr->ChangeCamp(this, Camp::Blue);
        camp = Camp::Blue;
    } else if (wasInside && !goesInside) {
        move(deck, out);
        if (mgr) mgr->ChangeCamp(this, Camp::Neutral);
        camp = Camp::Neutral;
    }
    return chosen;
}

// Finds the target among the heroes of this hero's own camp, so one from another camp is never in
// range here. IsRoleInRange has no such limit.
bool Hero::IsTargetInRange(const Hero* target, int range) const {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr || !target) return false;
    const HeroList& own = mgr->GetRoles(camp);
    for (Vector2Int offset : RangeOffsets::GetDirections(range)) {
        const Vector2Int c = cell + offset;
        for (const auto& ref : own)
            if (ref.Get() == target && target->cell == c) return true;
    }
    return false;
}

bool Hero::IsRoleInRange(const Hero* hero, int range) const {
    // A negative range means no limit. It is tested before the null check, so even a null hero
    // counts as in range then.
    if (range < 0) return true;
    if (!hero) return false;
    return RangeOffsets::IsWithinRange(cell, hero->cell, range);
}

// ---- 4. Death and removal -----------------------------------------------------------------------------

void Hero::OnDead(bool isRemove) {
    isDead = true;
    if (RoleStateController* machine = controller.Get()) {
        // The state being left must clean up first, because the jump to death below cuts it short.
        if (auto* leaving = dynamic_cast<IExitState*>(machine->curState.Get())) leaving->Clear();
        machine->NextState(true, RoleState::Death);
        // The bound check covers a machine whose list of states is too short to hold the death
        // state.
        BaseState* death = RoleState::Death < static_cast<int>(machine->states.size())
                               ? machine->states[RoleState::Death].Get()
                               : nullptr;
        // DeadStay is called only if the machine really arrived in the death state, as NextState
        // may have led elsewhere.
        if (death && machine->curState.Get() == death)
            if (auto* dying = dynamic_cast<IDeathState*>(death)) dying->DeadStay();
    }
    // Red heroes have no card to move, and without isRemove the card stays in the deck. The
    // graveyard takes a record only once, so dying twice doesn't list it twice.
    if (camp != Camp::Red && isRemove && data) {
        if (data::RunModel* run = data::RunModel::Current())
            if (std::find(run->graveyards.begin(), run->graveyards.end(), data) == run->graveyards.end())
                run->graveyards.push_back(data);
        data::DataMgr::DeleteCard(data);
    }
}

void Hero::Delete() {
    isDead = true;
    if (SkillController* s = skill.Get()) s->Delete();
    if (auto* engine = platform::Engine::Instance()) {
        // Tweens may be tied to the object or to this component, so both are stopped before the
        // object goes; a running one would otherwise work on a destroyed target.
        engine->tweens().KillTarget(gameObject().Life());
        engine->tweens().KillTarget(Life());
    }
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->RemoveRole(this, camp);
    platform::GameObject::Destroy(&gameObject());
}

void Hero::OnDestroy() {
    // Covers heroes destroyed by another way than Delete. After Delete it is a second call for the
    // same hero, so RemoveRole must put up with a role that is already gone.
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->RemoveRole(this, camp);
}

// ---- 5. Tags -------------------------------------------------------------------------------------------------

void Hero::AddTag(const std::string& k, const std::string& t) {
    if (!data) return;
    if (!data->map_tag) data->map_tag.emplace();
    // Neither a key nor a value may occur twice: a key in use keeps its old tag, and a tag already
    // present under another key isn't applied again.
    if (data->map_tag->contains(k) || HasValue(data->map_tag, t)) return;
    data->map_tag->insert_or_assign(k, t);
    if (t == Tags::Neutral || t == Tags::Environment) {
        ShowTagIcon(t, true);
    } else if (t == Tags::Upgrade) {
        if (SkillController* s = skill.Get()) s->Create(SkillController::MakeRecord("升级", ESkillTrigger::Upgrade));
    } else {
        // A role made a blood slave wears the slave's mark.
        if (t == Tags::BloodSlave) ShowTagIcon(t, true);
        // The tag is already in the map here, so the new skill finds it when it looks.
        ApplyTagRecord(t);
    }
}

void Hero::RemoveTag(const std::string& k) {
    if (!data || !data->map_tag) return;
    const std::string* value = data->map_tag->Get(k);
    if (!value) return;
    // Copied because the pointer leads into the map entry that the next line erases.
    const std::string removed = *value;
    data->map_tag->erase(k);
    if (removed == Tags::Neutral || removed == Tags::Environment) ShowTagIcon(removed, false);
}

// Removes the first entry with this value, whatever its key, and leaves the icons as they are.
void Hero::RemoveTag2(const std::string& v) {
    if (!data || !data->map_tag) return;
    for (auto it = data->map_tag->begin(); it != data->map_tag->end(); ++it)
        if (it->second == v) {
            data->map_tag->erase(it);
            // The erased iterator can't be advanced, so the search has to end here.
            return;
        }
}

void Hero::ShowTagIcon(const std::string& name, bool flag) {
    platform::GameObject* node = _tagNode.Get();
    if (!node) return;
    // The icon's node carries the tag word itself as its name; a word without a node is ignored.
    if (platform::Transform* child = node->transform().Find(name)) child->gameObject().SetActive(flag);
}

// ---- 6. Placement, badge and texts ------------------------------------------------------------------------------

void Hero::SetPosition(platform::Vec3 p) {
    transform().SetPosition(p);
    SetOrder(p.y);
}

void Hero::SetOrder(float y) {
    // Lower on the board means further in front: y = 2.34 gives 100 - 23 = 77, and y = -1.5 gives
    // 115. Heights within the same tenth share an order.
    order = 100 - static_cast<int>(std::trunc(y * 10));
    SetDrawOrder(order);
}

// Applies an order to every part without touching `order`, so a role lifted for a while can be put
// back with SetDrawOrder(order). With 77 the shadow gets 76, the picture 77, the name, badge,
// icons and text backgrounds 78, and the numbers 79.
void Hero::SetDrawOrder(int drawn) {
    if (platform::SpriteRenderer* pic = image.Get()) pic->sortingOrder = drawn;
    // The rest of the role keeps its place around the picture: the shadow under it, the badge and texts over it.
    if (platform::GameObject* s = shadow.Get())
        if (auto* r = s->GetComponent<platform::SpriteRenderer>()) r->sortingOrder = drawn - 1;
    if (platform::SpriteRenderer* icon = targetIcon.Get()) icon->sortingOrder = drawn + 1;
    if (platform::WorldText* name = nameText.Get()) name->sortingOrder = drawn + 1;
    for (platform::WorldText* text : {targetText.Get(), coinText.Get(), timeText.Get()})
        if (text) text->sortingOrder = drawn + 2;
    // A small text's backgrounds (the wool, the believer's sun) lie between the picture and the text.
    for (platform::WorldText* text : {coinText.Get(), timeText.Get()}) {
        // The backgrounds are looked for under the text's parent; a text without one has none to
        // order.
        platform::Transform* holder = text ? text->transform().parent() : nullptr;
        if (!holder) continue;
        std::vector<platform::SpriteRenderer*> backs;
        holder->gameObject().GetComponentsInChildren(backs, true);
        for (auto* r : backs) r->sortingOrder = drawn + 1;
    }
    if (platform::GameObject* node = _tagNode.Get()) {
        std::vector<platform::SpriteRenderer*> icons;
        node->GetComponentsInChildren(icons, true);
        for (auto* r : icons) r->sortingOrder = drawn + 1;
    }
}

// Clears the badge text and the values gathered in the record, buffs included.
void Hero::InitShow() {
    if (platform::WorldText* text = targetText.Get()) text->text = "0";
    if (!data) return;
    data->attack = 0;
    data->health = 0;
    data->coinBuff = 0;
    data->attackBuff = 0;
}

// The number comes from the record; the first argument isn't used. Zero or less returns early and
// leaves the badge as it was, so it takes Hide to remove an old one.
void Hero::Show(int, TipType type) {
    if (!data) return;
    const int number = type == TipType::Attack ? data->GetAttack() : data->GetCoin();
    if (number <= 0) return;
    platform::SpriteRenderer* icon = targetIcon.Get();
    if (icon) icon->sprite = type == TipType::Attack ? attackSprite : coinSprite;
    if (platform::WorldText* text = targetText.Get()) text->text = std::to_string(number);
    if (!icon) return;
    platform::GameObject& badge = icon->gameObject();
    badge.SetActive(true);
    // The badge pops up: a quick swell from small to its own size.
    if (platform::Engine::Instance()) {
        // An unfinished swell is stopped first, or two tweens would write the same scale. OutBack
        // runs a little past full size before it settles at 1.
        platform::Engine::Get().tweens().KillTarget(badge.Life());
        badge.transform().localScale = {0.5f, 0.5f, 1};
        platform::DoScale(badge.transform(), {1, 1, 1}, 0.2f).SetEase(platform::Ease::OutBack);
    }
}

void Hero::Hide() {
    if (platform::WorldText* text = targetText.Get()) text->text = "0";
    if (platform::SpriteRenderer* icon = targetIcon.Get()) icon->gameObject().SetActive(false);
}

namespace {
void ShowTextHolder(platform::WorldText* text, bool flag) {
    if (!text) return;
    // The flag alone isn't enough: an empty text or "0" keeps the holder hidden, while "12" shows
    // it.
    const bool show = flag && !text->text.empty() && text->text != "0";
    // The text's holder is its parent (the text sits on a child of the holder).
    platform::Transform* holder = text->transform().parent();
    (holder ? holder->gameObject() : text->gameObject()).SetActive(show);
}
}  // namespace

void Hero::ShowOrHide(bool flag) { ShowTextHolder(coinText.Get(), flag); }
void Hero::ShowOrHide2(bool flag) { ShowTextHolder(timeText.Get(), flag); }

void Hero::ShowOrHideTag(bool flag) {
    if (platform::GameObject* node = _tagNode.Get()) node->SetActive(flag);
}

// ---- 7. Tapping ---------------------------------------------------------------------------------------------------

void Hero::OnPointerClick(const platform::PointerEvent&) {
    // A wall is a Hero too, but a tap on it does nothing.
    if (dynamic_cast<Wall*>(this)) return;
    IRoleTaps* taps = RoleLinks::taps.Get();
    if (taps && taps->TapBlocked()) return;
    RoleStateController* machine = controller.Get();
    BaseState* state = machine ? machine->curState.Get() : nullptr;
    // Details open only from the idle state, so a tap during any other state, or on a role without
    // a state machine, is dropped.
    if (!state || state->StateName() != RoleState::Names[RoleState::Idle]) return;
    if (taps) taps->OpenRoleDetail(*this);
}

}  // namespace game
