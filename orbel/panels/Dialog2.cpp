/*
 * Material list panel: each button press or selection change posts an FM_ code with the affected
 * list line to the main frame, which does the work after the notification has ended. The list is
 * reached only through SendToList, which returns LB_ERR while the panel has no window, so every
 * helper is harmless before creation. Remove deletes the line from the list itself before posting,
 * so the list already matches when the frame removes the material.
 */
#include "orbel/panels/Dialog2.h"

#include "orbel/panels/PanelMessages.h"
#include "orbel/panels/PanelSupport.h"
#include "orbel/resources/Resource.h"

IMPLEMENT_DYNAMIC(cDialog2, CDialog)

BEGIN_MESSAGE_MAP(cDialog2, CDialog)
    ON_BN_CLICKED(IDC_ADD_MATERIAL, OnAdd)
    ON_LBN_SELCHANGE(IDC_MATERIAL_LIST, OnSelChangeList)
    ON_BN_CLICKED(IDC_REMOVE_MATERIAL, OnRemove)
    ON_BN_CLICKED(IDC_ASSIGN_MATERIAL, OnAssign)
END_MESSAGE_MAP()

cDialog2::cDialog2()
    : CDialog(IDD_MATERIAL_LIST, nullptr)
{
}

BOOL cDialog2::CreatePanel(CWnd* parent)
{
    return Create(IDD_MATERIAL_LIST, parent);
}

// Empty, so Enter and Escape do not end the panel as they would a dialog.
void cDialog2::OnOK() {}

void cDialog2::OnCancel() {}

LRESULT cDialog2::SendToList(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (GetSafeHwnd() == nullptr)
        return LB_ERR;
    // Every list access goes through here.
    return SendDlgItemMessage(IDC_MATERIAL_LIST, message, wParam, lParam);
}

int cDialog2::AddMaterialName(LPCSTR text)
{
    // A null text adds an empty line.
    return static_cast<int>(SendToList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")));
}

void cDialog2::ReplaceMaterialName(int index, LPCSTR text)
{
    // Replacing is a delete and an insert at the same index, after which that line is selected.
    SendToList(LB_DELETESTRING, static_cast<WPARAM>(index));
    SendToList(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
    SendToList(LB_SETCURSEL, static_cast<WPARAM>(index));
}

int cDialog2::GetCurSel()
{
    // LB_ERR and no selection both come back as -1.
    const auto line = static_cast<int>(SendToList(LB_GETCURSEL));
    if (line < 0)
        return -1;
    SendToList(LB_SETCURSEL, static_cast<WPARAM>(line));
    return line;
}

void cDialog2::SetCurSel(int index)
{
    SendToList(LB_SETCURSEL, static_cast<WPARAM>(index));
}

int cDialog2::GetLineCount() const
{
    const auto count = static_cast<int>(SendToList(LB_GETCOUNT));
    // LB_ERR, such as before the window exists, counts as an empty list.
    return count < 0 ? 0 : count;
}

void cDialog2::OnAdd()
{
    PostToMainFrame(*this, FM_ADD_MATERIAL, 0);
}

void cDialog2::OnSelChangeList()
{
    // The selected line is posted, -1 when none is selected.
    PostToMainFrame(*this, FM_SHOW_MATERIAL, static_cast<LPARAM>(SendToList(LB_GETCURSEL)));
}

void cDialog2::OnRemove()
{
    const auto line = static_cast<int>(SendToList(LB_GETCURSEL));
    if (line < 0)
        return;
    SendToList(LB_DELETESTRING, static_cast<WPARAM>(line));
    // Line 0 leaves no line selected: -1 clears the selection.
    SendToList(LB_SETCURSEL, static_cast<WPARAM>(line - 1));
    PostToMainFrame(*this, FM_REMOVE_MATERIAL, line);
}

void cDialog2::OnAssign()
{
    const auto line = static_cast<int>(SendToList(LB_GETCURSEL));
    // Nothing is posted while no line is selected.
    if (line >= 0)
        PostToMainFrame(*this, FM_ASSIGN_MATERIAL, line);
}
