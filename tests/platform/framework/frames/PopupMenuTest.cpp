// Menus built in code and from resources, and popup menus answered by the
// test script.
#include "platform/framework/application/DocFrameTestTypes.h"

using PopupMenuTest = WindowTest;

namespace {

// Records the command id, the low word of each WM_COMMAND's wParam, before default handling.
class MenuOwner : public LogWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

} // namespace

// Without TPM_RETURNCMD the pick is posted and TrackPopupMenu returns TRUE; with it the id comes
// back directly, and a greyed item gives 0.
TEST_F(PopupMenuTest, ChosenCommandIsPostedOrReturned) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateTop());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "Ten");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 11, "Eleven");

    // Answers the next popup with command 10.
    orbel::test::ScriptPopupMenu(10);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    // Nothing arrives until the message queue runs, since the command is posted.
    EXPECT_TRUE(owner.commands.empty()) << "posted, not sent";
    orbel::test::RunUntilIdle();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{10}));

    orbel::test::ScriptPopupMenu(10);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 10);
    orbel::test::ScriptPopupMenu(11);  // greyed: nobody can pick it
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // One appearance per TrackPopupMenu call; the description joins item texts with '|' and leaves
    // the separator out.
    ASSERT_EQ(orbel::modal::Appearances().size(), 3u);
    EXPECT_EQ(orbel::modal::Appearances()[0].description, "Ten|Eleven");
}

TEST_F(PopupMenuTest, TheScriptSeesTheMenuAsShown) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateTop());
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 10, "Ten");
    menu.AppendMenu(MF_STRING, 11, "Eleven");
    menu.CheckMenuItem(11, MF_BYCOMMAND | MF_CHECKED);
    std::vector<UINT> checked;
    // Picks nothing and inspects the menu as shown, so the check set before tracking must be
    // visible there.
    orbel::test::ScriptPopupMenu(0, [&](HMENU shown) {
        for (UINT id : {10u, 11u})
            if (::GetMenuState(shown, id, MF_BYCOMMAND) & MF_CHECKED)
                checked.push_back(id);
    });
    // With no item picked, TrackPopupMenu returns FALSE and no command is sent.
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &owner));
    EXPECT_EQ(checked, (std::vector<UINT>{11}));
}

// With no script the unscripted handler is called with the popup kind, and the popup answers 0.
TEST_F(PopupMenuTest, AnUnscriptedPopupIsATestFault) {
    LogWnd owner;
    ASSERT_TRUE(owner.CreateTop());
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 10, "Ten");
    std::vector<std::string> seen;
    auto previous = orbel::modal::SetUnscriptedHandler([&](const orbel::modal::Appearance& a) { seen.push_back(a.kind); });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // Restored before `seen`, which the handler captures by reference, goes out of scope.
    orbel::modal::SetUnscriptedHandler(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{orbel::modal::kPopupMenu}));
}

TEST_F(PopupMenuTest, MenusFromResourcesKeepTheirStructure) {
    RegisterTestResources();
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(kTemplateId));
    // Two top-level items; position 1 is the Edit popup.
    EXPECT_EQ(bar.GetMenuItemCount(), 2u);
    CMenu* edit = bar.GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuItemID(0), kCmdDoc);
    // A separator reports id 0, while a popup item reports -1.
    EXPECT_EQ(edit->GetMenuItemID(3), 0u) << "separator";
    EXPECT_EQ(bar.GetMenuItemID(0), static_cast<UINT>(-1)) << "popup";
    // By command, the search reaches into submenus, so the bar can grey an item that lives in
    // Edit.
    EXPECT_EQ(bar.EnableMenuItem(kCmdDoc, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_TRUE(edit->GetMenuState(kCmdDoc, MF_BYCOMMAND) & MF_GRAYED);
    CString text;
    bar.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");
    // An id with no menu resource fails.
    EXPECT_FALSE(bar.LoadMenu(9999));
}

// Each call changes only its own bit: greying leaves the check alone, unchecking keeps the grey,
// and each returns the previous state of its bit.
TEST_F(PopupMenuTest, EnableAndCheckChangeOnlyTheirOwnBitsAndAnswerTheOldOnes) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING | MF_CHECKED, 10, "Ten");
    menu.AppendMenu(MF_STRING, 11, "Eleven");

    EXPECT_EQ(menu.EnableMenuItem(10, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.CheckMenuItem(10, MF_BYCOMMAND | MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(10, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_GRAYED))
        << "unchecking kept the greying";
    // Position 1 is "Eleven", unchecked until now.
    EXPECT_EQ(menu.CheckMenuItem(1, MF_BYPOSITION | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(menu.EnableMenuItem(10, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_CHECKED))
        << "enabling one item left the other's check";

    // An unknown command id answers -1 from both calls.
    EXPECT_EQ(menu.EnableMenuItem(99, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(menu.CheckMenuItem(99, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(-1));
}
