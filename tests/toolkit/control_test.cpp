/*
 * Builds small trees of controls and checks the bookkeeping that creating, moving, enabling and
 * destroying them leaves behind: sibling links, inherited colours, focus, disable counts, timers
 * and coordinates. Except for the coordinate test, each one opens a Scene first and hangs its
 * controls below that screen, so the controls, declared later, are destroyed before it. Creation
 * order matters, since new children are appended and the newest takes the focus. Focus, the timer
 * list and the outside-parent count are globals that outlive a control, so checks on the two
 * counts compare with a value read earlier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixture.h"

namespace {

// A screen under the display window, drawing into its canvas.
struct Scene {
    CScreenWnd screen;
    // The colours given here are what a child created with Inherit must end up with: black text on
    // (0, 0, 64).
    Scene() { screen.Create(g_displayWnd, CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(0, 0, 0), CGfxColour(0, 0, 64)); }
};

}  // namespace

using ControlTree = ToolkitTest;

TEST_F(ControlTree, CreateLinksInheritsAndTakesFocus) {
    Scene s;
    CControlWnd a, b;
    ASSERT_TRUE(a.Create(&s.screen, CGfxRect(10, 10, 50, 50), "A", 0, 5, CGfxColour::Inherit(), CGfxColour(1, 2, 3)));
    ASSERT_TRUE(b.Create(&s.screen, CGfxRect(20, 20, 60, 60), "B", kStyleFramed | kStyleDraggable, 6,
                         CGfxColour(9, 9, 9), CGfxColour::Inherit()));
    EXPECT_EQ(s.screen.firstChild, &a);
    EXPECT_EQ(s.screen.lastChild, &b);
    EXPECT_EQ(a.nextSibling, &b);
    EXPECT_EQ(b.prevSibling, &a);
    EXPECT_EQ(a.ownerScreen, g_displayWnd);
    EXPECT_EQ(a.textColour, CGfxColour(0, 0, 0));
    EXPECT_EQ(b.faceColour, CGfxColour(0, 0, 64));
    // b was created last, so it has taken the focus over from a.
    EXPECT_EQ(g_focusWnd, &b);
    // Framed: the shadow is not part of the hit area; the title bar drags.
    EXPECT_EQ(b.hitRect, CGfxRect(0, 0, 34, 34));
    // b is 40 by 40; the shadow takes 6 pixels off the right and bottom, leaving 34, and only the
    // top 28 rows drag.
    EXPECT_EQ(b.dragRect, CGfxRect(0, 0, 34, 28));
    EXPECT_EQ(a.dragRect, CGfxRect::Empty());
    // Without a parent, -1 colours are black on grey.
    CControlWnd top;
    ASSERT_TRUE(top.Create(nullptr, CGfxRect(0, 0, 5, 5), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()));
    EXPECT_EQ(top.faceColour, CGfxColour(192, 192, 192));
    // Already last among its siblings, so the order must not change; moving a afterwards does swap
    // the two.
    b.BringToFront(false);
    EXPECT_EQ(s.screen.lastChild, &b);
    a.BringToFront(false);
    EXPECT_EQ(s.screen.lastChild, &a);
    EXPECT_EQ(s.screen.firstChild, &b);
}

TEST_F(ControlTree, EnableCountCases) {
    Scene s;
    struct Step {
        bool enable;
        int count;
        bool enabled;
    };
    struct Case {
        const char* name;
        uint32_t style;
        std::vector<Step> steps;
    };
    // A control is disabled exactly while its count is above 0. An extra enable is remembered:
    // from -1, the first disable only reaches 0 and leaves the control enabled, and it takes a
    // second to reach 1.
    const Case cases[] = {
        {"created disabled needs one enable", kStyleDisabled, {{true, 0, true}}},
        {"enable on enabled goes to -1", 0, {{true, -1, true}, {false, 0, true}, {false, 1, false}}},
        {"two disables need two enables", 0, {{false, 1, false}, {false, 2, false}, {true, 1, false}, {true, 0, true}}},
    };
    for (const Case& c : cases) {
        CControlWnd w;
        ASSERT_TRUE(w.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", c.style, 1, CGfxColour(), CGfxColour()));
        EXPECT_EQ(w.IsEnabled(), !(c.style & kStyleDisabled)) << c.name;
        for (const Step& st : c.steps) {
            w.Enable(st.enable, false);
            EXPECT_EQ(w.disableCount, st.count) << c.name;
            EXPECT_EQ(w.IsEnabled(), st.enabled) << c.name;
            // The style bit has to agree with the count after each step, not only at creation.
            EXPECT_EQ((w.style & kStyleDisabled) != 0, !st.enabled) << c.name;
        }
    }
    // A child disabled on its own stays so after its parent is disabled and enabled.
    CControlWnd parent, child, other;
    parent.Create(&s.screen, CGfxRect(0, 0, 100, 100), "", 0, 1, CGfxColour(), CGfxColour());
    child.Create(&parent, CGfxRect(0, 0, 10, 10), "", 0, 2, CGfxColour(), CGfxColour());
    other.Create(&parent, CGfxRect(0, 0, 10, 10), "", 0, 3, CGfxColour(), CGfxColour());
    child.Enable(false, false);
    parent.Enable(false, false);
    EXPECT_FALSE(other.IsEnabled());
    parent.Enable(true, false);
    EXPECT_FALSE(child.IsEnabled());
    EXPECT_TRUE(other.IsEnabled());
    // Linked parts follow their head.
    CControlWnd head, part1, part2, loose;
    // Linked parts are found by sibling order: part1 and part2 come straight after head and carry
    // kStyleLinked, while loose lacks the style and so keeps its own state.
    head.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 10, CGfxColour(), CGfxColour());
    part1.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", kStyleLinked, 11, CGfxColour(), CGfxColour());
    part2.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", kStyleLinked, 12, CGfxColour(), CGfxColour());
    loose.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 13, CGfxColour(), CGfxColour());
    head.Enable(false, false);
    EXPECT_FALSE(part1.IsEnabled());
    EXPECT_FALSE(part2.IsEnabled());
    EXPECT_TRUE(loose.IsEnabled());
}

TEST_F(ControlTree, OutsideParentCountFollowsMovesAndDestruction) {
    Scene s;
    const int base = g_outsideParentCount;
    CControlWnd w;
    // The right edge, 700, lies past the screen's 640; sticking out partly is enough to be
    // counted.
    w.Create(&s.screen, CGfxRect(600, 0, 700, 20), "", 0, 1, CGfxColour(), CGfxColour());
    EXPECT_EQ(g_outsideParentCount, base + 1);
    w.MoveTo(CGfxRect(0, 0, 100, 20), false);
    EXPECT_EQ(g_outsideParentCount, base);
    // One pixel beyond the left edge counts as well.
    w.MoveTo(CGfxRect(-1, 0, 99, 20), false);
    EXPECT_EQ(g_outsideParentCount, base + 1);
    // Destroying a control that still sticks out must take it off the count, or the total would
    // stay one too high.
    w.Destroy();
    EXPECT_EQ(g_outsideParentCount, base);
    // The hit rectangle that covered the control follows its size.
    CControlWnd m;
    m.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    m.MoveTo(CGfxRect(5, 5, 35, 25), true);
    EXPECT_EQ(m.hitRect, CGfxRect(0, 0, 30, 20));
}

TEST_F(ControlTree, DestroyTakesTheSubtreeAndPassesFocusUp) {
    Scene s;
    auto parent = std::make_unique<CControlWnd>();
    CControlWnd child, grandchild;
    parent->Create(&s.screen, CGfxRect(0, 0, 100, 100), "", 0, 1, CGfxColour(), CGfxColour());
    child.Create(parent.get(), CGfxRect(0, 0, 50, 50), "", 0, 2, CGfxColour(), CGfxColour());
    grandchild.Create(&child, CGfxRect(0, 0, 10, 10), "", 0, 3, CGfxColour(), CGfxColour());
    // Gives the deepest control a timer, so that destroying the top of the tree has one to remove.
    grandchild.StartTimer(7, 100);
    EXPECT_EQ(g_focusWnd, &grandchild);
    const int timers = g_timerList.count;
    parent->Destroy();
    // Destroy ends the control, not the C++ object, so these locals can still be asked about their
    // state.
    EXPECT_FALSE(child.IsAlive());
    EXPECT_FALSE(grandchild.IsAlive());
    EXPECT_EQ(parent->firstChild, nullptr);
    EXPECT_EQ(g_timerList.count, timers - 1);
    // The focus went up past the dead controls to the screen.
    EXPECT_EQ(g_focusWnd, &s.screen);
    parent->Destroy();  // harmless again
}

TEST_F(ControlTree, LookupAndText) {
    Scene s;
    CControlWnd a, a1, a2, b, deep;
    a.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    a1.Create(&a, CGfxRect(0, 0, 10, 10), "", 0, 7, CGfxColour(), CGfxColour());
    b.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 2, CGfxColour(), CGfxColour());
    deep.Create(&b, CGfxRect(0, 0, 10, 10), "", 0, 7, CGfxColour(), CGfxColour());
    a2.Create(&a, CGfxRect(0, 0, 10, 10), "Hello", 0, 9, CGfxColour(), CGfxColour());
    CControlWnd direct;
    direct.Create(&s.screen, CGfxRect(0, 0, 10, 10), "", 0, 7, CGfxColour(), CGfxColour());
    EXPECT_EQ(s.screen.FindChildById(7), &direct);
    EXPECT_EQ(s.screen.FindDescendantById(7), &direct);  // a direct child first
    direct.Destroy();
    EXPECT_EQ(s.screen.FindDescendantById(7), &a1);  // then the earliest subtree
    // Id 9 exists, but under a; this lookup stops at direct children.
    EXPECT_EQ(s.screen.FindChildById(9), nullptr);
    char buf[16];
    // The limit leaves out the terminator: 3 characters need 4 bytes, which is why 15 is the most
    // this 16-byte buffer can take.
    EXPECT_EQ(a2.GetText(buf, 3), 3);
    EXPECT_STREQ(buf, "Hel");
    EXPECT_EQ(a2.GetText(buf, 15), 5);
    EXPECT_STREQ(buf, "Hello");
}

TEST(ControlCoordinates, NestedOffsets) {
    CControlWnd root, mid, leaf;
    root.Create(nullptr, CGfxRect(100, 50, 400, 300), "", 0, 0, CGfxColour(), CGfxColour());
    mid.Create(&root, CGfxRect(10, 20, 200, 200), "", 0, 0, CGfxColour(), CGfxColour());
    leaf.Create(&mid, CGfxRect(5, 5, 25, 15), "", 0, 0, CGfxColour(), CGfxColour());
    // Each level adds its left and top: x is 100 + 10 + 5 + 1 = 116, y is 50 + 20 + 5 + 2 = 77.
    EXPECT_EQ(leaf.ClientToScreenPoint({1, 2}), (CGfxPoint{116, 77}));
    EXPECT_EQ(leaf.ScreenToClientPoint({116, 77}), (CGfxPoint{1, 2}));
    EXPECT_EQ(leaf.ClientToScreenRect(leaf.GetLocalRect()), CGfxRect(115, 75, 135, 85));
    // Creating a control moves the focus to it, and these are locals; clearing the global keeps a
    // pointer to a dead control from reaching the next test.
    g_focusWnd = nullptr;
}
