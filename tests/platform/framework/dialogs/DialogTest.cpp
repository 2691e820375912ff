/*
 * Tests the dialog layer against the Win32-style API it offers: dialog-unit layout, modeless and
 * modal dialogs, keyboard navigation, data exchange, dialog item helpers and picture statics. Most
 * cases use the Panel dialog and the templates registered in DialogTestPanel.cpp, on top of the
 * host window that DialogFixture makes fresh for each test. Modeless panels are parented to that
 * host or to a placeholder control on it. Modal runs are driven by ScriptDialog and
 * ScriptMessageBox calls queued before DoModal, which are then used up in the order they were
 * queued. Expected places are computed with the same null-window MapDialogRect that the first test
 * pins down.
 */
#include "DialogTestPanel.h"

#include <framework/DialogUnits.h>
#include <testsupport/ControlInput.h>
#include <testsupport/ScriptedModals.h>

#include <algorithm>

namespace dialogtest {
namespace {

// Turns an origin and a size in dialog units into a pixel rectangle. Right and bottom are formed
// as edges before mapping, so they round as edges do; e.g. (13, 17, 108, 13) gives a right edge of
// 121 units, 181.5 px, rounded to 182.
RECT dialogUnits(LONG x, LONG y, LONG cx, LONG cy) {
    RECT r{x, y, x + cx, y + cy};
    ::MapDialogRect(nullptr, &r);
    return r;
}

// The control's rectangle in its dialog's client coordinates.
RECT placeOf(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    // GetWindowRect answers in screen coordinates, so both corners are moved into the parent's
    // client space; the result then does not depend on where the host sits on screen.
    POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    ::ScreenToClient(::GetParent(control), &topLeft);
    ::ScreenToClient(::GetParent(control), &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Checks each edge on its own so a failure names the edge that is off.
void expectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// The button case fixes the scale: 50 x units become 75 px, 1.5 px each, and 14 y units become
// 22.75 px, rounded to 23.
TEST(DialogUnitsTest, ShellDlgEightPointBaseUnitsRoundToNearest) {
    RECT button{0, 0, 50, 14};
    ASSERT_TRUE(::MapDialogRect(nullptr, &button));
    EXPECT_EQ(button.right, 75);
    EXPECT_EQ(button.bottom, 23);
    RECT halves{1, 1, 3, 3};  // 1.5 and 1.625 px: halves round away from zero
    ::MapDialogRect(nullptr, &halves);
    EXPECT_EQ(halves.left, 2);
    EXPECT_EQ(halves.top, 2);
    EXPECT_EQ(halves.right, 5);
    EXPECT_EQ(halves.bottom, 5);
    // -1 x unit is -1.5 px, and rounding away from zero gives -2, not -1.
    RECT negative{-1, -1, 0, 0};
    ::MapDialogRect(nullptr, &negative);
    EXPECT_EQ(negative.left, -2);
    // A null rectangle is refused rather than mapped.
    EXPECT_FALSE(::MapDialogRect(nullptr, nullptr));
}

using DialogTest = DialogFixture;

// The panel template is 133 by 180 units, so the client area must map to exactly that size.
TEST_F(DialogTest, ChildPanelHasEveryTemplateControlAtItsPlace) {
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &host));
    RECT client{};
    panel.GetClientRect(&client);
    const RECT size = dialogUnits(0, 0, 133, 180);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    expectRect(placeOf(Item(panel, kName)), dialogUnits(13, 17, 108, 13));
    expectRect(placeOf(Item(panel, kList)), dialogUnits(7, 60, 100, 40));
    expectRect(placeOf(Item(panel, kSwatch)), dialogUnits(50, 124, 29, 11));
    // Controls whose place is not compared must still exist; the streamed id names the one that is
    // missing.
    for (int id : {kGroup, kAlpha, kAlphaSpin, kCombo, kAdd, kTabs}) EXPECT_NE(Item(panel, id), nullptr) << id;
    EXPECT_EQ(::GetDlgCtrlID(Item(panel, kAdd)), kAdd);
    EXPECT_EQ(Text(Item(panel, kAdd)), "Add");

    // The up-down sits inside the right edge of the edit made before it,
    // which gives up the room, and it shows the member value from OnInitDialog.
    const RECT edit = placeOf(Item(panel, kAlpha)), spin = placeOf(Item(panel, kAlphaSpin));
    // 88 + 30 = 118 units is the edit's right edge before the up-down took its room, so the spin
    // must end where the whole edit used to end.
    const RECT editTemplate = dialogUnits(88, 40, 30, 12);
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(spin.right, editTemplate.right);
    EXPECT_EQ(spin.top, edit.top);
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessage(Item(panel, kAlphaSpin), UDM_GETBUDDY, 0, 0)), Item(panel, kAlpha));
    // 40 and "Steel" are Panel's member defaults, written into the edits by DoDataExchange during
    // OnInitDialog.
    EXPECT_EQ(Text(Item(panel, kAlpha)), "40");
    EXPECT_EQ(Text(Item(panel, kName)), "Steel");
    EXPECT_EQ(panel.spin.GetSafeHwnd(), Item(panel, kAlphaSpin)) << "DDX_Control binds the member";
}

// 9999 names no registered template, so both the modeless and the modal path must report failure
// instead of showing an empty window.
TEST_F(DialogTest, MissingTemplateFailsCleanly) {
    CDialog modeless(9999, &host);
    EXPECT_FALSE(modeless.Create(9999, &host));
    CDialog modal(9999, &host);
    EXPECT_EQ(modal.DoModal(), -1);
}

// With endOnOk false, Panel's OnOK and OnCancel only count, so the keys must reach a child panel's
// handlers even though it is not a top-level dialog.
TEST_F(DialogTest, EnterAndEscapeReachOnOkAndOnCancelOfAChildPanel) {
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &host));
    panel.ShowWindow(SW_SHOW);
    orbel::test::Focus(Item(panel, kName));
    orbel::test::PressKey(VK_RETURN);
    orbel::test::PressKey(VK_ESCAPE);
    // Lets the messages the key presses caused be handled before the counts are read.
    orbel::test::RunUntilIdle();
    EXPECT_EQ(panel.oks, 1);
    EXPECT_EQ(panel.cancels, 1);
    EXPECT_TRUE(panel.IsWindowVisible()) << "the panel's own OnCancel keeps it";
}

// In kPresets, Add is the first tab stop and OK is the default button, so the first focus lands on
// a push button that is not the default.
TEST_F(DialogTest, EnterPressesTheDefaultButtonUnlessTheUserPutTheFocusOnAnotherPushButton) {
    Panel dialog(kPresets, &host);
    dialog.endOnOk = true;
    int startedOn = 0;
    orbel::test::ScriptDialog(kPresets, [&](HWND) {
        // Dropping these notes lets the check below see only what the Enter key caused.
        dialog.heard.clear();  // what showing the members in the edits said
        startedOn = ::GetDlgCtrlID(::GetFocus());
        orbel::test::PressKey(VK_RETURN);
    }, 0);
    // Enter goes to OK even though Add holds the focus, because nothing the user did put it there.
    EXPECT_EQ(dialog.DoModal(), IDOK) << "the focus the dialog starts with is no choice of the user's";
    EXPECT_EQ(startedOn, kAdd);
    EXPECT_TRUE(dialog.heard.empty());

    bool openAfterAdd = false;
    // Tab then Shift+Tab puts the focus back on Add by the user's own move, so this Enter clicks
    // Add and the dialog stays open; Tab and typing then lead to an Enter from the edit, which
    // goes to OK.
    orbel::test::ScriptDialog(kPresets, [&](HWND h) {
        orbel::test::PressKey(VK_TAB);  // into the name edit
        dialog.heard.clear();
        orbel::test::PressKey(VK_TAB, MK_SHIFT);
        orbel::test::PressKey(VK_RETURN);  // the focused push button
        openAfterAdd = ::IsWindowVisible(h);
        orbel::test::PressKey(VK_TAB);
        orbel::test::TypeText("Brass");
        orbel::test::PressKey(VK_RETURN);  // from the edit: the default button
    }, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Exactly one click: the final Enter, pressed from the edit, must not also click Add.
    EXPECT_EQ(std::count(dialog.heard.begin(), dialog.heard.end(), "BN_CLICKED add"), 1);
    EXPECT_TRUE(openAfterAdd);
    // The typed name reaches the member because OK runs DoDataExchange in the reading direction.
    EXPECT_STREQ(dialog.name, "Brass");
}

TEST_F(DialogTest, TabWalksEveryControlOfThePanelsInsideADialogAndCtrlTabTurnsItsTabs) {
    CDialog tools(kToolsLike, &host);
    ASSERT_TRUE(tools.Create(kToolsLike, &host));
    tools.ShowWindow(SW_SHOW);
    HWND tabs = Item(tools, kTabs);
    for (const char* name : {"Create", "Modify", "Materials"}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(name);
        ::SendMessage(tabs, TCM_INSERTITEMA, 3, reinterpret_cast<LPARAM>(&item));
    }
    // A child panel in the first placeholder, a pop-up panel made for the
    // second, disabled one, as the plug-ins' panels are.
    Panel inner, popup;
    // The inner panel sits in kPanelArea; the pop-up is made for kPopupArea, which the template
    // creates disabled.
    ASSERT_TRUE(inner.Create(kPanel, tools.GetDlgItem(kPanelArea)));
    ASSERT_TRUE(popup.Create(kPopupPanel, tools.GetDlgItem(kPopupArea)));
    inner.ShowWindow(SW_SHOW);
    popup.ShowWindow(SW_SHOW);
    ::EnableWindow(Item(inner, kAlpha), FALSE);
    ::ShowWindow(Item(popup, kCombo), SW_HIDE);

    // Order: the inner panel's tab stops without the disabled alpha edit, then the pop-up's
    // without its hidden combo, and then back to the tabs; the list, spin and the panel's own tab
    // control have no WS_TABSTOP.
    const std::vector<HWND> expected = {Item(inner, kName), Item(inner, kCombo), Item(inner, kAdd),
                                        Item(popup, kName), Item(popup, kAlpha), Item(popup, kAdd), tabs};
    orbel::test::Focus(tabs);
    std::vector<HWND> visited;
    for (size_t i = 0; i < expected.size(); ++i) {
        orbel::test::PressKey(VK_TAB);
        visited.push_back(::GetFocus());
    }
    EXPECT_EQ(visited, expected);
    // Shift+Tab from the tabs wraps back to the last stop, the pop-up's Add.
    orbel::test::PressKey(VK_TAB, MK_SHIFT);
    EXPECT_EQ(::GetFocus(), Item(popup, kAdd)) << "Shift+Tab goes back round";

    // Ctrl+Tab pressed with the focus in the pop-up still turns the dialog's tabs, from 0 to 1.
    orbel::test::PressKey(VK_TAB, MK_CONTROL);
    EXPECT_EQ(::SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(::GetFocus(), tabs) << "the focus waits on the tabs while the pages change";
    // Two steps back from 1 reach 0 and then wrap to 2, the last of the three tabs.
    orbel::test::PressKey(VK_TAB, MK_CONTROL | MK_SHIFT);
    orbel::test::PressKey(VK_TAB, MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(::SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
}

// With endOnOk true, Escape runs the framework's OnCancel, which for a modeless panel only hides
// it.
TEST_F(DialogTest, FrameworkOnCancelHidesAModelessPanel) {
    Panel panel;
    panel.endOnOk = true;
    ASSERT_TRUE(panel.Create(kPanel, &host));
    panel.ShowWindow(SW_SHOW);
    ASSERT_TRUE(panel.IsWindowVisible());
    orbel::test::Focus(Item(panel, kName));
    orbel::test::PressKey(VK_ESCAPE);
    orbel::test::RunUntilIdle();
    EXPECT_FALSE(panel.IsWindowVisible());
    EXPECT_NE(panel.GetSafeHwnd(), nullptr) << "hidden, not destroyed";
}

// The placeholder is disabled, yet the panel inside it and its controls report enabled and still
// send their notifications.
TEST_F(DialogTest, ControlsOfAPanelInADisabledParentStillWork) {
    CButton placeholder;
    ASSERT_TRUE(placeholder.Create("Button2_DP", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 300, 400}, &host, 1011));
    placeholder.EnableWindow(FALSE);
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &placeholder));
    panel.ShowWindow(SW_SHOW);
    panel.heard.clear();  // OnInitDialog's writes into the edits

    EXPECT_FALSE(::IsWindowEnabled(placeholder.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(panel.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(Item(panel, kName)));
    orbel::test::TypeIntoEdit(Item(panel, kName), "Copper");
    orbel::test::ClickButton(Item(panel, kAdd));
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"EN_CHANGE name", "BN_CLICKED add"}));

    // Disabling a control itself does stop it.
    ::EnableWindow(Item(panel, kAdd), FALSE);
    EXPECT_FALSE(::IsWindowEnabled(Item(panel, kAdd)));
    orbel::test::ClickButton(Item(panel, kAdd));
    // Still two entries: clicking the disabled Add adds no note.
    EXPECT_EQ(panel.heard.size(), 2u);
}

// The script writes 75, which passes the 0 to 100 check, so OK reads it into alpha.
TEST_F(DialogTest, ScriptedModalReadsItsControlsOnOk) {
    Panel dialog(kModal, &host);
    dialog.endOnOk = true;
    orbel::test::ScriptDialog(kModal, [](HWND h) { ::SetDlgItemTextA(h, kAlpha, "75"); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.alpha, 75);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window is gone after DoModal";
    EXPECT_TRUE(host.IsWindowEnabled()) << "the owner is enabled again";

    // Ending with Cancel skips data exchange, so the "0" typed in is never read and alpha keeps
    // 75.
    orbel::test::ScriptDialog(kModal, [](HWND h) { ::SetDlgItemTextA(h, kAlpha, "0"); }, IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.alpha, 75) << "Cancel reads nothing";
}

// The view takes the focus before DoModal so the test can see where the focus goes back to
// afterwards.
TEST_F(DialogTest, ModalHandsTheFocusBackToTheWindowThatHadIt) {
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &host, 1));
    view.SetFocus();
    Panel dialog(kModal, &host);
    dialog.endOnOk = true;
    HWND focusWhileOpen = nullptr;
    orbel::test::ScriptDialog(kModal, [&](HWND) { focusWhileOpen = ::GetFocus(); }, IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(focusWhileOpen, view.GetSafeHwnd()) << "the dialog's own control has the focus while it runs";
    EXPECT_EQ(::GetFocus(), view.GetSafeHwnd());

    // A focused window destroyed while the modal runs gets nothing back.
    orbel::test::ScriptDialog(kModal, [&](HWND) { view.DestroyWindow(); }, IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(::GetFocus(), nullptr);
}

// The scripts are used in queue order: "abc" fails the integer read on OK, the scripted box
// answers the error, the dialog stays open, and the second script's "12" is read.
TEST_F(DialogTest, ModalStaysOpenAfterAFailedCheckAndTakesTheNextAnswer) {
    Panel dialog(kModal, &host);
    dialog.endOnOk = true;
    orbel::test::ScriptDialog(kModal, [](HWND h) { ::SetDlgItemTextA(h, kAlpha, "abc"); });
    orbel::test::ScriptMessageBox(IDOK);
    orbel::test::ScriptDialog(kModal, [](HWND h) { ::SetDlgItemTextA(h, kAlpha, "12"); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.alpha, 12);
    // Only one box appears, with the integer error; the 0 to 100 range check never fails here.
    EXPECT_EQ(orbel::test::MessageBoxTexts(), std::vector<std::string>{"Please enter an integer."});
}

// The pop-up template sits at (10, 20) units, so it lands 15 px right of the placeholder's client
// origin, on screen, and the mapped y offset below it.
TEST_F(DialogTest, PopUpPanelIsPlacedOverTheWindowItWasMadeFor) {
    CButton placeholder;
    ASSERT_TRUE(placeholder.Create("Button2_DP", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{30, 40, 330, 440}, &host, 1011));
    Panel panel;
    ASSERT_TRUE(panel.Create(kPopupPanel, &placeholder));
    POINT origin{0, 0};
    ::ClientToScreen(placeholder.GetSafeHwnd(), &origin);
    const RECT offset = dialogUnits(10, 20, 0, 0);
    RECT where{};
    panel.GetWindowRect(&where);
    EXPECT_EQ(where.left, origin.x + offset.left);
    EXPECT_EQ(where.top, origin.y + offset.top);
    // A pop-up made for a child control reports the host, the top-level window, as its parent.
    EXPECT_EQ(::GetParent(panel.GetSafeHwnd()), host.GetSafeHwnd()) << "owned by the top-level window";
}

// Numbers are read whole: spaces around a sign and digits are accepted, trailing text makes the
// read fail with 0, and an unsigned read refuses any sign.
TEST_F(DialogTest, DialogItemNumbersAreReadWholeOrNotAtAll) {
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &host));
    BOOL ok = TRUE;
    panel.SetDlgItemText(kName, " -12 ");
    EXPECT_EQ(static_cast<int>(panel.GetDlgItemInt(kName, &ok, TRUE)), -12);
    EXPECT_TRUE(ok);
    panel.SetDlgItemText(kName, "12 apples");
    EXPECT_EQ(panel.GetDlgItemInt(kName, &ok, TRUE), 0u);
    EXPECT_FALSE(ok);
    panel.SetDlgItemText(kName, "-1");
    panel.GetDlgItemInt(kName, &ok, FALSE);
    EXPECT_FALSE(ok) << "unsigned reads refuse a sign";
    // Written as signed, the UINT value comes back as "-5", and GetDlgItemText returns its length,
    // 2.
    panel.SetDlgItemInt(kName, static_cast<UINT>(-5), TRUE);
    CString text;
    EXPECT_EQ(panel.GetDlgItemText(kName, text), 2);
    EXPECT_STREQ(text, "-5");
    // Asking for an item id the panel does not have returns 0 and FALSE rather than failing in
    // some other way.
    EXPECT_EQ(panel.SendDlgItemMessage(9999, LB_GETCOUNT), 0) << "a missing item answers nothing";
    EXPECT_FALSE(::SetDlgItemTextA(panel.GetSafeHwnd(), 9999, "x"));
}

// Destroying the window detaches the spin member from its control, and Create binds it again
// through DDX_Control; alpha set while the window exists is shown by the next OnInitDialog.
TEST_F(DialogTest, OnePanelObjectMakesItsWindowAgainAndRebindsItsControls) {
    Panel panel;
    ASSERT_TRUE(panel.Create(kPanel, &host));
    const HWND firstSpin = panel.spin.GetSafeHwnd();
    ASSERT_NE(firstSpin, nullptr);
    panel.alpha = 64;
    panel.DestroyWindow();
    EXPECT_EQ(panel.spin.GetSafeHwnd(), nullptr) << "the control object lets go with the window";
    ASSERT_TRUE(panel.Create(kPanel, &host));
    EXPECT_EQ(panel.spin.GetSafeHwnd(), Item(panel, kAlphaSpin));
    EXPECT_EQ(Text(Item(panel, kAlpha)), "64") << "the members survive the window";
}

TEST_F(DialogTest, PictureStaticTakesTheSizeOfItsBitmap) {
    CStatic picture;
    // "#4150" names kPicture, registered as a 3 by 2 bitmap, so the static shrinks from 55 by 55
    // to the bitmap's size.
    ASSERT_TRUE(picture.Create("#4150", WS_CHILD | WS_VISIBLE | SS_BITMAP, RECT{5, 5, 60, 60}, &host));
    RECT r{};
    picture.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 3);
    EXPECT_EQ(r.bottom - r.top, 2);
    CStatic missing;
    ASSERT_TRUE(missing.Create("#9999", WS_CHILD | WS_VISIBLE | SS_BITMAP, RECT{5, 5, 60, 60}, &host))
        << "a missing picture leaves an empty static";
    missing.GetWindowRect(&r);
    // With no bitmap found, the static keeps the width it was created with, 60 - 5 = 55.
    EXPECT_EQ(r.right - r.left, 55);
    HBITMAP handle = reinterpret_cast<HBITMAP>(0x1234);
    // SetBitmap returns the previous bitmap, and there is none yet.
    EXPECT_EQ(missing.SetBitmap(handle), nullptr);
    EXPECT_EQ(missing.GetBitmap(), handle) << "kept even when it names no live bitmap";
}

}  // namespace
}  // namespace dialogtest
