/*
 * Gives a bar a vertical scroll bar whenever its client area is shorter than its contents. Each
 * bar's record lives in a function-static map keyed by its handle, and holds a lazily made scroll
 * bar and the current offset. FitScrolling shows or hides the scroll bar and sets its range. A
 * change of value calls scrollTo, which shifts the child windows and anchored pop-ups by the
 * difference from the old offset. ScrollIntoView finds the nearest visible scrolling bar and sets
 * a value. ForgetScrolling must run on destroy so that no stale handle stays in the map.
 */
#include "DialogBarScrolling.h"

#include "windows/WindowState.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <vector>

namespace orbel::dialogs {
namespace {

using window::Record;

struct Scrolling {
    QPointer<QScrollBar> scrollBar;
    int offset = 0;  // how far the contents are moved up
};

std::map<HWND, Scrolling>& scrollingBars() {
    static std::map<HWND, Scrolling> bars;
    return bars;
}

bool isInside(HWND bar, HWND h) { return h == bar || ::IsChild(bar, h); }

// Moves the bar's contents up by `delta` pixels: its child windows and the
// pop-up panels made for windows inside it.
void moveContents(HWND bar, int delta) {
    // Each window moves relative to its current position, so only the difference is applied: going
    // from offset 30 to 50 moves everything 20 pixels further up.
    const std::vector<HWND> children = Record(bar)->children;
    for (HWND child : children) {
        const HWND__* c = Record(child);
        if (c == nullptr) continue;
        ::SetWindowPos(child, nullptr, c->rect.x(), c->rect.y() - delta, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const std::vector<HWND> tops = window::GetState().topLevels;
    for (HWND top : tops) {
        const HWND__* t = Record(top);
        if (t == nullptr || t->anchor == nullptr || !isInside(bar, t->anchor)) continue;
        ::SetWindowPos(top, nullptr, t->rect.x(), t->rect.y() - delta, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(bar, nullptr, TRUE);
}

void scrollTo(HWND bar, int offset) {
    auto found = scrollingBars().find(bar);
    // This returns early for a bar that is not in the map, a bar whose window record is gone, or
    // an unchanged offset.
    if (found == scrollingBars().end() || Record(bar) == nullptr || offset == found->second.offset) return;
    const int delta = offset - found->second.offset;
    found->second.offset = offset;
    moveContents(bar, delta);
}

// The wheel over the bar's own background scrolls it too.
class WheelToScrollBar : public QObject {
public:
    explicit WheelToScrollBar(QScrollBar* target) : QObject(target), m_target(target) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Wheel events are forwarded only while the scroll bar shows; otherwise the widget
        // receives them as usual.
        if (event->type() != QEvent::Wheel || !m_target->isVisible()) return false;
        QCoreApplication::sendEvent(m_target, event);
        return true;
    }

private:
    QScrollBar* m_target;
};

Scrolling& scrollingOf(HWND bar) {
    // operator[] inserts a default record on first use. Because QPointer turns null once the
    // scroll bar is deleted, a later call builds a new one.
    Scrolling& s = scrollingBars()[bar];
    if (s.scrollBar == nullptr) {
        QWidget* widget = window::WidgetOf(bar);
        s.scrollBar = new QScrollBar(Qt::Vertical, widget);
        s.scrollBar->hide();
        widget->installEventFilter(new WheelToScrollBar(s.scrollBar));
        QObject::connect(s.scrollBar, &QScrollBar::valueChanged, s.scrollBar,
                         [bar](int value) { window::Guarded([&] { scrollTo(bar, value); return LRESULT(0); }); });
    }
    return s;
}

// The scrolling bar a window lies in, through parents and the windows
// pop-up panels were made for.
HWND scrollingBarAround(HWND h) {
    // The walk follows the parent of a child window and the anchor of a pop-up, and gives up after
    // 64 steps.
    for (int depth = 0; h != nullptr && depth < 64; ++depth) {
        auto found = scrollingBars().find(h);
        if (found != scrollingBars().end() && found->second.scrollBar && found->second.scrollBar->isVisible())
            return h;
        const HWND__* r = Record(h);
        if (r == nullptr) return nullptr;
        h = (r->style & WS_CHILD) ? r->parent : r->anchor;
    }
    return nullptr;
}

}  // namespace

int ScrollBarWidth() {
    window::EnsureQtApp();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void FitScrolling(HWND bar, int contentHeight) {
    const HWND__* r = Record(bar);
    if (r == nullptr || r->widget == nullptr) return;
    const QRect client = r->clientRect();
    const int hidden = contentHeight - client.height();
    // A bar that has never needed scrolling gets no record.
    if (hidden <= 0 && scrollingBars().count(bar) == 0) return;
    Scrolling& s = scrollingOf(bar);
    if (hidden <= 0) {
        s.scrollBar->hide();
        // Setting the value to 0 emits valueChanged when the old value was non-zero, which moves
        // the contents back to their place.
        s.scrollBar->setValue(0);
        return;
    }
    const int width = ScrollBarWidth();
    s.scrollBar->setGeometry(client.right() + 1 - width, client.top(), width, client.height());
    s.scrollBar->setPageStep(client.height());
    // For example, a client height of 95 gives a single step of 9 pixels.
    s.scrollBar->setSingleStep(std::max(1, client.height() / 10));
    s.scrollBar->setRange(0, hidden);  // a shorter range moves the contents back down
    s.scrollBar->show();
    s.scrollBar->raise();
}

void ScrollIntoView(HWND control) {
    HWND bar = scrollingBarAround(control);
    if (bar == nullptr || bar == control) return;
    RECT place{};
    ::GetWindowRect(control, &place);
    POINT top{place.left, place.top}, bottom{place.right, place.bottom};
    ::ScreenToClient(bar, &top);
    ::ScreenToClient(bar, &bottom);
    Scrolling& s = scrollingBars()[bar];
    const int height = Record(bar)->clientRect().height();
    int offset = s.offset;
    // For example, with a height of 200, offset 0 and the control spanning 180 to 230, the offset
    // becomes 30. If the control is taller than the view, the next line aligns its top instead.
    if (bottom.y > height) offset += bottom.y - height;
    if (top.y - (offset - s.offset) < 0) offset = s.offset + top.y;
    // The scroll bar clamps the value to its range, and valueChanged then does the actual move
    // through scrollTo.
    s.scrollBar->setValue(offset);
}

void ForgetScrolling(HWND bar) { scrollingBars().erase(bar); }

}  // namespace orbel::dialogs
