// "COMBOBOX": drop-down lists (CBS_DROPDOWNLIST) and drop-downs with an edit
// field (CBS_DROPDOWN). Only the user's choice sends CBN_SELCHANGE and
// CBN_SELENDOK; CBN_SELENDOK also comes when the user picks the line that is
// already selected. CB_SETCURSEL and friends are silent.
#include "ControlSupport.h"
#include "ListLines.h"

#include "windows/WindowImpl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegion>
#include <QSignalBlocker>

#include <algorithm>

namespace orbel::controls {
namespace {

// NoInsert keeps typed text out of the list. activated fires only for a pick by the user, and each
// user edit stores the field text in the window record before CBN_EDITCHANGE is sent.
class ComboBox : public QComboBox {
public:
    ComboBox(HWND h, QWidget* parent, bool editable) : QComboBox(parent), m_hwnd(h) {
        setEditable(editable);
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, this, [this](int index) { Guard([this, index] { userChose(index); }); });
        if (editable) {
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
                Guard([this] {
                    StoreText(m_hwnd, FromQt(currentText()));
                    NotifyCommand(m_hwnd, CBN_EDITCHANGE);
                });
            });
        }
    }

    // Reads line `index`, for the bookkeeping shared with the other list control.
    auto lineText() const {
        return [this](int index) { return itemText(index); };
    }

    // The Windows selection, -1 for none. It is kept apart from Qt's currentIndex, which mirror
    // forces to match it.
    int selection = -1;

    int insert(int index, const std::string& text) {
        // InsertPosition picks the place, sorted when CBS_SORT is set. Signals are blocked so that
        // Qt's own index shift is not taken as a user pick. The selection is then moved by
        // SelectionAfterInsert and applied again. The item data of a new line starts at 0.
        index = InsertPosition(index, count(), StyleOf(m_hwnd) & CBS_SORT, ToQt(text), lineText());
        {
            const QSignalBlocker quiet(this);
            insertItem(index, ToQt(text), QVariant::fromValue<qulonglong>(0));
        }
        selection = SelectionAfterInsert(selection, index);
        mirror();
        return index;
    }
    int remove(int index) {
        // Returns the number of lines left, for example 2 after removing one of three, or CB_ERR
        // if the index is out of range.
        if (index < 0 || index >= count()) return CB_ERR;
        {
            const QSignalBlocker quiet(this);
            removeItem(index);
        }
        selection = SelectionAfterRemove(selection, index);
        mirror();
        return count();
    }
    // Both the selection and an editable field are emptied, with signals blocked.
    void clearAll() {
        const QSignalBlocker quiet(this);
        clear();
        selection = -1;
        if (isEditable()) clearEditText();
    }
    int select(int index) {
        // Any index out of range, -1 included, clears the selection and returns CB_ERR. So
        // CB_SETCURSEL with -1 deselects and reports CB_ERR.
        selection = (index >= 0 && index < count()) ? index : -1;
        mirror();
        return selection < 0 ? CB_ERR : selection;
    }
    int find(int after, const std::string& text, bool exact) const {
        return FindLine(after, count(), ToQt(text), exact, lineText());
    }
    std::string text() const {
        // An editable box reports its field even if the text matches no line. A list-only box
        // reports the selected line, or empty when none is selected.
        if (isEditable()) return FromQt(currentText());
        return selection >= 0 ? FromQt(itemText(selection)) : std::string();
    }

private:
    // Qt picks the first line of a new list by itself; Windows does not.
    void mirror() {
        const QSignalBlocker quiet(this);
        // setCurrentIndex(-1) would clear typed text, so that text is saved first and put back.
        // The record's text is then brought in step.
        const QString edited = isEditable() ? currentText() : QString();
        setCurrentIndex(selection);
        if (isEditable() && selection < 0) setEditText(edited);
        StoreText(m_hwnd, text());
    }
    void userChose(int index) {
        // Picking the line that is already selected skips CBN_SELCHANGE but still sends
        // CBN_SELENDOK. The text is stored before the notice, so GetWindowText in the handler sees
        // the new line.
        if (index != selection) {
            selection = index;
            StoreText(m_hwnd, text());
            NotifyCommand(m_hwnd, CBN_SELCHANGE);
        }
        NotifyCommand(m_hwnd, CBN_SELENDOK);
    }

    HWND m_hwnd;
};

// A combo box window is as tall as the box plus its drop-down list, as on
// Windows (programs size it that way); the closed box keeps its natural
// height at the top and the rest lets clicks and paint through.
class ComboWindow : public QWidget {
public:
    ComboWindow(HWND h, QWidget* parent, bool editable) : QWidget(parent) {
        combo = new ComboBox(h, this, editable);
    }
    ComboBox* combo;

protected:
    void resizeEvent(QResizeEvent*) override {
        // For a window 200 high and a hint of 24, the box gets 24 pixels, and the mask leaves the
        // lower 176 open to clicks and paint. The mask is never less than 1 pixel high.
        const int boxHeight = std::min(height(), combo->sizeHint().height());
        combo->setGeometry(0, 0, width(), boxHeight);
        setMask(QRegion(0, 0, width(), std::max(boxHeight, 1)));
    }
};

QWidget* makeComboBox(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    // The low two style bits pick the kind. CBS_SIMPLE is made editable too, with the same
    // drop-down widget.
    const DWORD kind = static_cast<DWORD>(cs.style) & 3;
    auto* window = new ComboWindow(h, parent, kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    FollowEnabledFlag(h, window, !(cs.style & WS_DISABLED));
    // Focus given to the window goes on to the inner box.
    window->setFocusProxy(window->combo);
    return window;
}

LRESULT comboBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = dynamic_cast<ComboWindow*>(window::WidgetOf(h));
    ComboBox* combo = host ? host->combo : nullptr;
    if (!combo) return ::DefWindowProc(h, message, wParam, lParam);
    // wParam is read as signed, so (WPARAM)-1 becomes -1 and fails the valid check.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const bool valid = index >= 0 && index < combo->count();
    switch (message) {
    case CB_ADDSTRING: return combo->insert(-1, TextArgument(lParam));
    // An index one past the end is allowed, and larger ones fail with CB_ERR. Negative indexes are
    // handed to InsertPosition.
    case CB_INSERTSTRING: return index > combo->count() ? CB_ERR : combo->insert(index, TextArgument(lParam));
    case CB_DELETESTRING: return combo->remove(index);
    case CB_RESETCONTENT: combo->clearAll(); return CB_OKAY;
    case CB_SETCURSEL: return combo->select(index);
    case CB_GETCURSEL: return combo->selection;
    case CB_GETCOUNT: return combo->count();
    case CB_GETLBTEXT: return valid ? CopyLine(FromQt(combo->itemText(index)), lParam) : CB_ERR;
    case CB_GETLBTEXTLEN: return valid ? static_cast<LRESULT>(FromQt(combo->itemText(index)).size()) : CB_ERR;
    case CB_FINDSTRING: return combo->find(index, TextArgument(lParam), false);
    case CB_FINDSTRINGEXACT: return combo->find(index, TextArgument(lParam), true);
    case CB_SELECTSTRING: {
        const int found = combo->find(index, TextArgument(lParam), false);
        // The line is found with the inexact search and then selected silently, without
        // CB_SETCURSEL's notices.
        return found == CB_ERR ? CB_ERR : combo->select(found);
    }
    case CB_GETITEMDATA: return valid ? static_cast<LRESULT>(combo->itemData(index).toULongLong()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid) return CB_ERR;
        combo->setItemData(index, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wParam) combo->showPopup();
        else combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE: return FALSE;
    case CB_LIMITTEXT:
        // A limit of 0 becomes 32767. A list-only box has no line edit and ignores the limit.
        if (combo->lineEdit()) combo->lineEdit()->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
        return TRUE;
    case WM_SETTEXT:
        // Only an editable box accepts text; the others return CB_ERR.
        if (combo->isEditable()) {
            const QSignalBlocker quiet(combo);
            combo->setEditText(ToQt(TextArgument(lParam)));
            StoreText(h, TextArgument(lParam));
            return TRUE;
        }
        return CB_ERR;
    // The text is read from the widget, not from the window record.
    case WM_GETTEXT: return CopyText(combo->text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(combo->text().size());
    default: return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterComboBoxClass() {
    window::RegisterWindowClassImpl({"COMBOBOX", makeComboBox, comboBoxProc, 0});
}

}  // namespace orbel::controls
