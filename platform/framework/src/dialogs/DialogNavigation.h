// Internal: the dialog manager's keyboard side.
//
// Tab and Shift+Tab walk the tab stops of the outermost dialog around the
// focus: a tools panel with the panels inside it, down through child
// dialogs and the pop-up panels made for a window inside it, in creation
// order, skipping what is hidden or disabled. Ctrl+Tab and Ctrl+Shift+Tab
// choose the next or previous tab of its tab control.
//
// A push button the user puts the focus on (Tab, a click) is the default
// button of its dialog while it has the focus and shows so, as on Windows;
// focus elsewhere gives the default back to the dialog's own default
// button. The focus a dialog starts with moves no default.
#pragma once

#include <framework/WinUser.h>

namespace orbel::dialogs {

// Handles Tab with Shift, Ctrl or neither, pressed in `dialog` or one of its
// controls. False for every other key, and for Ctrl+Tab where there is no
// tab control to turn.
bool HandleNavigationKey(HWND dialog, const MSG& msg);

// The user's hand (a click) gave `control` the focus: the push buttons of
// its dialog, and of the dialog it left, show which one Enter presses.
void FocusArrived(HWND control);

// The command Enter gives in `dialog` while `focus` has the focus: the
// focused push button's when it is the default now, else the dialog's
// default button's (DM_GETDEFID), else IDOK.
UINT EnterCommand(HWND dialog, HWND focus);

}  // namespace orbel::dialogs
