// Internal: a dialog bar given less height than its contents need (a tools
// panel in a short window) scrolls them with a scroll bar along its right
// edge, which the bar makes room for; given enough, it shows them as laid
// out. The keyboard's focus scrolls into view.
#pragma once

#include <framework/WinUser.h>

namespace orbel::dialogs {

// How much wider a bar is while it scrolls.
int ScrollBarWidth();

// After the bar's size changed: the scroll bar fits the bar's client
// height against `contentHeight`, and disappears (with the contents back
// at their place) once everything shows.
void FitScrolling(HWND bar, int contentHeight);

// Scrolls the scrolling bar around `control`, if any, so that the control
// shows whole.
void ScrollIntoView(HWND control);

// The bar is going away.
void ForgetScrolling(HWND bar);

}  // namespace orbel::dialogs
