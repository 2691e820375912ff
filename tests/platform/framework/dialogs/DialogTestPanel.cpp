/*
 * Builds the resource tables the dialog tests use, registers them during static initialization,
 * and routes Panel's control notifications to the handlers that log them in heard. One layout,
 * made by panelTemplate, serves three ids that differ only in style, caption and, for the pop-up,
 * position; kPresets and kToolsLike have layouts of their own. DialogFixture gives each test a
 * visible host window and an empty modal script, and at teardown it fails the test if a scripted
 * message box was never used.
 */
#include "DialogTestPanel.h"

namespace dialogtest {

// Each entry ties one notification from one control id to a Panel handler; templates without that
// id never send it.
BEGIN_MESSAGE_MAP(Panel, CDialog)
    ON_EN_CHANGE(kName, OnNameChange)
    ON_EN_CHANGE(kAlpha, OnAlphaChange)
    ON_LBN_SELCHANGE(kList, OnListChange)
    ON_CBN_SELENDOK(kCombo, OnComboOk)
    ON_BN_CLICKED(kAdd, OnAdd)
    ON_BN_CLICKED(kSwatch, OnSwatch)
    ON_NOTIFY(TCN_SELCHANGING, kTabs, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, kTabs, OnTab)
    ON_NOTIFY(UDN_DELTAPOS, kAlphaSpin, OnDelta)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

// Places are in dialog units. The list order matters: the up-down uses UDS_AUTOBUDDY and takes the
// kAlpha edit before it as its buddy, and tab order follows the list.
DialogTemplate panelTemplate(UINT id, DWORD style, const char* caption) {
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = style;
    t.cx = 133;
    t.cy = 180;
    t.items = {
        DialogControl("BUTTON", "Name", kGroup, BS_GROUPBOX, 7, 7, 120, 30),
        DialogControl("EDIT", "", kName, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 13, 17, 108, 13),
        DialogControl("EDIT", "", kAlpha, ES_NUMBER | WS_BORDER | WS_TABSTOP, 88, 40, 30, 12),
        DialogControl("msctls_updown32", "", kAlphaSpin,
                      UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 116, 41, 11, 12),
        DialogControl("LISTBOX", "", kList, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 7, 60, 100, 40),
        DialogControl("COMBOBOX", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 104, 112, 60),
        DialogControl("BUTTON", "Add", kAdd, BS_PUSHBUTTON | WS_TABSTOP, 7, 124, 40, 14),
        DialogControl("BUTTON", "A", kSwatch, BS_OWNERDRAW, 50, 124, 29, 11),
        DialogControl("SysTabControl32", "", kTabs, 0, 7, 140, 120, 30),
    };
    return t;
}

// Add comes first and has WS_TABSTOP, so the first focus falls on a push button that is not the
// default; OK is the BS_DEFPUSHBUTTON.
DialogTemplate presetsTemplate() {
    DialogTemplate t;
    t.id = kPresets;
    t.caption = "Output";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 133;
    t.cy = 80;
    t.items = {
        DialogControl("BUTTON", "Add", kAdd, BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 40, 14),
        DialogControl("EDIT", "", kName, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 25, 100, 13),
        DialogControl("EDIT", "", kAlpha, ES_NUMBER | WS_BORDER | WS_TABSTOP, 7, 42, 30, 12),
        DialogControl("msctls_updown32", "", kAlphaSpin, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 37, 42, 11, 12),
        DialogControl("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 60, 50, 14),
        DialogControl("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 60, 50, 14),
    };
    return t;
}

// kPopupArea is created WS_DISABLED so the tests can show that panels made for a disabled window
// still take input and the tab focus.
DialogTemplate toolsLikeTemplate() {
    DialogTemplate t;
    t.id = kToolsLike;
    t.style = WS_CHILD;
    t.cx = 152;
    t.cy = 396;
    t.items = {
        DialogControl("SysTabControl32", "", kTabs, WS_TABSTOP, 7, 7, 138, 114),
        DialogControl("BUTTON", "", kPanelArea, BS_OWNERDRAW, 14, 21, 124, 96),
        DialogControl("BUTTON", "", kPopupArea, BS_OWNERDRAW | WS_DISABLED, 7, 121, 138, 268),
    };
    return t;
}

}  // namespace

ResourceTables Tables() {
    ResourceTables tables;
    tables.dialogs.push_back(panelTemplate(kPanel, WS_CHILD | DS_CONTROL, ""));
    tables.dialogs.push_back(panelTemplate(kModal, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Settings"));
    DialogTemplate popup = panelTemplate(kPopupPanel, WS_POPUP, "");
    // The offset in dialog units from the window the pop-up is made for.
    popup.x = 10;
    popup.y = 20;
    tables.dialogs.push_back(popup);
    tables.dialogs.push_back(presetsTemplate());
    tables.dialogs.push_back(toolsLikeTemplate());
    // A 3 by 2 bitmap needs 6 pixels; its size is what the picture-static test checks.
    tables.bitmaps.push_back(BitmapResource{kPicture, 3, 2, std::vector<DWORD>(6, 0xFF336699u)});
    return tables;
}

namespace {
// Built during static initialization, before any test body runs.
const ResourceRegistration registration(Tables());
}  // namespace

// Reset clears any modal scripts another test left behind; the host is the parent or owner of
// every dialog a test makes.
void DialogFixture::SetUp() {
    orbel::test::EnsureApplication();
    orbel::modal::Reset();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr));
}

// Destroying the host takes its child panels with it. The pending check runs before Reset, which
// would otherwise clear the unused scripts it looks for.
void DialogFixture::TearDown() {
    host.DestroyWindow();
    orbel::test::RunUntilIdle();
    EXPECT_EQ(orbel::modal::Pending(orbel::modal::kMessageBox), 0u) << "a scripted message box never appeared";
    orbel::modal::Reset();
}

}  // namespace dialogtest
