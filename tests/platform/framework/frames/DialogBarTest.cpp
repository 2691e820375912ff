/*
 * Registers a dialog template holding a tab control and two owner-drawn buttons, creates it as a
 * CDialogBar on the right side of a frame, and checks the bar's size, that its controls'
 * notifications reach the frame's message map, and that a bar shorter than its template scrolls to
 * keep the focused control in sight. The template is registered once by the static `registration`
 * object, before any test creates the bar. Each test gets a fresh frame and bar from SetUp, and
 * TearDown destroys the bar before the frame and then drains the message queue.
 */
#include <framework/Afx.h>
#include <testsupport/ControlInput.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Used both to register the template and to create the bar from it.
constexpr UINT kBarTemplate = 4200;
constexpr UINT kBarId = 104;
// 1007 also appears in the strings Frame records for the panel button.
constexpr int kTabs = 1004, kPanelArea = 1007, kPluginArea = 1011;

ResourceTables barTables() {
    DialogTemplate t;
    t.id = kBarTemplate;
    t.style = WS_CHILD | DS_CONTROL;
    // In dialog units; the tests turn 152x396 into pixels with MapDialogRect before comparing.
    t.cx = 152;
    t.cy = 396;
    t.items = {
        DialogControl("SysTabControl32", "", kTabs, 0, 7, 7, 138, 114),
        DialogControl("BUTTON", "Button1_DP", kPanelArea, BS_OWNERDRAW, 14, 21, 124, 96),
        DialogControl("BUTTON", "Button2_DP", kPluginArea, BS_OWNERDRAW | WS_DISABLED, 7, 121, 138, 268),
    };
    ResourceTables tables;
    tables.dialogs.push_back(t);
    return tables;
}
// A namespace-scope object, so the template is registered before any test runs.
const ResourceRegistration registration(barTables());

class Frame : public CFrameWnd {
public:
    // Records each notification in arrival order, for the exact comparison in
    // ControlNotificationsReachTheFrame.
    std::vector<std::string> heard;
    afx_msg void OnTab(NMHDR*, LRESULT*) { heard.push_back("TCN_SELCHANGE"); }
    afx_msg void OnPanelArea() { heard.push_back("BN_CLICKED 1007"); }
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT) { heard.push_back("WM_DRAWITEM " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CFrameWnd)
    ON_NOTIFY(TCN_SELCHANGE, kTabs, OnTab)
    ON_BN_CLICKED(kPanelArea, OnPanelArea)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbel::test::EnsureApplication();
        frame = new Frame;  // frames delete themselves with their window
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        ASSERT_TRUE(bar.Create(frame, kBarTemplate, CBRS_RIGHT, kBarId));
    }
    void TearDown() override {
        // The bar is a child of the frame, so its window is destroyed first, while the frame still
        // exists.
        bar.DestroyWindow();
        if (frame->GetSafeHwnd()) frame->DestroyWindow();
        // Drains destruction messages so they do not spill into the next test.
        orbel::test::RunUntilIdle();
    }
    Frame* frame = nullptr;
    CDialogBar bar;
};

TEST_F(DialogBarTest, BarIsAFrameChildOfTheTemplateSize) {
    EXPECT_EQ(bar.GetParent(), frame);
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(kBarId));
    // The template size in dialog units, converted to pixels below.
    RECT size{0, 0, 152, 396};
    ::MapDialogRect(nullptr, &size);
    const CSize fixed = bar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(fixed.cx, size.right);
    EXPECT_EQ(fixed.cy, size.bottom);
    // With stretching asked for and a vertical layout, the width stays the template's.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE).cx, size.right) << "a side bar keeps its width";
    EXPECT_FALSE(::IsWindowEnabled(bar.GetDlgItem(kPluginArea)->GetSafeHwnd())) << "disabled by its template";
}

TEST_F(DialogBarTest, ControlNotificationsReachTheFrame) {
    // The frame's way: the dialog bar's control seen through its class.
    CTabCtrl* tabs = static_cast<CTabCtrl*>(bar.GetDlgItem(kTabs));
    tabs->InsertItem(0, "Create");
    tabs->InsertItem(1, "Modify");
    // Choosing a tab sends TCN_SELCHANGE, BM_CLICK then sends BN_CLICKED, and RDW_UPDATENOW paints
    // the owner-drawn button at once for WM_DRAWITEM; all three reach the frame, not the bar that
    // owns the controls.
    orbel::test::ChooseTab(tabs->GetSafeHwnd(), 1);
    ::SendMessage(bar.GetDlgItem(kPanelArea)->GetSafeHwnd(), BM_CLICK, 0, 0);
    ::RedrawWindow(bar.GetDlgItem(kPanelArea)->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(frame->heard,
              (std::vector<std::string>{"TCN_SELCHANGE", "BN_CLICKED 1007", "WM_DRAWITEM 1007"}));
}

TEST_F(DialogBarTest, ASideTooShortScrollsTheBarSoThatTheFocusShows) {
    RECT templateSize{0, 0, 152, 396};
    ::MapDialogRect(nullptr, &templateSize);
    CWnd* lowerArea = bar.GetDlgItem(kPluginArea);
    CRect areaAtRest;
    lowerArea->GetWindowRect(&areaAtRest);
    bar.ScreenToClient(&areaAtRest);
    CRect area;
    lowerArea->GetClientRect(&area);
    CEdit low;  // as a panel's control at the foot of the lower area
    // Sits 10 to 30 pixels above the foot of the lower area, the part hidden when the bar is
    // short.
    ASSERT_TRUE(low.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, area.bottom - 30, 100, area.bottom - 10),
                           lowerArea, 2001));

    // At 300 pixels tall the bar is shorter than its template, as the next assertion requires.
    frame->MoveWindow(0, 0, 640, 300, TRUE);
    CRect client;
    bar.GetClientRect(&client);
    ASSERT_LT(client.Height(), templateSize.bottom);
    // The extra width beyond the template is where the scroll bar goes.
    EXPECT_GT(client.Width(), templateSize.right) << "room for a scroll bar beside the controls";
    auto placeOf = [this](CWnd& control) {
        CRect r;
        control.GetWindowRect(&r);
        bar.ScreenToClient(&r);
        return r;
    };
    EXPECT_GT(placeOf(low).bottom, client.Height()) << "out of sight before";

    orbel::test::Focus(bar.GetDlgItem(kTabs)->GetSafeHwnd());
    // Tab from the tab control is expected to move focus to `low`, and the bar scrolls so it
    // shows.
    orbel::test::PressKey(VK_TAB);
    ASSERT_EQ(::GetFocus(), low.GetSafeHwnd());
    EXPECT_GE(placeOf(low).top, 0);
    EXPECT_LE(placeOf(low).bottom, client.Height()) << "scrolled into sight";

    // Template height plus 200 leaves room for the whole template, so the scroll offset is
    // dropped.
    frame->MoveWindow(0, 0, 640, templateSize.bottom + 200, TRUE);
    CRect areaNow;
    lowerArea->GetWindowRect(&areaNow);
    bar.ScreenToClient(&areaNow);
    EXPECT_EQ(areaNow.TopLeft(), areaAtRest.TopLeft()) << "with room enough everything is back in place";
    bar.GetClientRect(&client);
    // With no scroll bar the width falls back to the template's.
    EXPECT_EQ(client.Width(), templateSize.right);
}

}  // namespace
