// "SysTabControl32": a row of tabs over a display area. The pages are the
// program's own sibling windows; the control only reports the user's choice:
// TCN_SELCHANGING (a non-zero answer keeps the old tab), then TCN_SELCHANGE.
// TCM_SETCURSEL changes the tab silently.
#include "ControlSupport.h"

#include "windows/WindowImpl.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include <cstring>
#include <vector>

namespace orbel::controls {
namespace {

// Changes the current tab only through choose, from a left click or the Left and Right keys. Qt's
// own press, release and wheel handling never runs, so Qt never switches tabs by itself.
class TabBar : public QTabBar {
public:
    TabBar(HWND h, QWidget* parent) : QTabBar(parent), m_hwnd(h) {
        // No base line is drawn; the frame of TabControl draws the display area.
        setDrawBase(false);
        setExpanding(false);
        // Windows' tabs are as wide as their text plus a few pixels; the
        // tools panel's three tabs must fit side by side.
        setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 6px; }"));
        setUsesScrollButtons(true);
    }

    // Changes the tab the way the user does.
    void choose(int index) {
        // An index outside the tabs, or the current tab, sends no notification.
        if (index < 0 || index >= count() || index == currentIndex()) return;
        NMHDR changing{};
        changing.code = TCN_SELCHANGING;
        if (NotifyParent(m_hwnd, changing) != 0) return;
        {
            // Blocks Qt's currentChanged; the parent hears only TCN_SELCHANGE.
            const QSignalBlocker quiet(this);
            setCurrentIndex(index);
        }
        NMHDR changed{};
        changed.code = TCN_SELCHANGE;
        NotifyParent(m_hwnd, changed);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // tabAt gives -1 away from any tab, which choose ignores.
        const int index = tabAt(e->position().toPoint());
        Guard([this, index] { choose(index); });
    }
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* e) override {
        // At the first or last tab, choose ignores the step. Other keys are ignored, so they pass
        // on to the parent widget.
        if (e->key() == Qt::Key_Left) Guard([this] { choose(currentIndex() - 1); });
        else if (e->key() == Qt::Key_Right) Guard([this] { choose(currentIndex() + 1); });
        else e->ignore();
    }
    void wheelEvent(QWheelEvent*) override {}

private:
    HWND m_hwnd;
};

// Stacks the tab strip over a frame for the display area. relayout keeps their geometry, and
// itemData runs parallel to the tabs: entry i belongs to tab i.
class TabControl : public QWidget {
public:
    TabControl(HWND h, QWidget* parent) : QWidget(parent) {
        frame = new QFrame(this);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        // The frame takes no mouse input.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar = new TabBar(h, this);
        // The bar stays above the frame, which reaches 2 pixels up under the tabs.
        bar->raise();
        // The focus of the control is the focus of its tabs: the keys reach
        // them and the current tab shows it.
        setFocusProxy(bar);
    }
    // With no tabs, the minimum size hint gives the strip a height all the same.
    int stripHeight() const { return bar->count() ? bar->sizeHint().height() : bar->minimumSizeHint().height(); }

    TabBar* bar;
    QFrame* frame;
    std::vector<LPARAM> itemData;

    void relayout() {
        const int strip = stripHeight();
        bar->setGeometry(0, 0, width(), strip);
        // Example: height 100 and strip 24 put the frame at y 22 with height 78, so the tabs
        // overlap its top edge.
        frame->setGeometry(0, strip - 2, width(), height() - strip + 2);
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }
};

// Space between the display area and the control's edges below the tabs.
constexpr int kBorder = 4;

QWidget* makeTabControl(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    auto* tabs = new TabControl(h, parent);
    // With TCS_FOCUSNEVER the tabs never take the focus; otherwise only the Tab key gives it to
    // them.
    tabs->bar->setFocusPolicy((cs.style & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::TabFocus);
    FollowEnabledFlag(h, tabs, !(cs.style & WS_DISABLED));
    return tabs;
}

LRESULT tabControlProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tabs = dynamic_cast<TabControl*>(window::WidgetOf(h));
    if (!tabs) return ::DefWindowProc(h, message, wParam, lParam);
    TabBar& bar = *tabs->bar;
    // The cast through LONG_PTR keeps a negative wParam negative.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const bool valid = index >= 0 && index < bar.count();
    switch (message) {
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        // A negative index fails with -1. An index past the end appends: with 3 tabs, 10 inserts
        // at 3.
        if (!item || index < 0) return -1;
        const int at = std::min(index, bar.count());
        {
            const QSignalBlocker quiet(&bar);
            bar.insertTab(at, (item->mask & TCIF_TEXT) ? ToQt(item->pszText) : QString());
        }
        // The item data goes in at the same position, keeping itemData parallel to the tabs.
        tabs->itemData.insert(tabs->itemData.begin() + at, (item->mask & TCIF_PARAM) ? item->lParam : 0);
        // The strip height can change once the first tab arrives.
        tabs->relayout();
        return at;
    }
    case TCM_SETITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!valid || !item) return FALSE;
        if (item->mask & TCIF_TEXT) bar.setTabText(index, ToQt(item->pszText));
        if (item->mask & TCIF_PARAM) tabs->itemData[static_cast<size_t>(index)] = item->lParam;
        return TRUE;
    }
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (!valid || !item) return FALSE;
        // Text is copied only into a non-null buffer of positive size.
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
            CopyText(FromQt(bar.tabText(index)), static_cast<WPARAM>(item->cchTextMax),
                     reinterpret_cast<LPARAM>(item->pszText));
        if (item->mask & TCIF_PARAM) item->lParam = tabs->itemData[static_cast<size_t>(index)];
        return TRUE;
    }
    case TCM_DELETEITEM: {
        if (!valid) return FALSE;
        // Deleting tabs sends no notification.
        const QSignalBlocker quiet(&bar);
        bar.removeTab(index);
        tabs->itemData.erase(tabs->itemData.begin() + index);
        return TRUE;
    }
    case TCM_DELETEALLITEMS: {
        const QSignalBlocker quiet(&bar);
        while (bar.count()) bar.removeTab(0);
        tabs->itemData.clear();
        return TRUE;
    }
    case TCM_GETITEMCOUNT: return bar.count();
    case TCM_GETCURSEL: return bar.currentIndex();
    case TCM_GETCURFOCUS: return bar.currentIndex();
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        // An invalid index answers -1 and leaves the tab unchanged; otherwise the previous tab is
        // returned and nothing is sent.
        const int previous = bar.currentIndex();
        if (!valid) return -1;
        const QSignalBlocker quiet(&bar);
        bar.setCurrentIndex(index);
        return previous;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!valid || !rect) return FALSE;
        const QRect r = bar.tabRect(index);
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    case TCM_ADJUSTRECT: {
        // wParam FALSE: window rectangle -> display area; TRUE: the reverse.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect) return 0;
        const int strip = tabs->stripHeight();
        // Example: a window rectangle of 0,0,200,150 with a strip of 24 gives a display area of
        // 4,28,196,146; TRUE turns it back.
        if (wParam) {
            rect->left -= kBorder;
            rect->right += kBorder;
            rect->top -= strip + kBorder;
            rect->bottom += kBorder;
        } else {
            rect->left += kBorder;
            rect->right -= kBorder;
            rect->top += strip + kBorder;
            rect->bottom -= kBorder;
        }
        return 0;
    }
    default: return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

// Takes the same path as a click, so the parent is notified and may refuse. A window that is not a
// tab control is ignored.
void ChooseTabAsUser(HWND tabControl, int index) {
    if (auto* tabs = dynamic_cast<TabControl*>(window::WidgetOf(tabControl))) tabs->bar->choose(index);
}

void RegisterTabControlClass() {
    window::RegisterWindowClassImpl({"SysTabControl32", makeTabControl, tabControlProc, 0});
}

}  // namespace orbel::controls
