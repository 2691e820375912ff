/*
 * Bridges dialogs to the window core: the Qt application on demand, an owner's top-level widget,
 * and the main window as default owner.
 */
#include "QtWidgetsSupport.h"

#include <framework/Wnd.h>

#include "windows/WindowImpl.h"
#include "windows/WindowState.h"

namespace orbel {

void EnsureQtApplication() {
    window::EnsureQtApp();
}

QWidget* DialogParentOf(HWND owner) {
    QWidget* widget = owner ? window::WidgetOf(owner) : nullptr;
    return widget ? widget->window() : nullptr;
}

HWND ActiveOwnerWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace orbel
