// "msctls_updown32": the arrows beside a number edit. An arrow asks the
// parent first (UDN_DELTAPOS, which may refuse), then moves the position
// within the range and, with UDS_SETBUDDYINT, writes it into the buddy as
// plain decimal digits (a WM_SETTEXT, so the edit sends EN_CHANGE), then
// tells the parent with WM_VSCROLL / WM_HSCROLL.
#include "ControlSupport.h"

#include "windows/WindowImpl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

// The scroll codes sent in the low word of WM_VSCROLL and WM_HSCROLL after each arrow press.
#define ORBEL_SB_THUMBPOSITION 4
#define ORBEL_SB_ENDSCROLL 8

namespace orbel::controls {
namespace {

// Keeps the range, position, base and buddy. The two buttons, and the buddy's Up and Down keys
// with UDS_ARROWKEYS, lead to step, which asks the parent, moves pos, writes the buddy and reports
// by scroll messages.
class UpDown : public QWidget {
public:
    UpDown(HWND h, QWidget* parent) : QWidget(parent), m_hwnd(h) {
        auto* layout = (StyleOf(h) & UDS_HORZ) ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                : static_cast<QBoxLayout*>(new QVBoxLayout(this));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const bool horizontal = StyleOf(h) & UDS_HORZ;
        m_up = new QToolButton(this);
        m_down = new QToolButton(this);
        m_up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        m_down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        for (auto* b : {m_up, m_down}) {
            // A held button repeats its click, so each repeat is one step.
            b->setAutoRepeat(true);
            // The buttons never take the focus, so the buddy keeps it.
            b->setFocusPolicy(Qt::NoFocus);
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
        // Horizontal arrows run left to right as down, up; vertical ones put up on top.
        layout->addWidget(horizontal ? m_down : m_up);
        layout->addWidget(horizontal ? m_up : m_down);
        connect(m_up, &QToolButton::clicked, this, [this] { Guard([this] { step(+1); }); });
        connect(m_down, &QToolButton::clicked, this, [this] { Guard([this] { step(-1); }); });
    }

    // Windows' defaults: the range runs from 100 down to 0.
    int lower = 100;
    int upper = 0;
    int pos = 0;
    // Only 10 or 16; UDM_SETBASE refuses any other base.
    int base = 10;
    HWND buddy = nullptr;

    // Works with either order: the default range 100 down to 0 clamps to [0, 100].
    int clamp(int value) const {
        return std::clamp(value, std::min(lower, upper), std::max(lower, upper));
    }

    // The position, read from a number buddy first as Windows does.
    int currentPos(bool* error) {
        // With UDS_SETBUDDYINT and a live buddy, the buddy's text wins over pos. Commas and spaces
        // are dropped, so "1,234" reads 1234, and base 16 also accepts a "0x" prefix. Text that is
        // empty, has trailing characters, overflows or lies outside the range keeps pos and
        // reports an error: "150" under the default range does.
        if (error) *error = false;
        if (buddy && (StyleOf(m_hwnd) & UDS_SETBUDDYINT) && window::IsLive(buddy)) {
            char text[64] = {};
            ::GetWindowTextA(buddy, text, sizeof text);
            std::string digits;
            for (const char* p = text; *p; ++p)
                if (*p != ',' && *p != ' ') digits += *p;
            char* end = nullptr;
            errno = 0;
            const long value = std::strtol(digits.c_str(), &end, base == 16 ? 16 : 10);
            if (!digits.empty() && *end == '\0' && errno == 0 && value == clamp(static_cast<int>(value)))
                pos = static_cast<int>(value);
            else if (error)
                *error = true;
        }
        return pos;
    }

    void setPos(int value) {
        // Example: 200 under the default range becomes 100.
        pos = clamp(value);
        writeBuddy();
    }

    void writeBuddy() {
        if (!buddy || !(StyleOf(m_hwnd) & UDS_SETBUDDYINT) || !window::IsLive(buddy)) return;
        char text[32];
        // Hexadecimal is written as "0x1F", decimal as plain digits. The write is a WM_SETTEXT, so
        // the edit sends EN_CHANGE.
        std::snprintf(text, sizeof text, base == 16 ? "0x%X" : "%d", pos);
        ::SetWindowTextA(buddy, text);
    }

    // One arrow press: +1 towards upper.
    void step(int direction) {
        // A disabled up-down ignores its arrows.
        if (!::IsWindowEnabled(m_hwnd)) return;
        const int current = currentPos(nullptr);
        // An inverted range reverses the step: with 100 down to 0, the up arrow gives -1, moving
        // towards upper at 0.
        const int delta = upper >= lower ? direction : -direction;
        NMUPDOWN change{};
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = current;
        change.iDelta = delta;
        // The parent may also rewrite iDelta, and the target uses its value.
        if (NotifyParent(m_hwnd, change.hdr) != 0) return;  // the parent refused
        int target = current + change.iDelta;
        const int low = std::min(lower, upper), high = std::max(lower, upper);
        // Example: range 0 to 10, position 10 and +1 stays at 10, or wraps to 0 with UDS_WRAP.
        if (target < low || target > high) {
            if (!(StyleOf(m_hwnd) & UDS_WRAP)) target = std::clamp(target, low, high);
            else target = target < low ? high : low;
        }
        // The buddy is rewritten only on a real change, but the parent gets both scroll messages
        // on every step.
        if (target != current) {
            pos = target;
            writeBuddy();
        }
        HWND parent = ::GetParent(m_hwnd);
        if (!parent) return;
        const UINT scroll = (StyleOf(m_hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        ::SendMessage(parent, scroll, MAKEWPARAM(ORBEL_SB_THUMBPOSITION, static_cast<WORD>(pos)),
                      reinterpret_cast<LPARAM>(m_hwnd));
        ::SendMessage(parent, scroll, MAKEWPARAM(ORBEL_SB_ENDSCROLL, static_cast<WORD>(pos)),
                      reinterpret_cast<LPARAM>(m_hwnd));
    }

    // UDS_ARROWKEYS: the Up and Down keys in the buddy act as the arrows.
    void watchBuddyKeys() {
        // The filter leaves the old buddy first. QPointer becomes null if that widget is
        // destroyed.
        if (m_watched) m_watched->removeEventFilter(this);
        m_watched = (buddy && (StyleOf(m_hwnd) & UDS_ARROWKEYS)) ? window::WidgetOf(buddy) : nullptr;
        if (m_watched) m_watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Up and Down are consumed, so the buddy never sees them.
        if (watched == m_watched && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                Guard([this, key] { step(key == Qt::Key_Up ? +1 : -1); });
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    HWND m_hwnd;
    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QWidget> m_watched;
};

// Places the arrows inside the buddy's right (or left) edge and narrows the
// buddy by their width, as UDS_ALIGNRIGHT / UDS_ALIGNLEFT do.
void alignToBuddy(HWND h, UpDown& updown) {
    const DWORD style = StyleOf(h);
    // Needs a buddy and UDS_ALIGNRIGHT or UDS_ALIGNLEFT.
    if (!updown.buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
    HWND parent = ::GetParent(h);
    RECT b{}, self{};
    ::GetWindowRect(updown.buddy, &b);
    ::GetWindowRect(h, &self);
    POINT topLeft{b.left, b.top};
    // GetWindowRect gives screen coordinates; MoveWindow needs the parent's client coordinates.
    if (parent) ::ScreenToClient(parent, &topLeft);
    const int width = self.right - self.left;
    // Example: a buddy 80 wide and an up-down 16 wide leave the buddy 64 wide, with the arrows at
    // x + 64 for UDS_ALIGNRIGHT. The width never drops below 0, and the up-down takes the buddy's
    // height.
    const int buddyWidth = std::max<int>(0, (b.right - b.left) - width);
    const int height = b.bottom - b.top;
    if (style & UDS_ALIGNRIGHT) {
        ::MoveWindow(updown.buddy, topLeft.x, topLeft.y, buddyWidth, height, TRUE);
        ::MoveWindow(h, topLeft.x + buddyWidth, topLeft.y, width, height, TRUE);
    } else {
        ::MoveWindow(h, topLeft.x, topLeft.y, width, height, TRUE);
        ::MoveWindow(updown.buddy, topLeft.x + width, topLeft.y, buddyWidth, height, TRUE);
    }
}

// UDS_AUTOBUDDY: the sibling made just before the up-down.
HWND previousSibling(HWND h) {
    HWND parent = ::GetParent(h);
    if (!window::IsLive(parent)) return nullptr;
    HWND previous = nullptr;
    // Windows that are no longer live are skipped, so the buddy is the nearest live earlier
    // sibling.
    for (HWND child : parent->children) {
        if (child == h) return previous;
        if (window::IsLive(child)) previous = child;
    }
    return previous;  // h not listed yet: the last one made
}

QWidget* makeUpDown(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    auto* updown = new UpDown(h, parent);
    FollowEnabledFlag(h, updown, !(cs.style & WS_DISABLED));
    return updown;
}

void setBuddy(HWND h, UpDown& updown, HWND buddy) {
    updown.buddy = buddy;
    alignToBuddy(h, updown);
    updown.watchBuddyKeys();
}

LRESULT upDownProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* updown = dynamic_cast<UpDown*>(window::WidgetOf(h));
    if (!updown) return ::DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = ::DefWindowProc(h, message, wParam, lParam);
        // The buddy is chosen after the default creation handling.
        if (StyleOf(h) & UDS_AUTOBUDDY) setBuddy(h, *updown, previousSibling(h));
        return result;
    }
    case UDM_SETRANGE:
        // The low word holds upper and the high word lower. The short casts sign-extend, so 0xFFFF
        // reads as -1.
        updown->upper = static_cast<short>(LOWORD(lParam));
        updown->lower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(updown->upper), static_cast<WORD>(updown->lower));
    case UDM_SETRANGE32:
        // The 32-bit form takes lower in wParam and upper in lParam.
        updown->lower = static_cast<int>(static_cast<LONG_PTR>(wParam));
        updown->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = updown->lower;
        if (lParam) *reinterpret_cast<int*>(lParam) = updown->upper;
        return 0;
    case UDM_SETPOS: {
        // The previous position is read through the buddy, as UDM_GETPOS would read it.
        const int previous = updown->currentPos(nullptr);
        updown->setPos(static_cast<short>(LOWORD(lParam)));
        return previous;
    }
    case UDM_SETPOS32: {
        const int previous = updown->currentPos(nullptr);
        updown->setPos(static_cast<int>(lParam));
        return previous;
    }
    case UDM_GETPOS: {
        bool error = false;
        const int pos = updown->currentPos(&error);
        // The high word is 1 when the buddy's text failed to read.
        return MAKELONG(static_cast<WORD>(pos), error ? 1 : 0);
    }
    case UDM_GETPOS32: {
        bool error = false;
        const int pos = updown->currentPos(&error);
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
        return pos;
    }
    case UDM_SETBUDDY: {
        HWND previous = updown->buddy;
        // A null buddy clears it: alignment is skipped and the key filter is removed.
        setBuddy(h, *updown, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(updown->buddy);
    case UDM_SETBASE: {
        const int previous = updown->base;
        // Any base other than 10 or 16 answers 0 and keeps the old base.
        if (wParam != 10 && wParam != 16) return 0;
        updown->base = static_cast<int>(wParam);
        return previous;
    }
    case UDM_GETBASE:
        return updown->base;
    default:
        return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterUpDownClass() {
    window::RegisterWindowClassImpl({"msctls_updown32", makeUpDown, upDownProc, 0});
}

}  // namespace orbel::controls
