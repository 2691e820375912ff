#include <framework/MessageBox.h>

#include <framework/FailureReport.h>
#include <framework/ModalHook.h>
#include <framework/Resources.h>

#include "HeadlessModals.h"
#include "ModalFocus.h"
#include "QtWidgetsSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// AFX_IDS_APP_TITLE of the window header, repeated here so that this file
// needs only the resources.
constexpr UINT kAppTitleString = 0xE000;

// A box's button: its label with the letter that answers it marked by '&',
// its answer, and its role on the desktop.
struct BoxButton {
    const char* label;
    int answer;
    QMessageBox::ButtonRole role;
};

std::vector<BoxButton> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"OK", IDOK, QMessageBox::AcceptRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{"&Abort", IDABORT, QMessageBox::RejectRole},
                {"&Retry", IDRETRY, QMessageBox::AcceptRole},
                {"&Ignore", IDIGNORE, QMessageBox::AcceptRole}};
    case MB_YESNOCANCEL:
        return {{"&Yes", IDYES, QMessageBox::YesRole},
                {"&No", IDNO, QMessageBox::NoRole},
                {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNO: return {{"&Yes", IDYES, QMessageBox::YesRole}, {"&No", IDNO, QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
        return {{"&Retry", IDRETRY, QMessageBox::AcceptRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
    default: return {{"OK", IDOK, QMessageBox::AcceptRole}};
    }
}

// Whether Escape and the title bar's close button answer the box: only a
// box with Cancel, or with OK alone, can be dismissed without a choice.
bool canBeDismissed(UINT type) {
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_RETRYCANCEL;
}

// What closing the box without a button means: Cancel where there is one,
// OK for a lone OK. A hook may still close a Yes/No or Abort box that way.
int escapeAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

size_t defaultIndex(UINT type) { return (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0; }

// The button that Enter would press: the first unless the type names another.
int defaultAnswer(UINT type) {
    const auto buttons = buttonsOf(type);
    const size_t index = defaultIndex(type);
    return index < buttons.size() ? buttons[index].answer : buttons.front().answer;
}

// The toolkit's box answers Escape and its close button with a button it
// picks itself (No in a Yes/No box); a box that cannot be dismissed takes
// neither.
class DesktopMessageBox : public QMessageBox {
public:
    DesktopMessageBox(QWidget* parent, bool dismissable) : QMessageBox(parent), m_dismissable(dismissable) {
        if (!m_dismissable) {
            setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            setWindowFlag(Qt::WindowCloseButtonHint, false);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!m_dismissable && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!m_dismissable) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool m_dismissable;
};

struct MessageBoxQuestion {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// user: someone other than a person at the screen working the box (tests).
int showRealBox(const MessageBoxQuestion& q, const std::function<void()>& user = {}) {
    orbel::EnsureQtApplication();
    DesktopMessageBox box(orbel::DialogParentOf(q.owner), canBeDismissed(q.type));
    box.setWindowTitle(QString::fromUtf8(q.caption.c_str()));
    box.setText(QString::fromUtf8(q.text.c_str()));
    switch (q.type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // The labels keep their '&': the marked letter answers the button, with
    // Alt or alone, and shows underlined.
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const BoxButton& button : buttonsOf(q.type))
        made.emplace_back(box.addButton(QString::fromLatin1(button.label), button.role), button.answer);
    if (const size_t index = defaultIndex(q.type); index < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[index].first));
    if (canBeDismissed(q.type)) {
        const int dismissal = escapeAnswer(q.type);
        for (const auto& [button, id] : made)
            if (id == dismissal) box.setEscapeButton(button);
    }
    if (user) QTimer::singleShot(0, &box, user);
    box.exec();
    for (const auto& [button, id] : made)
        if (box.clickedButton() == button) return id;
    return escapeAnswer(q.type);
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    MessageBoxQuestion q{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "Error", uType};
    const orbel::ModalFocusKeeper focus;
    if (const auto hooked = orbel::modal::Ask(orbel::modal::kMessageBox, q.text)) {
        if (hooked->user) {
            const int answer = showRealBox(q, hooked->user);
            focus.Restore();
            return answer;
        }
        // A hook's empty answer is a box closed without a button.
        return hooked->result != 0 ? hooked->result : escapeAnswer(uType);
    }
    if (orbel::NobodyToAnswerModals()) {
        // Nobody would ever press a button: the text is still told.
        std::fprintf(stderr, "%s: %s\n", q.caption.c_str(), q.text.c_str());
        std::fflush(stderr);
        return defaultAnswer(uType);
    }
    const int answer = showRealBox(q);
    focus.Restore();
    return answer;
}

const char* AfxGetMessageBoxCaption() {
    static std::string caption;
    if (!AfxLoadString(kAppTitleString, caption)) {
        const QString name = QCoreApplication::applicationName();
        caption = name.isEmpty() ? std::string("Orbel") : name.toStdString();
    }
    return caption.c_str();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    // The framework's boxes have an icon even when the caller names none.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
        case MB_YESNO:
        case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
        default: break;
        }
    }
    return MessageBoxA(orbel::ActiveOwnerWindow(), lpszText, AfxGetMessageBoxCaption(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    std::string text;
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text.c_str(), nType, nIDHelp);
}

void orbel::InstallMessageBoxFailureReporter() {
    orbel::SetFailureReporter([](LPCTSTR text, UINT type) { return AfxMessageBox(text, type); });
}
