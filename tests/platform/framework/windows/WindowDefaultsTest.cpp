// Default processing: what happens to messages a window leaves alone.
#include "platform/framework/application/DocFrameTestTypes.h"

#include <framework/Exceptions.h>

#include <algorithm>

using orbel::test::Button;

namespace {

// Throws a user exception out of a posted message's handler.
class UserExceptionWnd : public LogWnd {
protected:
    afx_msg LRESULT OnCancelled(WPARAM, LPARAM) { AfxThrowUserException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UserExceptionWnd, LogWnd)
ON_MESSAGE(WM_USER + 9, OnCancelled)
END_MESSAGE_MAP()

// A child that handles no mouse messages at all.
class QuietWnd : public CWnd {};

} // namespace

using WindowDefaultsTest = WindowTest;

// The right click goes unhandled by the child, so WM_CONTEXTMENU reaches the parent with the click
// point in screen coordinates.
TEST_F(WindowDefaultsTest, AnUnhandledContextMenuGoesUpToTheParentWithTheChildNamed) {
    LogWnd parent;
    ASSERT_TRUE(parent.CreateTop(200, 200));
    QuietWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "quiet", WS_CHILD | WS_VISIBLE, CRect(50, 50, 100, 100), &parent, 3));
    orbel::test::RunUntilIdle();
    // Clears creation traffic, so the last entry comes from the click.
    parent.log.clear();
    orbel::test::Click(child, Button::Right, {1, 2});
    orbel::test::RunUntilIdle();
    POINT screen{1, 2};
    ::ClientToScreen(child, &screen);
    ASSERT_FALSE(parent.log.empty());
    EXPECT_EQ(parent.log.back(), "context 0 " + std::to_string(screen.x) + "," + std::to_string(screen.y));
}

// The exception ends only the message that raised it: nothing is added to `reports`, and the
// WM_USER message posted after it is still handled.
TEST_F(WindowDefaultsTest, AUserExceptionIsNotReportedAgain) {
    UserExceptionWnd w;
    ASSERT_TRUE(w.CreateTop());
    w.PostMessage(WM_USER + 9);
    w.PostMessage(WM_USER, 1);
    orbel::test::RunUntilIdle();
    EXPECT_TRUE(reports.empty()) << "whoever raised it has told the user already";
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "user 1"), w.log.end()) << "the loop went on";
}

// DT_CALCRECT without DT_NOPREFIX measures "&File" as "File"; with DT_NOPREFIX the ampersand adds
// width.
TEST_F(WindowDefaultsTest, DrawTextMeasuresWithoutMnemonicMarks) {
    LogWnd w;
    ASSERT_TRUE(w.CreateTop());
    CClientDC dc(&w);
    const CSize plain = dc.GetTextExtent("File", 4);
    CRect measured(0, 0, 0, 0);
    // Length -1 reads up to the terminating null; the return value is the text height.
    const int height = dc.DrawText("&File", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.Width(), plain.cx);
    EXPECT_EQ(height, measured.Height());
    CRect raw(0, 0, 0, 0);
    dc.DrawText("&File", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(raw.Width(), plain.cx);
}

// Pane 1 has id kCmdDisabled, so the idle update run by RunUntilIdle calls its handler, which
// disables the pane.
TEST_F(WindowDefaultsTest, StatusPanesWithIdsTakeTheirUpdateHandlersText) {
    RegisterTestResources();
    TestApp app;
    TestFrame* frame = StartTestProgram(app);
    ASSERT_NE(frame, nullptr);
    const UINT indicators[] = {0, kCmdDisabled};
    frame->m_status.SetIndicators(indicators, 2);
    frame->m_status.SetPaneText(1, "shown");
    orbel::test::RunUntilIdle();
    EXPECT_TRUE(frame->m_status.GetPaneStyle(1) & SBPS_DISABLED) << "its update handler disables it";
    frame->DestroyWindow();
}

// (1, 1) in inner is (6, 8) in middle after its (5, 7) offset, then (16, 28) in top after middle's
// (10, 20).
TEST_F(WindowDefaultsTest, NestedChildrenMapPointsThroughEveryParent) {
    LogWnd top;
    ASSERT_TRUE(top.CreateTop(300, 300));
    LogWnd middle, inner;
    ASSERT_TRUE(middle.CreateChild(&top, CRect(10, 20, 200, 200), 1));
    ASSERT_TRUE(inner.CreateChild(&middle, CRect(5, 7, 50, 50), 2));
    CPoint p(1, 1);
    inner.ClientToScreen(&p);
    top.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(16, 28));
}

// CW_USEDEFAULT leaves position and size to the system, which must keep the window on screen and
// at least half the screen in each dimension.
TEST_F(WindowDefaultsTest, AWindowTheSystemPlacesFitsOnTheScreen) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Placed", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr));
    CRect placed;
    frame.GetWindowRect(&placed);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, screenWidth);
    EXPECT_LE(placed.bottom, screenHeight);
    EXPECT_GE(placed.Width(), screenWidth / 2) << "still a window to work in";
    EXPECT_GE(placed.Height(), screenHeight / 2);
    frame.DestroyWindow();
}
