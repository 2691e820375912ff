/*
 * Turns a dialog template into a docked control bar. Create finds the template by numeric ID,
 * builds a child window with the template's controls, and stores the outer size as the bar's
 * default size. The layout calls report that size. A side bar given less height than the default
 * comes back wider by a scroll bar's width. The window procedure refits the scrolling on each
 * WM_SIZE and drops it on WM_DESTROY.
 */
#include <framework/DialogBar.h>

#include <framework/Resources.h>

#include "DialogBarScrolling.h"
#include "dialogs/DialogNavigation.h"
#include "dialogs/DialogTemplates.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() : m_sizeDefault(0, 0) {}

CDialogBar::~CDialogBar() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID) {
    // Only integer template IDs are accepted, so a named template makes Create return FALSE.
    if (!pParentWnd || !IS_INTRESOURCE(lpszTemplateName)) return FALSE;
    const DialogTemplate* tmpl =
        AfxFindDialogTemplate(nullptr, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)));
    if (!tmpl) return FALSE;
    m_dwStyle = nStyle & CBRS_ALL;
    RECT r = orbel::dialogs::PixelRect(*tmpl);
    // The popup and caption styles are removed so the dialog can live as a child inside the frame.
    const DWORD style = (tmpl->style & ~static_cast<DWORD>(WS_VISIBLE | WS_POPUP | WS_CAPTION)) | WS_CHILD |
                        WS_CLIPSIBLINGS;
    if (!CreateEx(tmpl->exStyle, "#32770", tmpl->caption.c_str(), style, r, pParentWnd, nID)) return FALSE;
    orbel::dialogs::ApplyDialogFont(m_hWnd, *tmpl);
    orbel::dialogs::FitClientSize(m_hWnd, *tmpl);
    if (!orbel::dialogs::CreateControls(m_hWnd, *tmpl)) {
        DestroyWindow();
        return FALSE;
    }
    RECT outer{};
    GetWindowRect(&outer);
    // This is measured after the controls are made, and it is also the content height that
    // FitScrolling compares against.
    m_sizeDefault = CSize(outer.right - outer.left, outer.bottom - outer.top);
    AttachToFrame(pParentWnd);
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (!bStretch) return m_sizeDefault;
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

CSize CDialogBar::CalcDynamicLayout(int nLength, DWORD nMode) {
    // For example, with a default height of 300 and a length of 200, the result is the default
    // width plus the scroll bar, by 200.
    if ((nMode & LM_VERTDOCK) && nLength < m_sizeDefault.cy)
        return CSize(m_sizeDefault.cx + orbel::dialogs::ScrollBarWidth(), nLength);
    return CControlBar::CalcDynamicLayout(nLength, nMode);
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) orbel::dialogs::FitScrolling(m_hWnd, m_sizeDefault.cy);
    if (message == WM_DESTROY) orbel::dialogs::ForgetScrolling(m_hWnd);
    return CControlBar::WindowProc(message, wParam, lParam);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && orbel::dialogs::HandleNavigationKey(m_hWnd, *pMsg))
        return TRUE;
    return CControlBar::PreTranslateMessage(pMsg);
}
