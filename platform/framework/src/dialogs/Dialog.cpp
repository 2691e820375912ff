/*
 * Creates dialogs from templates, runs them modally or modelessly, and handles their Tab, Enter
 * and Escape keys and their data exchange. DoModal disables the owner and creates a pop-up copy of
 * the template through CreateIndirect, whose WM_INITDIALOG reaches OnInitDialog and loads the
 * controls with UpdateData(FALSE). It then replays scripted answers from a modal hook, cancels at
 * once when nobody can answer, or runs the message loop until EndDialog. UpdateData(TRUE) refuses
 * to read a dialog that is already being read, which it tracks in a process-wide list.
 */
#include <framework/Dialog.h>

#include <framework/Exceptions.h>
#include <framework/ModalHook.h>
#include <framework/Resources.h>

#include "DialogNavigation.h"
#include "DialogTemplates.h"
#include "HeadlessModals.h"
#include "ModalFocus.h"
#include "windows/WindowImpl.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Dialogs whose controls are being read. The message box of a refusal runs
// the message loop, and whatever that delivers (a posted apply, a click)
// must not read the same controls again and stack a second refusal.
std::vector<const CDialog*>& dialogsBeingRead() {
    // Holds each dialog at most once, because UpdateData never opens a second scope for a dialog
    // already listed.
    static std::vector<const CDialog*> reading;
    return reading;
}

// Adds the dialog on construction and removes it on destruction, so the entry goes away even when
// data exchange throws.
class ReadingScope {
public:
    explicit ReadingScope(const CDialog* dialog) : m_dialog(dialog) { dialogsBeingRead().push_back(dialog); }
    ~ReadingScope() {
        auto& reading = dialogsBeingRead();
        reading.erase(std::find(reading.begin(), reading.end(), m_dialog));
    }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

    static bool IsReading(const CDialog* dialog) {
        const auto& reading = dialogsBeingRead();
        return std::find(reading.begin(), reading.end(), dialog) != reading.end();
    }

private:
    const CDialog* m_dialog;
};

// The template's BS_DEFPUSHBUTTON: the dialog's default button, whichever
// push button shows as the default while the user has the focus on it.
UINT templateDefaultId(const DialogTemplate* tmpl) {
    // The first matching button in template order wins, and the class name is compared without
    // regard to case.
    if (tmpl == nullptr) return 0;
    for (const DialogItemTemplate& item : tmpl->items)
        if (strcasecmp(item.windowClass.c_str(), "BUTTON") == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return item.id;
    return 0;
}

// Centres a top-level dialog over its owner, or over the screen.
void centreOverOwner(HWND dialog, HWND owner) {
    RECT self{}, area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::GetWindowRect(dialog, &self);
    if (owner) ::GetWindowRect(owner, &area);
    const int w = self.right - self.left, h = self.bottom - self.top;
    // A 400×300 dialog on a 1920×1080 screen goes to x = 760, y = 390. Negative positions, from a
    // dialog larger than its owner or an owner off screen, are clamped to 0.
    const int x = area.left + ((area.right - area.left) - w) / 2;
    const int y = area.top + ((area.bottom - area.top) - h) / 2;
    ::SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The window goes first, while this object can still hear its messages.
    if (GetSafeHwnd()) DestroyWindow();
}

const DialogTemplate* CDialog::FindTemplate() const {
    // Only integer template ids are looked up. A named template gives null, so Create and DoModal
    // fail for it.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return nullptr;
    return AfxFindDialogTemplate(nullptr, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)));
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd) {
    const bool child = (tmpl.style & WS_CHILD) != 0;
    const RECT r = orbel::dialogs::PixelRect(tmpl);
    // Created hidden. The callers show it once it is placed and initialised.
    const DWORD style = tmpl.style & ~static_cast<DWORD>(WS_VISIBLE);
    // "#32770" is the standard Win32 dialog class name.
    if (!CreateEx(tmpl.exStyle, "#32770", tmpl.caption.c_str(), style, r, pParentWnd, 0)) return FALSE;
    orbel::dialogs::ApplyDialogFont(m_hWnd, tmpl);
    orbel::dialogs::FitClientSize(m_hWnd, tmpl);
    if (!child && m_modal) {
        centreOverOwner(m_hWnd, pParentWnd ? orbel::window::TopLevelOf(pParentWnd->GetSafeHwnd()) : nullptr);
    } else if (!child && pParentWnd) {
        // A modeless pop-up's template position counts from the client area
        // of the window it was made for (a tools-panel placeholder, say),
        // and the keyboard reaches it there.
        POINT origin{r.left, r.top};
        ::ClientToScreen(pParentWnd->GetSafeHwnd(), &origin);
        ::SetWindowPos(m_hWnd, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (pParentWnd->GetStyle() & WS_CHILD) m_hWnd->anchor = pParentWnd->GetSafeHwnd();
    }
    // If a control cannot be created, the half-built dialog window is destroyed.
    if (!orbel::dialogs::CreateControls(m_hWnd, tmpl)) {
        DestroyWindow();
        return FALSE;
    }
    // The handle is copied into a local and checked afterwards, because the WM_INITDIALOG handler
    // may destroy the window.
    HWND self = m_hWnd;
    const BOOL focusFirst = static_cast<BOOL>(::SendMessage(self, WM_INITDIALOG, 0, 0));
    if (!orbel::window::IsLive(self)) return FALSE;
    // A nonzero reply from OnInitDialog focuses the first enabled, visible tab stop in child
    // order. A zero reply leaves the focus alone.
    if (focusFirst && orbel::window::IsLive(self)) {
        for (HWND c : self->children) {
            if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && c->enabled) {
                ::SetFocus(c);
                break;
            }
        }
    }
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    // Not modal, so EndDialog will only hide this dialog.
    m_modal = false;
    const DialogTemplate* tmpl = FindTemplate();
    if (!tmpl) return FALSE;
    // Without a parent, a pop-up template is owned by the main window and a child template gets no
    // parent.
    if (!CreateIndirect(*tmpl, pParentWnd ? pParentWnd : ((tmpl->style & WS_CHILD) ? nullptr : AfxGetMainWnd())))
        return FALSE;
    // Shown only if the template itself has WS_VISIBLE.
    if (tmpl->style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* tmpl = FindTemplate();
    // -1 means the template could not be found.
    if (!tmpl) return -1;
    const orbel::ModalFocusKeeper focus;
    // Win32 disables the owner while a modal dialog runs.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND ownerHwnd = owner ? owner->GetSafeHwnd() : nullptr;
    // Remembers whether the owner was enabled, so an owner that was already disabled stays
    // disabled afterwards.
    const bool ownerWasEnabled = ownerHwnd && ::IsWindowEnabled(ownerHwnd);
    if (ownerWasEnabled) ::EnableWindow(ownerHwnd, FALSE);

    m_modal = true;
    m_modalEnded = false;
    m_nModalResult = -1;
    DialogTemplate popup = *tmpl;
    // Forced to a pop-up, so a template designed as a child can still run modally.
    popup.style &= ~static_cast<DWORD>(WS_CHILD);
    popup.style |= WS_POPUP;
    // OnInitDialog may already have called EndDialog, and then the dialog is neither shown nor
    // run.
    if (CreateIndirect(popup, owner) && !m_modalEnded) {
        // Qt keeps input away from every other window too, including the
        // controls of the disabled owner, as Windows does for its descendants.
        if (QWidget* widget = orbel::window::WidgetOf(m_hWnd)) widget->setWindowModality(Qt::ApplicationModal);
        ShowWindow(SW_SHOW);
        if (orbel::modal::HasHook()) {
            char kind[32];
            std::snprintf(kind, sizeof kind, "Dialog:%u", popup.id);
            // Each answer is one go of the user; a dialog that refuses to end
            // (a failed check in OnOK) takes the next answer.
            while (!m_modalEnded && GetSafeHwnd()) {
                orbel::modal::Answer answer = orbel::modal::Ask(kind, popup.caption).value_or(orbel::modal::Answer{});
                // act runs first, so a script can fill in controls before its button is pressed.
                if (answer.act) answer.act(m_hWnd);
                if (m_modalEnded || !GetSafeHwnd()) break;
                if (answer.result == 0) {
                    EndDialog(IDCANCEL);  // unanswered: nobody can press anything
                    break;
                }
                HWND control = ::GetDlgItem(m_hWnd, answer.result);
                // The click is sent even when no control has that id, in which case lParam is
                // null.
                SendMessage(WM_COMMAND, MAKEWPARAM(answer.result, BN_CLICKED), reinterpret_cast<LPARAM>(control));
            }
        } else if (orbel::NobodyToAnswerModals()) {
            EndDialog(IDCANCEL);
        } else {
            RunModalLoop();
        }
    }
    // The owner may have been destroyed while the dialog ran, so it is re-enabled only if it still
    // exists.
    if (ownerWasEnabled && orbel::window::IsLive(ownerHwnd)) ::EnableWindow(ownerHwnd, TRUE);
    // The window is destroyed here, after the owner is enabled again. EndDialog only hides it.
    if (GetSafeHwnd()) DestroyWindow();
    m_modal = false;
    focus.Restore();
    // Stays -1 when creation failed.
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    // The result is recorded even when no window exists.
    m_nModalResult = nResult;
    if (m_modal) {
        m_modalEnded = true;
        if (GetSafeHwnd()) {
            ShowWindow(SW_HIDE);
            EndModalLoop(nResult);
        }
    } else if (GetSafeHwnd()) {
        // A modeless dialog is only hidden, as Windows does.
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    // Returning TRUE asks CreateIndirect to focus the first tab stop.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed validation leaves the dialog open, with focus on the control that was refused.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    // A nested save read of the same dialog returns FALSE without touching the controls. Loading
    // is not guarded.
    if (bSaveAndValidate && ReadingScope::IsReading(this)) return FALSE;
    std::optional<ReadingScope> reading;
    if (bSaveAndValidate) reading.emplace(this);
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // Already reported to the user by the failing exchange.
        e->Delete();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    return FALSE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::SetDefID(UINT nID) {
    // Overrides the template's default button. Passing 0 brings the template default back.
    m_defaultId = nID;
}

DWORD CDialog::GetDefID() const {
    // The low word holds the id and the high word holds DC_HASDEFID. The template default counts
    // only while its control exists, and 0 means there is no default.
    if (m_defaultId) return static_cast<DWORD>(MAKELONG(m_defaultId, DC_HASDEFID));
    if (const UINT id = templateDefaultId(FindTemplate()); id != 0 && ::GetDlgItem(m_hWnd, static_cast<int>(id)))
        return static_cast<DWORD>(MAKELONG(id, DC_HASDEFID));
    return 0;
}

void CDialog::NextDlgCtrl() const {
    if (!orbel::window::IsLive(m_hWnd)) return;
    const auto& children = m_hWnd->children;
    HWND focus = ::GetFocus();
    size_t start = 0;
    // Starts just after the focused child. If the focus is outside the dialog, it starts at the
    // first child.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == focus) start = i + 1;
    // With the children [a, b, c] and the focus on b, this tries c, then a, then b, so a lone tab
    // stop keeps the focus.
    for (size_t k = 0; k < children.size(); ++k) {
        HWND c = children[(start + k) % children.size()];
        if ((c->style & WS_TABSTOP) && c->enabled && (c->style & WS_VISIBLE)) {
            ::SetFocus(c);
            return;
        }
    }
}

void CDialog::PrevDlgCtrl() const {
    if (!orbel::window::IsLive(m_hWnd)) return;
    const auto& children = m_hWnd->children;
    HWND focus = ::GetFocus();
    // If the focus is outside the dialog, start stays at size, so the first candidate is the last
    // child.
    size_t start = children.size();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == focus) start = i;
    // With [a, b, c] and the focus on b (index 1), this tries a, then c, then b.
    for (size_t k = 1; k <= children.size(); ++k) {
        HWND c = children[(start + children.size() - k) % children.size()];
        if ((c->style & WS_TABSTOP) && c->enabled && (c->style & WS_VISIBLE)) {
            ::SetFocus(c);
            return;
        }
    }
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (!pWndCtrl || !pWndCtrl->GetSafeHwnd()) return;
    ::SetFocus(pWndCtrl->GetSafeHwnd());
    HWND h = pWndCtrl->GetSafeHwnd();
    // Edit controls get all their text selected, ready to be typed over.
    if (strcasecmp(h->className.c_str(), "EDIT") == 0) ::SendMessage(h, EM_SETSEL, 0, -1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!pMsg || pMsg->message != WM_KEYDOWN) return FALSE;
    // Only key presses aimed at the dialog or one of its descendants are handled here.
    if (!m_hWnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
    if (pMsg->wParam == VK_TAB) return orbel::dialogs::HandleNavigationKey(m_hWnd, *pMsg);
    if (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) return FALSE;
    return HandleEnterOrEscape(*pMsg);
}

BOOL CDialog::HandleEnterOrEscape(const MSG& msg) {
    if (msg.wParam == VK_ESCAPE) {
        // Escape always sends an IDCANCEL click, even when no such button exists.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
        return TRUE;
    }
    HWND focus = msg.hwnd;
    // A multiline edit with ES_WANTRETURN keeps Enter for a new line.
    if (orbel::window::IsLive(focus) && strcasecmp(focus->className.c_str(), "EDIT") == 0 &&
        (focus->style & ES_MULTILINE) && (focus->style & ES_WANTRETURN))
        return FALSE;
    const UINT id = orbel::dialogs::EnterCommand(m_hWnd, focus);
    HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    // A disabled target button swallows Enter with a beep instead of being clicked.
    if (button && !::IsWindowEnabled(button)) {
        ::MessageBeep(0);
        return TRUE;
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case DM_GETDEFID:
        return GetDefID();
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return TRUE;
    case WM_CLOSE: {
        // The close box of a dialog is Cancel.
        LRESULT handled = 0;
        // A WM_CLOSE handler in the message map takes priority. Otherwise closing acts as a Cancel
        // click.
        if (OnWndMsg(message, wParam, lParam, &handled)) return handled;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

int CDialog::GetDlgItemText(int nID, CString& rString) const {
    HWND item = ::GetDlgItem(m_hWnd, nID);
    // A missing item gives an empty string and a return value of 0.
    const int length = item ? ::GetWindowTextLengthA(item) : 0;
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    const int got = item ? ::GetWindowTextA(item, buffer.data(), length + 1) : 0;
    // The string is built from the count actually copied, which may be shorter than the reported
    // length.
    rString = CString(buffer.c_str(), got);
    return got;
}

int CDialog::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    // The remaining members pass the dialog's own handle to the Win32 call of the same name.
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

void CDialog::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CDialog::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}
