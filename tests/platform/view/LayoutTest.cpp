// Layout groups, content size fitters and layout sizes of texts.
#include <gmock/gmock.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewFixture.h"

using platform::ContentSizeFitter;
using platform::GameObject;
using platform::GridLayoutGroup;
using platform::HorizontalLayoutGroup;
using platform::TextAnchor;
using platform::UiRect;
using platform::Vec2;
using platform::VerticalLayoutGroup;

namespace {

// Shared setup for the layout tests. Each test builds a group with Group, sets its layout
// component, runs a layout and compares child corners through Corners and ExpectNear, so expected
// positions read from the top left even though the rects themselves have y pointing up.
class LayoutTest : public wktest::ViewTest {
protected:
    void SetUp() override {
        MakeEngine({720, 1280});  // scale 1: canvas units are pixels
        canvas = MakeCanvas();
    }
    // A group's element with children of the given sizes.
    UiRect* Group(Vec2 size, const std::vector<Vec2>& children) {
        // Children are named c0, c1 and so on in the order of the list. The expected corners are
        // matched to them by index, so that order matters.
        UiRect* g = MakeRect(canvas->transform(), "Group", size);
        // Appended rather than "c" + ...: g++ 12 warns falsely on that std::string operator at -O2.
        for (size_t i = 0; i < children.size(); ++i)
            MakeRect(g->transform(), std::string("c").append(std::to_string(i)), children[i]);
        return g;
    }
    // The top-left corner of a child relative to its parent's top-left corner (x right, y down).
    static Vec2 TopLeft(const UiRect& child) {
        // The child must have a parent with a UiRect, since the result is dereferenced at once.
        const UiRect* parent = child.parentRect();
        const auto pr = parent->rect();
        const auto cr = child.rect();
        const auto& p = child.transform().localPosition;
        // localPosition places the child's pivot in the parent's space, and cr is measured from
        // that pivot; the child's own rotation and scale are not applied. With centred pivots, a
        // 100x30 child at (-90, 165) in a 300x400 parent gives x = -90 - 50 + 150 = 10 and y = 200
        // - (165 + 15) = 20.
        return {p.x + cr.x - pr.x, pr.yMax() - (p.y + cr.yMax())};
    }
    // Corners of the active children in sibling order. A child with ignoreLayout set is still
    // listed, because only activeSelf is looked at.
    std::vector<Vec2> Corners(UiRect& group) {
        std::vector<Vec2> out;
        for (const auto& child : group.gameObject().children())
            if (child->activeSelf()) out.push_back(TopLeft(*child->GetComponent<UiRect>()));
        return out;
    }
    static void ExpectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
        // The sizes must match before want is indexed below. A failed ASSERT leaves only this
        // helper, so the calling test goes on.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << what << " #" << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << what << " #" << i;
        }
    }
    platform::Canvas* canvas = nullptr;
};

// One alignment and the corners it should give, in child order.
struct ColumnCase {
    const char* name;
    TextAnchor alignment;
    std::vector<Vec2> corners;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    // Children 100x30, 60x40, 80x50 in a 300x400 column; padding l10 r20 t20 b0, spacing 5: block 130 high.
    const ColumnCase cases[] = {
        {"upper left", TextAnchor::UpperLeft, {{10, 20}, {10, 55}, {10, 100}}},
        {"middle center", TextAnchor::MiddleCenter, {{95, 145}, {115, 180}, {105, 225}}},
        {"lower right", TextAnchor::LowerRight, {{180, 270}, {220, 305}, {200, 350}}},
    };
    // Padding leaves 270x380 of the group. Middle centre puts the 100 wide child at 10 + (270 -
    // 100) / 2 = 95 and starts the block at 20 + (380 - 130) / 2 = 145; the next child follows at
    // 145 + 30 + 5 = 180. Lower right ends each child at 300 - 20 = 280 and starts the block at
    // 400 - 130 = 270.
    for (const auto& c : cases) {
        UiRect* g = Group({300, 400}, {{100, 30}, {60, 40}, {80, 50}});
        auto* v = g->gameObject().AddComponent<VerticalLayoutGroup>();
        v->padding = {10, 20, 20, 0};
        v->spacing = 5;
        v->childAlignment = c.alignment;
        // Lays the group out directly, so the corners can be read without running a frame.
        v->Rebuild();
        ExpectNear(Corners(*g), c.corners, c.name);
        GameObject::Destroy(&g->gameObject());
        // A frame runs after the destroy, before the next case adds its own group to the same
        // canvas.
        Frames();
    }
}

// First the group sets the child sizes: two gaps of 10 leave 300 of the 320 width, so each child
// gets 100 and they start at 0, 110 and 220. Their height becomes the full 100.
TEST_F(LayoutTest, HorizontalGroupSharesRoomWhenItControlsAndExpands) {
    UiRect* g = Group({320, 100}, {{50, 20}, {50, 20}, {50, 20}});
    auto* h = g->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childControlWidth = true;
    h->childForceExpandWidth = true;
    h->childControlHeight = true;
    h->childForceExpandHeight = true;
    h->Rebuild();
    ExpectNear(Corners(*g), {{0, 0}, {110, 0}, {220, 0}}, "expanded");
    for (const auto& child : g->gameObject().children()) {
        EXPECT_NEAR(child->GetComponent<UiRect>()->size().x, 100, 1e-3f);
        EXPECT_NEAR(child->GetComponent<UiRect>()->size().y, 100, 1e-3f);
    }
    // Without control the children keep their sizes, at the alignment.
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // The first layout left the children at 100x100, and a group without control does not bring
    // back earlier sizes, so they are set by hand.
    for (const auto& child : g->gameObject().children()) child->GetComponent<UiRect>()->SetSize({50, 20});
    h->childAlignment = TextAnchor::MiddleRight;
    h->Rebuild();
    // Three widths of 50 and two gaps make 170, so the row starts at 320 - 170 = 150. Vertically
    // each child sits at (100 - 20) / 2 = 40.
    ExpectNear(Corners(*g), {{150, 40}, {210, 40}, {270, 40}}, "kept sizes");
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenAreLeftOut) {
    UiRect* g = Group({300, 300}, {{10, 10}, {10, 10}, {10, 10}});
    g->gameObject().children()[0]->SetActive(false);
    // This child stays active, so it tests ignoreLayout apart from the inactive case above.
    g->gameObject().children()[1]->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
    auto* v = g->gameObject().AddComponent<VerticalLayoutGroup>();
    v->Rebuild();
    EXPECT_EQ(v->rectChildren().size(), 1u);
    // The third child lands at the very top, which shows that the two left out take no room
    // either: each is 10 high and would have pushed it down.
    EXPECT_NEAR(TopLeft(*g->gameObject().children()[2]->GetComponent<UiRect>()).y, 0, 1e-3f);
}

// One grid set-up with the corners of its five cells in child order. The count goes to
// constraintCount in every case, also the flexible one, where it is 0.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    std::vector<Vec2> corners;
};

// Cells of 100x50 with gaps of 10 repeat every 110 across and 60 down. The flexible grid fits
// three columns, as 3 * 100 + 2 * 10 = 320 is within 340 and a fourth would need 430. Two rows for
// five cells also need three columns, hence the same corners. From the upper right the block stays
// at the left of the group, but each row fills from x = 110 back to 0.
TEST_F(LayoutTest, GridFillsRowsByConstraintAndCorner) {
    const GridCase cases[] = {
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"flexible in 340", GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Corner::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"two rows", GridLayoutGroup::Constraint::FixedRowCount, 2, GridLayoutGroup::Corner::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"from upper right", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperRight,
         {{110, 0}, {0, 0}, {110, 60}, {0, 60}, {110, 120}}},
    };
    for (const auto& c : cases) {
        // The odd 7x7 size shows that the grid sets its children to cellSize, as the width check
        // below confirms.
        UiRect* g = Group({340, 400}, std::vector<Vec2>(5, Vec2{7, 7}));
        auto* grid = g->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->Rebuild();
        ExpectNear(Corners(*g), c.corners, c.name);
        EXPECT_NEAR(g->gameObject().children()[0]->GetComponent<UiRect>()->size().x, 100, 1e-3f) << c.name;
        GameObject::Destroy(&g->gameObject());
        Frames();
    }
}

// The width is the widest child plus side padding, 100 + 5 + 5 = 110. The height is 30 + 4 + 40
// plus 10 above and below, which makes 94; the starting 50x50 plays no part.
TEST_F(LayoutTest, ContentSizeFitterMakesAColumnFitItsChildren) {
    UiRect* g = Group({50, 50}, {{100, 30}, {60, 40}});
    auto* v = g->gameObject().AddComponent<VerticalLayoutGroup>();
    v->padding = {5, 5, 10, 10};
    v->spacing = 4;
    auto* fit = g->gameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames();  // the interface lays itself out every frame
    EXPECT_NEAR(g->size().x, 110, 1e-3f);
    EXPECT_NEAR(g->size().y, 94, 1e-3f);
    // A child that grows makes the column grow at the next layout.
    g->gameObject().children()[1]->GetComponent<UiRect>()->SetSize({60, 100});
    Frames();
    // The second child is now 100 high: 30 + 4 + 100 + 20 = 154.
    EXPECT_NEAR(g->size().y, 154, 1e-3f);
}

TEST_F(LayoutTest, TextReportsItsSizeAndWrapsAtItsWidth) {
    // The headless backend measures narrow glyphs 0.55 and wide ones 1.0 of the font size, lines 1.2.
    UiRect* r = MakeRect(canvas->transform(), "Label", {50, 10});
    auto* text = r->gameObject().AddComponent<platform::Text>();
    text->fontSize = 20;
    text->text = "abcd efgh";
    // Nine glyphs, the space included, at 0.55 * 20 = 11 each. The preferred width is that of the
    // unwrapped line, even though the rect is only 50 wide.
    EXPECT_NEAR(text->preferredWidth(), 9 * 11, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 48, 1e-3f);  // wraps into two lines at 50 wide
    text->wrap = false;
    // Without wrapping there is one line of 1.2 * 20 = 24, whatever the rect's width.
    EXPECT_NEAR(text->preferredHeight(), 24, 1e-3f);
    auto* fit = r->gameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    text->text = "城墙";
    // Rebuilds this rect directly instead of waiting for a frame. Two wide glyphs of 20 give the
    // width of 40, and one line gives the height of 24.
    platform::LayoutRebuilder::Rebuild(r->transform());
    EXPECT_NEAR(r->size().x, 40, 1e-3f);
    EXPECT_NEAR(r->size().y, 24, 1e-3f);
}

}  // namespace
