#include "DialogNavigation.h"

#include "controls/ControlSupport.h"
#include "frames/DialogBarScrolling.h"
#include "windows/WindowState.h"

#include <framework/ControlStyles.h>

#include <strings.h>

#include <vector>

namespace orbel::dialogs {
namespace {

using window::Record;

bool hasClass(HWND h, const char* name) {
    const HWND__* r = Record(h);
    return r != nullptr && strcasecmp(r->className.c_str(), name) == 0;
}

bool isDialog(HWND h) { return hasClass(h, "#32770"); }

bool isPushButton(HWND h) {
    if (!hasClass(h, "BUTTON")) return false;
    const DWORD type = h->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Where the walk goes up from a window: its parent, or for a pop-up panel
// the window it was made for.
HWND upFrom(HWND h) {
    const HWND__* r = Record(h);
    if (r == nullptr) return nullptr;
    return (r->style & WS_CHILD) ? r->parent : r->anchor;
}

// The outermost dialog around `h`, through child dialogs and pop-up panels.
HWND navigationRoot(HWND h) {
    HWND root = nullptr;
    int depth = 0;
    for (HWND w = h; w != nullptr && depth < 64; w = upFrom(w), ++depth)
        if (isDialog(w)) root = w;
    return root;
}

// Every shown window inside `container`, in the order Tab visits them: each
// child, then what is inside it, then the pop-up panels made for it.
void collectShown(HWND container, std::vector<HWND>& order) {
    const HWND__* r = Record(container);
    if (r == nullptr) return;
    for (HWND child : r->children) {
        const HWND__* c = Record(child);
        if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
        order.push_back(child);
        collectShown(child, order);
    }
    for (HWND top : window::GetState().topLevels) {
        const HWND__* t = Record(top);
        if (t == nullptr || t->anchor != container || !(t->style & WS_VISIBLE)) continue;
        order.push_back(top);
        collectShown(top, order);
    }
}

// A control of a panel inside a disabled placeholder still works, so only
// the control's own flag counts.
bool isTabStop(HWND h) {
    const HWND__* r = Record(h);
    return r != nullptr && (r->style & WS_TABSTOP) && r->enabled && !isDialog(h);
}

HWND dialogOf(HWND control) {
    HWND parent = ::GetParent(control);
    return (Record(control) != nullptr && (control->style & WS_CHILD) && isDialog(parent)) ? parent : nullptr;
}

// The push buttons of `dialog` show `chosen` as the one Enter presses, or
// the dialog's own default when chosen is null.
void showDefault(HWND dialog, HWND chosen) {
    if (chosen == nullptr) {
        const auto defId = static_cast<DWORD>(::SendMessage(dialog, DM_GETDEFID, 0, 0));
        if (HIWORD(defId) == DC_HASDEFID) chosen = ::GetDlgItem(dialog, LOWORD(defId));
    }
    const HWND__* d = Record(dialog);
    if (d == nullptr) return;
    const std::vector<HWND> children = d->children;
    for (HWND child : children) {
        if (!isPushButton(child)) continue;
        const DWORD wanted = child == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((child->style & BS_TYPEMASK) != wanted) ::SendMessage(child, BM_SETSTYLE, wanted, TRUE);
    }
}

// The dialog whose default the user's focus moved last.
HWND& dialogWithMovedDefault() {
    static HWND dialog = nullptr;
    return dialog;
}

void moveFocus(HWND target, bool backwards) {
    HWND previous = ::GetFocus();
    if (window::TopLevelOf(target) != window::TopLevelOf(previous)) {
        // A pop-up panel takes the keys only as the active window.
        if (QWidget* widget = window::WidgetOf(target)) widget->window()->activateWindow();
    }
    window::SetFocusFor(target, backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // The toolkit draws the focus of buttons, lists and tabs only after a
    // change made from the keyboard, which it cannot see in a key the
    // layer took.
    if (QWidget* widget = window::WidgetOf(target)) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        widget->update();
    }
    if (hasClass(target, "EDIT")) ::SendMessage(target, EM_SETSEL, 0, -1);
    ScrollIntoView(target);
    FocusArrived(target);
}

bool stepThroughTabStops(HWND root, HWND from, bool backwards) {
    std::vector<HWND> order;
    collectShown(root, order);
    const int count = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (order[static_cast<size_t>(i)] == from) at = i;
    for (int step = 1; step <= count; ++step) {
        int index;
        if (at < 0)
            index = backwards ? count - step : step - 1;
        else
            index = ((backwards ? at - step : at + step) % count + count) % count;
        HWND candidate = order[static_cast<size_t>(index)];
        if (isTabStop(candidate)) {
            if (candidate != from) moveFocus(candidate, backwards);
            return true;
        }
    }
    return true;  // nothing takes the focus: the key still belongs to the dialog
}

bool turnTab(HWND root, bool backwards) {
    std::vector<HWND> order;
    collectShown(root, order);
    for (HWND h : order) {
        if (!hasClass(h, "SysTabControl32") || !h->enabled) continue;
        const auto count = static_cast<int>(::SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
        if (count <= 0) return true;
        const auto current = static_cast<int>(::SendMessage(h, TCM_GETCURSEL, 0, 0));
        const int next = ((current + (backwards ? -1 : 1)) % count + count) % count;
        // The tab's pages are rebuilt: the focus waits on the tabs meanwhile.
        moveFocus(h, backwards);
        controls::ChooseTabAsUser(h, next);
        return true;
    }
    return false;
}

}  // namespace

bool HandleNavigationKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ::GetKeyState(VK_MENU) < 0) return false;
    HWND from = Record(msg.hwnd) != nullptr ? msg.hwnd : dialog;
    HWND root = navigationRoot(from);
    if (root == nullptr) return false;
    const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
    if (::GetKeyState(VK_CONTROL) < 0) return turnTab(root, backwards);
    HWND focus = ::GetFocus();
    return stepThroughTabStops(root, focus != nullptr ? focus : from, backwards);
}

void FocusArrived(HWND control) {
    HWND dialog = dialogOf(control);
    HWND& moved = dialogWithMovedDefault();
    if (moved != nullptr && moved != dialog && Record(moved) != nullptr) showDefault(moved, nullptr);
    moved = dialog;
    if (dialog != nullptr) showDefault(dialog, isPushButton(control) ? control : nullptr);
}

UINT EnterCommand(HWND dialog, HWND focus) {
    if (isPushButton(focus) && ::GetParent(focus) == dialog && (focus->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        return static_cast<UINT>(::GetDlgCtrlID(focus));
    const auto defId = static_cast<DWORD>(::SendMessage(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
}

}  // namespace orbel::dialogs
