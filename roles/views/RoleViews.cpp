/*
 * Builds what floats around a hero: two bars as child objects, the tip queue, and the recipes for
 * their pictures. Adding a tip or redrawing the bars goes through Attach, which creates the parts
 * once and afterwards finds them through the hero's own references. RegisterTemplates supplies the
 * tip prefabs and the picture makers, which are chosen by path prefix. Install binds a Views
 * object that forwards the roles' calls to the free functions here.
 */
#include "roles/views/RoleViews.h"

#include <optional>

#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/Translation.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleTemplate.h"
#include "roles/views/DpBar.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleTipView.h"
#include "roles/views/RoleViewController.h"

namespace game::RoleViews {

using platform::GameObject;
using platform::PictureRecipe;

namespace {

// Each prefix is both the start of a sprite path and the key its maker is registered under. The
// makers cut it off by length, so they must only be given paths that begin with it.
constexpr const char* BarPictures = "Images/RoleBars/";
constexpr const char* TipPictures = "Images/RoleTips/";
constexpr const char* CoinPictures = "Images/切图/货币/coin_";
constexpr float BarWidth = 0.8f;
constexpr float BarHeight = 0.09f;
// The frame is drawn at 250, the health and durability fills at 251 and the attack fill at 252, so
// attack lies over health on the shared bar.
constexpr int BarOrder = 250;

platform::SpriteRenderer* AddPicture(GameObject& object, const std::string& part, platform::Vec2 size, int order,
                                     platform::Vec2 pivot = {0.5f, 0.5f}) {
    auto* r = object.AddComponent<platform::SpriteRenderer>();
    r->sprite = std::string(BarPictures) + part;
    r->size = size;
    r->pivot = pivot;
    r->sortingOrder = order;
    return r;
}

// A fill that grows from the bar's left edge: its x scale is the fill.
GameObject* MakeFill(GameObject& bar, const char* name, const std::string& part, int order) {
    auto* fill = GameObject::Create(name, &bar.transform());
    // This offset and the pivot x of 0 belong together: the object's origin sits on the bar's left
    // edge, at -0.4, so at an x scale of 0.5 the fill covers -0.4 to 0. A centred pivot would make
    // it shrink from both ends.
    fill->transform().localPosition = {-BarWidth * 0.5f, 0, 0};
    AddPicture(*fill, part, {BarWidth, BarHeight}, order, {0, 0.5f});
    return fill;
}

GameObject* MakeBar(Hero& hero, const char* name, float y) {
    auto* bar = GameObject::Create(name, &hero.transform());
    bar->transform().localPosition = {0, y, 0};
    auto* frame = GameObject::Create("frame", &bar->transform());
    // The extra 0.04 leaves a rim of 0.02 on each side of a full fill.
    AddPicture(*frame, "Frame", {BarWidth + 0.04f, BarHeight + 0.04f}, BarOrder);
    // A new bar starts hidden, so attaching the views alone puts nothing on screen.
    bar->SetActive(false);
    return bar;
}

std::optional<PictureRecipe> BarPicture(const std::string& path) {
    const std::string part = path.substr(std::string(BarPictures).size());
    PictureRecipe p;
    p.shape = PictureRecipe::Shape::Rect;
    p.size = {64, 8};
    p.borderWidth = 0;
    p.border = platform::Color::Clear();
    if (part == "Frame") {
        p.fill = platform::Color::Rgb(0x101010, 200);
    } else if (part == "Attack") {
        p.fill = platform::Color::Rgb(0xD83A3A);
    } else if (part == "Health") {
        p.fill = platform::Color::Rgb(0xE8E8F0);
    } else if (part == "Durability") {
        p.fill = platform::Color::Rgb(0x4AA0E0);
    } else {
        // An unknown part name yields no recipe instead of a bar in a default colour; a new bar
        // part needs its own branch here.
        return std::nullopt;
    }
    return p;
}

std::optional<PictureRecipe> TipPicture(const std::string& path) {
    const std::string part = path.substr(std::string(TipPictures).size());
    PictureRecipe p;
    p.size = {48, 48};
    p.borderWidth = 3;
    p.border = platform::Color::Rgb(0x202020);
    // The circle is the default that Coin and Blood keep; the other kinds replace it in their
    // branch.
    p.shape = PictureRecipe::Shape::Circle;
    if (part == "Attack") {
        p.shape = PictureRecipe::Shape::Diamond;
        p.fill = platform::Color::Rgb(0xD23C3C);
    } else if (part == "Coin") {
        p.fill = platform::Color::Rgb(0xE8C040);
    } else if (part == "Durable") {
        p.shape = PictureRecipe::Shape::Hexagon;
        p.fill = platform::Color::Rgb(0x4AA0E0);
    } else if (part == "Upgrade") {
        p.shape = PictureRecipe::Shape::Diamond;
        p.fill = platform::Color::Rgb(0x58C058);
        p.label = "↑";
    } else if (part == "Blood") {
        p.fill = platform::Color::Rgb(0xB01828);
    } else if (part == "Back") {
        p.shape = PictureRecipe::Shape::RoundRect;
        p.size = {96, 48};
        p.fill = platform::Color::Rgb(0x505860);
        // The label is translated when the recipe is made, and this picture is twice as wide as
        // the other icons to hold a word instead of a symbol.
        p.label = platform::Translation::Shown("离场");
        p.labelSize = 26;
    } else {
        return std::nullopt;
    }
    return p;
}

// Silver coins, larger for larger amounts.
std::optional<PictureRecipe> CoinPicture(const std::string& path) {
    int size = 0;
    try {
        // The size is the number after the prefix: "coin_3" gives a circle of 58 by 58 with a
        // label of size 24. A missing or out-of-range number makes stoi throw, which ends as "no
        // picture" below.
        size = std::stoi(path.substr(std::string(CoinPictures).size()));
    } catch (...) {
        return std::nullopt;
    }
    PictureRecipe p;
    p.shape = PictureRecipe::Shape::Circle;
    p.size = {40 + 6 * size, 40 + 6 * size};
    p.fill = platform::Color::Rgb(0xD8D8E0);
    p.border = platform::Color::Rgb(0x707080);
    p.borderWidth = 3;
    p.label = platform::Translation::Mark("银", "S");
    p.labelSize = 18 + 2 * size;
    p.labelColor = platform::Color::Rgb(0x404050);
    return p;
}

// The views as the roles reach them. A number tip of kind Back is the "out" tip of a role that drops out,
// shown at once.
class Views final : public IRoleViews {
public:
    void Loop(Hero& hero, float t) override {
        if (RoleViewController* views = Attach(hero)) views->Loop(t);
    }
    void ShowBars(Hero& hero) override { RoleViews::ShowBars(hero); }
    void ShowOrHideBars(Hero& hero, bool flag) override { RoleViews::ShowOrHideBars(hero, flag); }
    void AddTextTip(Hero& hero, const std::string& msg, TipType type, int state) override {
        RoleViews::AddTip(hero, msg, type, state);
    }
    void AddTip(Hero& hero, int value, TipType type, int state) override {
        // For Back the value and state are ignored and the tip bypasses the queue, so even a value
        // of 0 shows it, where the number path would drop it.
        if (type == TipType::Back) {
            AddTipOut(hero);
            return;
        }
        RoleViews::AddTip(hero, value, type, state);
    }
    void AddPayingTip(Hero& hero, int value, TipType type, int state, std::function<void()> onEnd) override {
        // The callback travels with the queued tip. A value of 0 queues nothing, so onEnd is then
        // dropped without being run.
        RoleViews::AddTip(hero, value, type, state, std::move(onEnd));
    }
};

}  // namespace

RoleViewController* Attach(Hero& hero) {
    // Nothing may be hung on a hero that is going away; callers have to test for null.
    if (hero.IsDestroying()) return nullptr;
    // This reference is what makes repeated calls harmless: once it is set, neither the queue nor
    // the bars are built again.
    if (RoleViewController* views = hero.views.Get()) return views;
    auto* object = GameObject::Create("views", &hero.transform());
    auto* views = object->AddComponent<RoleViewController>();
    views->role = &hero;
    hero.views = views;

    // Each bar is tested on its own, so one the hero already has is kept and only the missing one
    // is built.
    if (!hero.hpBar) {
        auto* bar = hero.gameObject().AddComponent<HpBar>();
        bar->role = &hero;
        GameObject* holder = MakeBar(hero, "hpBar", -0.5f);
        bar->bar = holder;
        bar->healthBar = MakeFill(*holder, "health", "Health", BarOrder + 1);
        bar->attackBar = MakeFill(*holder, "attack", "Attack", BarOrder + 2);
        hero.hpBar = bar;
    }
    if (!hero.dpBar) {
        auto* bar = hero.gameObject().AddComponent<DpBar>();
        bar->role = &hero;
        // The centres are 0.12 apart and each frame is 0.13 high, so the durability bar sits
        // directly under the health bar, their frames overlapping by 0.01.
        GameObject* holder = MakeBar(hero, "dpBar", -0.62f);
        bar->bar = holder;
        bar->durabilityBar = MakeFill(*holder, "durability", "Durability", BarOrder + 1);
        hero.dpBar = bar;
    }
    return views;
}

void ShowBars(Hero& hero) {
    // Attach comes first because it fills the two bar references read below. A hero without a
    // record still gets its views, but nothing is drawn.
    if (!Attach(hero) || !hero.data) return;
    if (HpBar* hp = hero.hpBar.Get())
        hp->ShowBar(hero.data->GetAttack(), hero.data->GetMaxAttack(), hero.data->GetHealth());
    if (DpBar* dp = hero.dpBar.Get()) dp->ShowBar();
}

void ShowOrHideBars(Hero& hero, bool flag) {
    // Does not attach anything: a hero that has no bars yet is left as it is.
    if (HpBar* hp = hero.hpBar.Get()) hp->ShowOrHide(flag);
    if (DpBar* dp = hero.dpBar.Get()) dp->ShowOrHide(flag);
}

void AddTip(Hero& hero, int value, TipType type, int state, std::function<void()> callback) {
    if (RoleViewController* views = Attach(hero)) views->AddTip(value, type, state, std::move(callback));
}

void AddTip(Hero& hero, const std::string& msg, TipType type, int state, std::function<void()> callback) {
    if (RoleViewController* views = Attach(hero)) views->AddTip(msg, type, state, std::move(callback));
}

void AddTipOut(Hero& hero) {
    if (RoleViewController* views = Attach(hero)) views->AddTipOut();
}

void RegisterTemplates() {
    using platform::Prefabs;
    // ShowTip calls this for every tip, so the usual case has to end here. The picture makers are
    // registered in the same pass as the prefabs and need no test of their own.
    if (Prefabs::Has(RoleViewController::TipPath) && Prefabs::Has(RoleViewController::PopTipPath)) return;
    Prefabs::Register(RoleViewController::TipPath,
                      [](platform::Transform* parent) { return RoleTipView::BuildTemplate(parent, false); });
    Prefabs::Register(RoleViewController::PopTipPath,
                      [](platform::Transform* parent) { return RoleTipView::BuildTemplate(parent, true); });
    platform::Assets::RegisterPictureMaker(BarPictures, BarPicture);
    platform::Assets::RegisterPictureMaker(TipPictures, TipPicture);
    platform::Assets::RegisterPictureMaker(CoinPictures, CoinPicture);
}

void Register() {
    RegisterTemplates();
    // Roles made from the template get their views while being built; for others the first tip or
    // bar redraw attaches them.
    AddRoleTemplatePart("views", [](GameObject&, Hero& hero) { Attach(hero); });
}

void Install(const platform::Living& owner) {
    // Static, so the object that the links refer to outlives any owner it is bound for.
    static Views views;
    Register();
    RoleLinks::views.Bind(views, owner);
}

}  // namespace game::RoleViews
