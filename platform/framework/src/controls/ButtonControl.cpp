// "BUTTON": push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons. Clicks by the user (and BM_CLICK) send BN_CLICKED;
// BM_SETCHECK changes the state silently, as on Windows.
#include "ControlSupport.h"

#include "dialogs/DialogNavigation.h"
#include "windows/WindowImpl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <strings.h>

namespace orbel::controls {
namespace {

UINT buttonType(HWND h) { return StyleOf(h) & BS_TYPEMASK; }

bool isRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isCheckLike(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           isRadio(type);
}

// Check boxes and radio buttons keep the Windows check state themselves;
// Qt's own toggling is off so that only the rules below change it.
class CheckButton : public QAbstractButton {
public:
    // The visible QRadioButton or QCheckBox is a child that ignores the mouse and focus, so every
    // click lands on this widget. Its clicked signal goes through Guard to userClicked.
    // setCheckable(false) stops Qt from toggling anything itself. Auto-exclusivity is off on the
    // radio look, so only checkRadioInGroup unchecks the other radio buttons.
    CheckButton(HWND h, QWidget* parent, bool radio) : QAbstractButton(parent), m_hwnd(h) {
        m_look = radio ? static_cast<QAbstractButton*>(new QRadioButton(this)) : new QCheckBox(this);
        m_look->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_look->setFocusPolicy(Qt::NoFocus);
        if (auto* radioLook = qobject_cast<QRadioButton*>(m_look)) radioLook->setAutoExclusive(false);
        setCheckable(false);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [this] { Guard([this] { userClicked(); }); });
    }
    HWND hwnd() const { return m_hwnd; }
    int check() const { return m_check; }
    // Tristate is switched on only while the state is BST_INDETERMINATE, because Qt's
    // PartiallyChecked needs it. Any other value is still stored in m_check: 3, which
    // BM_SETCHECK's mask lets through, shows as unchecked but BM_GETCHECK returns 3.
    void setCheck(int state) {
        m_check = state;
        if (auto* box = qobject_cast<QCheckBox*>(m_look)) {
            box->setTristate(state == BST_INDETERMINATE);
            box->setCheckState(state == BST_CHECKED ? Qt::Checked
                               : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
        } else {
            m_look->setChecked(state == BST_CHECKED);
        }
    }
    void setLabel(const QString& text) { m_look->setText(text); }
    void userClicked();

protected:
    // Nothing is painted here; the child look covers the whole rect, and resizeEvent keeps it
    // there.
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent*) override { m_look->setGeometry(rect()); }

private:
    HWND m_hwnd;
    QAbstractButton* m_look;
    // The Windows check state that BM_GETCHECK returns. It is the source of truth; the look only
    // shows it.
    int m_check = BST_UNCHECKED;
};

// Radio buttons of one group: from the WS_GROUP sibling at or before this
// one up to the next WS_GROUP sibling.
void checkRadioInGroup(HWND chosen) {
    HWND parent = ::GetParent(chosen);
    if (!window::IsLive(parent)) return;
    const auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), chosen);
    if (at == siblings.end()) return;
    // Walks back to the nearest sibling with WS_GROUP, the chosen one included. If there is none,
    // the walk stops at the first child, which then opens the group even without the flag.
    auto first = at;
    while (first != siblings.begin() && !((*first)->style & WS_GROUP)) --first;
    // Starts after the chosen button so that its own WS_GROUP cannot end the range. For siblings
    // A(WS_GROUP), B, C, D(WS_GROUP), choosing C gives first=A and last=D, so A, B and C are
    // visited.
    auto last = at + 1;
    while (last != siblings.end() && !((*last)->style & WS_GROUP)) ++last;
    for (auto it = first; it != last; ++it) {
        // Only the other BUTTON-class siblings of the BS_AUTORADIOBUTTON kind are cleared. Plain
        // BS_RADIOBUTTON siblings and other controls in the range keep their state. The clearing
        // goes through BM_SETCHECK, so it sends no BN_CLICKED.
        if (*it == chosen || strcasecmp((*it)->className.c_str(), "BUTTON") != 0) continue;
        if (buttonType(*it) == BS_AUTORADIOBUTTON) ::SendMessage(*it, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Auto kinds change their own state before the parent hears BN_CLICKED, so a handler that reads
// BM_GETCHECK already sees the new value. Manual kinds only notify. BS_AUTO3STATE cycles 0, 1, 2,
// 0, that is unchecked, checked, indeterminate, then back.
void CheckButton::userClicked() {
    const UINT type = buttonType(m_hwnd);
    if (type == BS_AUTOCHECKBOX) setCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    if (type == BS_AUTO3STATE) setCheck((m_check + 1) % 3);
    if (type == BS_AUTORADIOBUTTON) {
        setCheck(BST_CHECKED);
        checkRadioInGroup(m_hwnd);
    }
    NotifyCommand(m_hwnd, BN_CLICKED);
}

class PushButton : public QPushButton {
public:
    // With autoDefault off, Qt does not make a button the default when it gets focus. Only
    // BS_DEFPUSHBUTTON, set here in makeButton and by BM_SETSTYLE, makes a button the default.
    PushButton(HWND h, QWidget* parent) : QPushButton(parent), m_hwnd(h) {
        setAutoDefault(false);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this,
                [this] { Guard([this] { NotifyCommand(m_hwnd, BN_CLICKED); }); });
    }

private:
    HWND m_hwnd;
};

// '&' marks a mnemonic in both systems; "&&" is a literal ampersand in both.
QString labelOf(const std::string& text) { return ToQt(text); }

QWidget* makeButton(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    // The type comes from cs.style, because the window record may not carry the style yet while
    // the widget is being made.
    const UINT type = static_cast<UINT>(cs.style) & BS_TYPEMASK;
    QWidget* widget = nullptr;
    if (type == BS_OWNERDRAW || type == BS_USERBUTTON) return nullptr;  // the window's own image; parent draws
    if (type == BS_GROUPBOX) {
        auto* box = new QGroupBox(labelOf(cs.lpszName ? cs.lpszName : ""), parent);
        // The group box never takes a mouse event, so clicks reach the controls placed over it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = box;
    } else if (isCheckLike(type)) {
        auto* button = new CheckButton(h, parent, isRadio(type));
        button->setLabel(labelOf(cs.lpszName ? cs.lpszName : ""));
        widget = button;
    } else {
        auto* button = new PushButton(h, parent);
        button->setText(labelOf(cs.lpszName ? cs.lpszName : ""));
        button->setDefault(type == BS_DEFPUSHBUTTON);
        widget = button;
    }
    // The widget's enabled state comes from WS_DISABLED at creation; after that it follows the
    // record through FollowEnabledFlag.
    FollowEnabledFlag(h, widget, !(cs.style & WS_DISABLED));
    return widget;
}

// Owner-drawn buttons: a press is shown by asking the parent to draw again;
// a release inside the button is a click.
struct OwnerDrawState {
    bool pressed = false;
};

// One pressed flag per owner-drawn button, keyed by handle. ownerDrawState creates an entry on
// first use with operator[], and ownerDrawProc erases it at WM_NCDESTROY.
std::map<HWND, OwnerDrawState>& ownerDrawStates() {
    static std::map<HWND, OwnerDrawState> states;
    return states;
}

OwnerDrawState& ownerDrawState(HWND h) { return ownerDrawStates()[h]; }

// The rect is validated before drawing, so an invalidation the parent makes during WM_DRAWITEM is
// not wiped out. The parent gets the whole client rect with the selected, disabled and focus bits
// taken from the current state. The DC is released once the parent's WM_DRAWITEM returns.
void drawOwnerButton(HWND h) {
    ::ValidateRect(h, nullptr);
    HWND parent = ::GetParent(h);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    if (ownerDrawState(h).pressed) dis.itemState |= ODS_SELECTED;
    if (!::IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
    if (::GetFocus() == h) dis.itemState |= ODS_FOCUS;
    dis.hwndItem = h;
    dis.hDC = ::GetDC(h);
    ::GetClientRect(h, &dis.rcItem);
    ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    ::ReleaseDC(h, dis.hDC);
}

LRESULT ownerDrawProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    // The entry is erased and the procedure returns before ownerDrawState is called, since that
    // call would create the entry again.
    if (message == WM_NCDESTROY) {
        ownerDrawStates().erase(h);
        return ::DefWindowProc(h, message, wParam, lParam);
    }
    auto& state = ownerDrawState(h);
    switch (message) {
    case WM_PAINT:
        drawOwnerButton(h);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the parent paints everything
    // Capture sends the matching WM_LBUTTONUP here even if the mouse is released outside the
    // button.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        state.pressed = true;
        ::SetCapture(h);
        ::InvalidateRect(h, nullptr, FALSE);
        // A swatch the keyboard reaches takes the focus; a placeholder that
        // only marks where a panel goes never holds it.
        if ((h->style & WS_TABSTOP) && ::GetFocus() != h) {
            ::SetFocus(h);
            dialogs::FocusArrived(h);
        }
        return 0;
    case WM_LBUTTONUP: {
        // A release with no press here, for example after the press was dropped on a capture
        // change, does nothing.
        if (!state.pressed) return 0;
        state.pressed = false;
        if (::GetCapture() == h) ::ReleaseCapture();
        ::InvalidateRect(h, nullptr, FALSE);
        RECT client{};
        ::GetClientRect(h, &client);
        // There is a click only if the release is inside the client rect, with the right and
        // bottom edges excluded. For a button 20 wide, x=19 clicks and x=20 does not.
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom)
            NotifyCommand(h, BN_CLICKED);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture in the middle of a press, so the press is dropped and no
        // click follows.
        if (state.pressed && reinterpret_cast<HWND>(lParam) != h) {
            state.pressed = false;
            ::InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Drawn again once the focus has moved, so the owner sees where it is.
        ::InvalidateRect(h, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        // A key repeat while the button is already pressed changes nothing.
        if (wParam == VK_SPACE && !state.pressed) {
            state.pressed = true;
            ::InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        // A space release clicks only while this button holds no capture. Capture means the press
        // came from the mouse, and the mouse release decides that click.
        if (wParam == VK_SPACE && state.pressed && ::GetCapture() != h) {
            state.pressed = false;
            ::InvalidateRect(h, nullptr, FALSE);
            NotifyCommand(h, BN_CLICKED);
        }
        return 0;
    case BM_CLICK:
        NotifyCommand(h, BN_CLICKED);
        return 0;
    case BM_GETSTATE:
        return state.pressed ? BST_PUSHED : 0;
    case BM_SETSTATE:
        state.pressed = wParam != 0;
        ::InvalidateRect(h, nullptr, FALSE);
        return 0;
    case BM_GETCHECK:
        // Owner-drawn buttons keep no check state.
        return BST_UNCHECKED;
    default:
        return ::DefWindowProc(h, message, wParam, lParam);
    }
}

LRESULT buttonProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT type = buttonType(h);
    // Owner-drawn kinds are routed away before any widget lookup, because makeButton made none for
    // them.
    if (type == BS_OWNERDRAW || type == BS_USERBUTTON) return ownerDrawProc(h, message, wParam, lParam);
    QWidget* widget = window::WidgetOf(h);
    // At most one of check and push is non-null. A group box leaves both null and only reacts to
    // WM_SETTEXT.
    auto* check = dynamic_cast<CheckButton*>(widget);
    auto* push = dynamic_cast<QPushButton*>(widget);
    switch (message) {
    case WM_SETTEXT: {
        // A null text counts as empty for the widget. The message then goes on to DefWindowProc as
        // well.
        const std::string text = reinterpret_cast<const char*>(lParam) ? reinterpret_cast<const char*>(lParam) : "";
        if (check) check->setLabel(labelOf(text));
        else if (push) push->setText(labelOf(text));
        else if (auto* box = dynamic_cast<QGroupBox*>(widget)) box->setTitle(labelOf(text));
        return ::DefWindowProc(h, message, wParam, lParam);
    }
    case BM_GETCHECK:
        return check ? check->check() : BST_UNCHECKED;
    case BM_SETCHECK:
        // Only the low two bits are kept, so setCheck gets 0 to 3. The change is silent: no
        // BN_CLICKED.
        if (check) check->setCheck(static_cast<int>(wParam) & 3);
        return 0;
    case BM_GETSTATE:
        // The check state and the pushed bit are combined. A CheckButton never reports BST_PUSHED,
        // and a push button reports 0 as its check part.
        return (check ? check->check() : 0) | ((push && push->isDown()) ? BST_PUSHED : 0);
    case BM_SETSTATE:
        if (push) push->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        // On a check-like button, BM_CLICK runs the same path as a user click, including the auto
        // state change. A group box ignores BM_CLICK.
        if (check) check->userClicked();
        else if (push) NotifyCommand(h, BN_CLICKED);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = h->style;
        // Only the type bits are replaced, and the widget is not rebuilt. buttonType reads the new
        // kind from the next message on, so a change to BS_OWNERDRAW routes later messages to
        // ownerDrawProc.
        style = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        h->style = style;
        if (push) push->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return 0;
    }
    default:
        return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass() {
    // BUTTON windows are created by makeButton, and buttonProc handles their messages.
    window::RegisterWindowClassImpl({"BUTTON", makeButton, buttonProc, 0});
}

}  // namespace orbel::controls
