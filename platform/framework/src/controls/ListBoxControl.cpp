// "LISTBOX": a single-selection list. Only the user's choice sends
// LBN_SELCHANGE (with LBS_NOTIFY); LB_SETCURSEL and the other messages change
// the list silently, as on Windows.
#include "ControlSupport.h"
#include "ListLines.h"

#include "windows/WindowImpl.h"

#include <QFocusEvent>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>

namespace orbel::controls {
namespace {

// `selection` is the authority on which line is chosen. Every change this class makes updates it,
// then mirrors it into Qt under a QSignalBlocker, so only the user's own selections reach
// userSelected.
class ListBox : public QListWidget {
public:
    ListBox(HWND h, QWidget* parent) : QListWidget(parent), m_hwnd(h) {
        // With LBS_NOSEL, Qt allows no selection at all.
        setSelectionMode((StyleOf(h) & LBS_NOSEL) ? QAbstractItemView::NoSelection
                                                   : QAbstractItemView::SingleSelection);
        connect(this, &QListWidget::itemSelectionChanged, this, [this] { Guard([this] { userSelected(); }); });
        connect(this, &QListWidget::itemDoubleClicked, this, [this] {
            Guard([this] {
                if (StyleOf(m_hwnd) & LBS_NOTIFY) NotifyCommand(m_hwnd, LBN_DBLCLK);
            });
        });
    }

    // Reads line `index`, for the bookkeeping shared with the other list control.
    auto lineText() const {
        // The returned callable captures this and reads the widget's items, so it is valid only
        // while the list lives.
        return [this](int index) { return item(index)->text(); };
    }

    // -1 means no line is selected.
    int selection = -1;  // Windows' current selection; Qt mirrors it

    int insert(int index, const std::string& text) {
        const QSignalBlocker quiet(this);
        // An index of -1 or past the end appends. LBS_SORT ignores the index and places the line
        // by case-insensitive order.
        index = InsertPosition(index, count(), StyleOf(m_hwnd) & LBS_SORT, ToQt(text), lineText());
        insertItem(index, ToQt(text));
        // Every new line starts with item data 0 for LB_GETITEMDATA.
        item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
        selection = SelectionAfterInsert(selection, index);
        mirror();
        return index;
    }
    // Answers the remaining count, or LB_ERR for an index outside the list.
    int remove(int index) {
        if (index < 0 || index >= count()) return LB_ERR;
        const QSignalBlocker quiet(this);
        delete takeItem(index);
        // Removing the selected line leaves no selection; removing a line above it shifts it up by
        // one.
        selection = SelectionAfterRemove(selection, index);
        mirror();
        return count();
    }
    void clearAll() {
        const QSignalBlocker quiet(this);
        clear();
        selection = -1;
    }
    // An index outside the list clears the selection and answers LB_ERR; a valid index is selected
    // and returned.
    int select(int index) {
        selection = (index >= 0 && index < count()) ? index : -1;
        mirror();
        return (index >= 0 && selection < 0) ? LB_ERR : selection;
    }
    int find(int after, const std::string& text, bool exact) const {
        return FindLine(after, count(), ToQt(text), exact, lineText());
    }

protected:
    // A list without a current line shows its focus, as Windows does, by a
    // focus rectangle where the first line goes; the toolkit shows none.
    void paintEvent(QPaintEvent* e) override {
        // After the normal paint, only a focused list with no current row draws a focus rectangle
        // one text line plus 2 pixels high at the top.
        QListWidget::paintEvent(e);
        if (!hasFocus() || currentIndex().isValid()) return;
        QPainter painter(viewport());
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    void focusInEvent(QFocusEvent* e) override {
        QListWidget::focusInEvent(e);
        // Repaints so the focus rectangle appears or disappears with the focus.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QListWidget::focusOutEvent(e);
        viewport()->update();
    }

private:
    // Rebuilds Qt's selection from `selection` with signals blocked, so no LBN_SELCHANGE results.
    void mirror() {
        const QSignalBlocker quiet(this);
        clearSelection();
        if (selection >= 0) {
            setCurrentRow(selection);
            item(selection)->setSelected(true);
        } else {
            setCurrentRow(-1);
        }
    }
    void userSelected() {
        const auto chosen = selectedItems();
        // Takes the first selected row, or -1 when none is selected. An unchanged row sends
        // nothing.
        const int now = chosen.isEmpty() ? -1 : row(chosen.first());
        if (now == selection) return;
        selection = now;
        if (StyleOf(m_hwnd) & LBS_NOTIFY) NotifyCommand(m_hwnd, LBN_SELCHANGE);
    }

    HWND m_hwnd;
};

QWidget* makeListBox(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    auto* list = new ListBox(h, parent);
    FollowEnabledFlag(h, list, !(cs.style & WS_DISABLED));
    return list;
}

LRESULT listBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = dynamic_cast<ListBox*>(window::WidgetOf(h));
    if (!list) return ::DefWindowProc(h, message, wParam, lParam);
    // The cast through LONG_PTR keeps -1 in wParam as -1.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const bool valid = index >= 0 && index < list->count();
    switch (message) {
    case LB_ADDSTRING: return list->insert(-1, TextArgument(lParam));
    // An index equal to the count appends, and -1 also appends; anything beyond the count fails.
    case LB_INSERTSTRING: return index > list->count() ? LB_ERR : list->insert(index, TextArgument(lParam));
    case LB_DELETESTRING: return list->remove(index);
    case LB_RESETCONTENT: list->clearAll(); return 0;
    case LB_SETCURSEL: return list->select(index);
    case LB_GETCURSEL: return list->selection;
    case LB_GETCOUNT: return list->count();
    // CopyLine answers -1 for a null buffer.
    case LB_GETTEXT: return valid ? CopyLine(FromQt(list->item(index)->text()), lParam) : LB_ERR;
    case LB_GETTEXTLEN: return valid ? static_cast<LRESULT>(FromQt(list->item(index)->text()).size()) : LB_ERR;
    // wParam names the line to search after: with -1 and 5 lines, the search begins at (−1+1+5)%5
    // = 0. An empty list finds nothing.
    case LB_FINDSTRING: return list->find(index, TextArgument(lParam), false);
    case LB_FINDSTRINGEXACT: return list->find(index, TextArgument(lParam), true);
    case LB_SELECTSTRING: {
        const int found = list->find(index, TextArgument(lParam), false);
        // Selects the first line beginning with the text and answers its index.
        return found == LB_ERR ? LB_ERR : list->select(found);
    }
    case LB_GETITEMDATA:
        return valid ? static_cast<LRESULT>(list->item(index)->data(Qt::UserRole).toULongLong()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
        return 0;
    // Answers 1 only for the selected line, 0 for any other valid line.
    case LB_GETSEL: return valid ? (index == list->selection ? 1 : 0) : LB_ERR;
    // The list tracks no scrolling: the top index is always 0, and LB_SETTOPINDEX only checks its
    // index.
    case LB_GETTOPINDEX: return 0;
    case LB_SETTOPINDEX: return valid ? 0 : LB_ERR;
    default: return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterListBoxClass() {
    window::RegisterWindowClassImpl({"LISTBOX", makeListBox, listBoxProc, 0});
}

}  // namespace orbel::controls
