// The Win32 dialog manager's item functions, on any window.
#include <framework/Dialog.h>

#include "windows/WindowImpl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!item) {
        // When there is no such item, a usable buffer still receives an empty string, and the call
        // returns 0.
        if (lpString && cchMax > 0) lpString[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(::GetWindowTextA(item, lpString, cchMax));
}

BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!item) return FALSE;
    // A null text clears the item's text.
    return ::SetWindowTextA(item, lpString ? lpString : "");
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    // Cleared first, so that every early return below leaves it FALSE.
    if (lpTranslated) *lpTranslated = FALSE;
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!item) return 0;
    char text[64] = {};
    ::GetWindowTextA(item, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Fails on empty or blank text, on anything after the number other than spaces and tabs, and
    // on a strtoll overflow that sets errno.
    if (end == p || !end || *end != '\0' || errno != 0) return 0;
    // Signed "-5" passes and returns 0xFFFFFFFB as a UINT. Unsigned "-1" fails and returns 0.
    if (bSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    return static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    char text[32];
    // The signed form reinterprets the bits, so 0xFFFFFFFF is written as "-1".
    if (bSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
    else std::snprintf(text, sizeof text, "%u", uValue);
    return SetDlgItemTextA(hDlg, nIDDlgItem, text);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND item = ::GetDlgItem(hDlg, nIDButton);
    if (!item) return FALSE;
    ::SendMessage(item, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    HWND item = ::GetDlgItem(hDlg, nIDButton);
    return item ? static_cast<UINT>(::SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    // Visits every id from first to last inclusive and skips ids with no item. A check id outside
    // the range leaves all of them unchecked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND item = ::GetDlgItem(hDlg, id))
            ::SendMessage(item, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = ::GetDlgItem(hDlg, nIDDlgItem);
    return item ? ::SendMessage(item, msg, wParam, lParam) : 0;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    if (!orbel::window::IsLive(hDlg)) return FALSE;
    // A dialog with a CDialog object bound to it ends through that object. Any other window is
    // only hidden.
    if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hDlg))) {
        dialog->EndDialog(static_cast<int>(nResult));
        return TRUE;
    }
    ::ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}
