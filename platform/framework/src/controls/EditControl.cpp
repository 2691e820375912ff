// "EDIT": a single-line text field. EN_CHANGE follows every change of the
// text, typed or set through WM_SETTEXT, as on Windows; ES_NUMBER accepts
// digits only. As on Windows, an edit keeps its selection while another
// window has the focus but shows it only while it has the focus itself, so
// two fields never both show one.
#include "ControlSupport.h"

#include "windows/WindowImpl.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>


namespace orbel::controls {
namespace {

// Ties a QLineEdit to its HWND. It keeps the text stored for the window in step with the widget's
// text, and keeps a selection aside while the window lacks the focus.
class EditBox : public QLineEdit {
public:
    EditBox(HWND h, QWidget* parent) : QLineEdit(parent), m_hwnd(h) {
        // textEdited comes only from the user's typing, not from setText. A typed change therefore
        // marks the edit modified, drops any kept selection, stores the new text and sends
        // EN_UPDATE, then EN_CHANGE.
        connect(this, &QLineEdit::textEdited, this, [this] {
            Guard([this] {
                m_modified = true;
                m_kept = {};
                StoreText(m_hwnd, FromQt(text()));
                NotifyCommand(m_hwnd, EN_UPDATE);
                NotifyCommand(m_hwnd, EN_CHANGE);
            });
        });
    }
    HWND hwnd() const { return m_hwnd; }
    // Set by typing and cleared by WM_SETTEXT; EM_GETMODIFY reads it and EM_SETMODIFY writes it
    // directly.
    bool m_modified = false;

    // A programmatic change: Qt stays quiet, Windows' notifications follow.
    void setTextByMessage(const std::string& value) {
        {
            // Keeps Qt's own signals from firing during setText, so the notifications below are
            // sent exactly once.
            const QSignalBlocker quiet(this);
            setText(ToQt(value));
        }
        // Text set by message counts as unmodified, and a kept selection no longer fits the new
        // text.
        m_modified = false;
        m_kept = {};
        // Stores what the widget actually holds, which is shorter than value when value exceeds
        // maxLength.
        StoreText(m_hwnd, FromQt(text()));
        NotifyCommand(m_hwnd, EN_UPDATE);
        NotifyCommand(m_hwnd, EN_CHANGE);
    }

    // The selection, start and length, while the edit has no focus.
    struct KeptSelection {
        int start = 0;
        int length = 0;
    };

    // Compares the Windows focus, not Qt's, because WM_SETFOCUS and WM_KILLFOCUS drive showing and
    // hiding the selection.
    bool hasFocusWindow() const { return ::GetFocus() == m_hwnd; }

    // A length of zero or less only places the caret at start. Without the focus, the range is
    // kept and shown on the next WM_SETFOCUS.
    void select(int start, int length) {
        m_kept = {};
        if (length <= 0) {
            setCursorPosition(start);
        } else if (hasFocusWindow()) {
            setSelection(start, length);
        } else {
            m_kept = {start, length};
            deselect();
        }
    }

    void removeSelection() {
        m_kept = {};
        deselect();
    }

    // Example: on "hello", select(1, 3) while unfocused yields {1, 3}, so EM_GETSEL reports start
    // 1 and end 4. With no selection, the caret position comes back with length 0.
    KeptSelection selection() const {
        if (!hasFocusWindow() && m_kept.length > 0) return m_kept;
        if (hasSelectedText()) return {selectionStart(), static_cast<int>(selectedText().size())};
        return {cursorPosition(), 0};
    }

    // Runs on WM_KILLFOCUS. With nothing selected, m_kept stays as it was, so a range kept by
    // select() while unfocused survives.
    void hideSelection() {
        if (!hasSelectedText()) return;
        m_kept = {selectionStart(), static_cast<int>(selectedText().size())};
        deselect();
    }

    // Runs on WM_SETFOCUS. A selection Qt already shows takes precedence, and m_kept is emptied
    // either way.
    void showKeptSelection() {
        if (m_kept.length > 0 && !hasSelectedText()) setSelection(m_kept.start, m_kept.length);
        m_kept = {};
    }

protected:
    // Both focus handlers let Qt update the widget first, then send EN_SETFOCUS or EN_KILLFOCUS.
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        Guard([this] { NotifyCommand(m_hwnd, EN_SETFOCUS); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        Guard([this] { NotifyCommand(m_hwnd, EN_KILLFOCUS); });
    }

private:
    HWND m_hwnd;
    KeptSelection m_kept;
};

QWidget* makeEdit(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    auto* edit = new EditBox(h, parent);
    const DWORD style = static_cast<DWORD>(cs.style);
    if (style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    if (style & ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The frame is shown only with WS_BORDER.
    edit->setFrame(style & WS_BORDER);
    {
        // The initial text sends no EN_CHANGE, but it is still stored for the window below.
        const QSignalBlocker quiet(edit);
        edit->setText(ToQt(cs.lpszName));
    }
    StoreText(h, FromQt(edit->text()));
    FollowEnabledFlag(h, edit, !(style & WS_DISABLED));
    return edit;
}

LRESULT editProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = dynamic_cast<EditBox*>(window::WidgetOf(h));
    // Without an EditBox behind the window, every message goes to the default procedure.
    if (!edit) return ::DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // A null lParam sets empty text. The message always answers TRUE.
        edit->setTextByMessage(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXT:
        return CopyText(FromQt(edit->text()), wParam, lParam);
    case WM_GETTEXTLENGTH:
        // The length of the converted string, so it matches what WM_GETTEXT copies.
        return static_cast<LRESULT>(FromQt(edit->text()).size());
    case EM_SETSEL: {
        // A start of -1 removes the selection and an end of -1 selects all. Otherwise the range is
        // ordered and capped at the text length: on "hello world", start 5 and end 2 become
        // select(2, 3).
        const int length = static_cast<int>(edit->text().size());
        const int start = static_cast<int>(static_cast<LONG_PTR>(wParam));
        const int end = static_cast<int>(lParam);
        if (start < 0) edit->removeSelection();
        else if (end < 0) edit->select(0, length);
        else edit->select(std::min(start, end), std::min(std::abs(end - start), length));
        return 0;
    }
    case EM_GETSEL: {
        const auto shown = edit->selection();
        const int start = shown.start;
        const int end = shown.start + shown.length;
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The start goes in the low word and the end in the high word. Values above 65535 are cut
        // here, but not in the out-parameters.
        return MAKELONG(start, end);
    }
    case EM_LIMITTEXT:
        // Zero, or anything above 32767, sets 32767; 50 sets 50.
        edit->setMaxLength(wParam == 0 || wParam > 32767 ? 32767 : static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return edit->maxLength();
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        // Keeps the window's style bit in step with the widget's read-only state.
        if (wParam) h->style |= ES_READONLY;
        else h->style &= ~static_cast<DWORD>(ES_READONLY);
        return TRUE;
    case WM_KILLFOCUS:
        edit->hideSelection();
        return ::DefWindowProc(h, message, wParam, lParam);
    case WM_SETFOCUS:
        edit->showKeptSelection();
        return ::DefWindowProc(h, message, wParam, lParam);
    case EM_GETMODIFY:
        return edit->m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit->m_modified = wParam != 0;
        return 0;
    default:
        return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() {
    window::RegisterWindowClassImpl({"EDIT", makeEdit, editProc, 0});
}

}  // namespace orbel::controls
