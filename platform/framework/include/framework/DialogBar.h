// Emulates: CDialogBar: a docked bar built from a dialog template, scrolling when short.
// Leaves out: floating and re-docking by the user, size grips, CBRS_FLYBY prompts but the status bar's.
// Refuses: templates named by text or missing, and a missing parent (Create gives FALSE).
//
// CDialogBar: a control bar whose contents come from a dialog template (the
// tools panel). The frame docks it; what its controls report (commands,
// notifications, owner-drawn items) and the bar does not handle goes on to
// the frame, as for every control bar. Tab and Shift+Tab walk its controls
// and those of the panels inside it, Ctrl+Tab turns its tab control, as in
// a dialog. Docked along a side too short for it, it scrolls its contents
// with a scroll bar of its own, for which it is that much wider; the
// keyboard's focus scrolls into view.
#pragma once

#include <framework/ControlBars.h>
#include <framework/Geometry.h>

class ORBEL_API CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    using CWnd::Create;
    // nStyle: CBRS_* (alignment, tool tips); nID: the bar's own id.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);

    // The template's size; stretched to the whole side when docked stretched.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Docked along a side (LM_VERTDOCK) of nLength pixels: the template's
    // size, wider by a scroll bar when nLength is shorter than the template.
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSize m_sizeDefault;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
