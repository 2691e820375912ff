/*
 * Carries the material codes between the document and the two panels of the "Materials" tab. The
 * document is fetched from the source at each call, and every index passes through MaterialAt, so
 * a stale or out-of-range index does nothing. Adding a material appends to both the array and the
 * list, so that list line k stays material k. The material panel's window is destroyed and
 * re-created for each material shown. Applying writes to the material only if the panel's exchange
 * succeeds.
 */
#include "orbel/panels/MaterialBridge.h"

#include "orbel/resources/Resource.h"

#include <model/MyOrbelDoc.h>

#include <utility>

cMaterialBridge::cMaterialBridge(CWnd& toolsPanel, DocumentSource document)
    : m_ToolsPanel(toolsPanel),
      m_Document(std::move(document))
{
}

cMaterial* cMaterialBridge::MaterialAt(LPARAM index) const
{
    CMyOrbelDoc* document = m_Document();
    // With 3 materials, indices 0..2 pass; 3 or -1 gives null.
    if (document == nullptr || index < 0 || index >= document->m_Materials.GetSize())
        return nullptr;
    return document->m_Materials[static_cast<INT_PTR>(index)];
}

void cMaterialBridge::OpenList()
{
    // If the list's window cannot be made, the list stays empty and hidden.
    if (!m_MaterialList.CreatePanel(m_ToolsPanel.GetDlgItem(IDC_PANEL_AREA)))
        return;
    FillMaterialList();
    m_MaterialList.ShowWindow(SW_SHOW);
}

void cMaterialBridge::CloseList()
{
    if (m_MaterialList.GetSafeHwnd() != nullptr)
        m_MaterialList.DestroyWindow();
}

void cMaterialBridge::ClosePanel()
{
    if (m_MaterialPanel.GetSafeHwnd() != nullptr)
        m_MaterialPanel.DestroyWindow();
}

void cMaterialBridge::Refresh()
{
    // The old panel showed a material of the replaced array, so it goes first.
    ClosePanel();
    if (m_MaterialList.GetSafeHwnd() != nullptr) {
        // Emptied before refilling, so that the lines again match the array one for one.
        m_MaterialList.SendDlgItemMessage(IDC_MATERIAL_LIST, LB_RESETCONTENT);
        FillMaterialList();
    }
}

void cMaterialBridge::ShowMaterial(LPARAM index)
{
    cMaterial* material = MaterialAt(index);
    // The panel belongs under the material list, on the "Materials" tab.
    if (material == nullptr || m_MaterialList.GetSafeHwnd() == nullptr)
        return;
    ClosePanel();
    CWnd* area = m_ToolsPanel.GetDlgItem(IDC_PLUGIN_AREA);
    if (area == nullptr || !m_MaterialPanel.CreatePanel(area))
        return;
    m_MaterialPanel.LoadMaterialToDialog(*material);

    // The area keeps its place in the tools panel and takes the panel's
    // size, plus its own borders.
    CRect panel;
    m_MaterialPanel.GetWindowRect(&panel);
    CRect outer;
    area->GetWindowRect(&outer);
    CRect inner;
    area->GetClientRect(&inner);
    m_ToolsPanel.ScreenToClient(&outer);
    // For a panel of 200 x 300 and an area of 204 x 304 around a client area of 200 x 300, the
    // area becomes 204 x 304.
    area->MoveWindow(outer.left, outer.top, panel.Width() + outer.Width() - inner.Width(),
        panel.Height() + outer.Height() - inner.Height(), TRUE);
    area->Invalidate();
    m_MaterialPanel.ShowWindow(SW_SHOW);
}

void cMaterialBridge::AddMaterial()
{
    CMyOrbelDoc* document = m_Document();
    if (document == nullptr)
        return;
    auto* material = new cMaterial;
    // The new material's line is appended and selected, so its line matches its index.
    const INT_PTR index = document->m_Materials.Add(material);
    m_MaterialList.SetCurSel(m_MaterialList.AddMaterialName(material->GetName()));
    ShowMaterial(index);
}

void cMaterialBridge::RemoveMaterial(LPARAM index)
{
    CMyOrbelDoc* document = m_Document();
    if (document == nullptr || MaterialAt(index) == nullptr)
        return;
    document->RemoveMaterial(static_cast<int>(index));
    ClosePanel();
    // The panel is shown again for whatever line the list now has selected, if any.
    const int line = m_MaterialList.GetCurSel();
    if (line != -1)
        ShowMaterial(line);
    document->RedrawViews(nullptr);
}

void cMaterialBridge::ApplyMaterial()
{
    CMyOrbelDoc* document = m_Document();
    // Apply works on the list's current selection, not on a posted index.
    const int line = m_MaterialList.GetCurSel();
    cMaterial* material = MaterialAt(line);
    if (document == nullptr || material == nullptr || m_MaterialPanel.GetSafeHwnd() == nullptr)
        return;
    // Input the panel refused changed nothing: no new name, no redraw.
    if (!m_MaterialPanel.ApplyDialogToMaterial(*material))
        return;
    // Keeps the list line's text equal to the material's possibly renamed name.
    m_MaterialList.ReplaceMaterialName(line, material->GetName());
    document->RedrawViews(nullptr);
}

void cMaterialBridge::DrawMaterial()
{
    // No selection gives -1, which MaterialAt turns into null, so nothing is drawn.
    if (cMaterial* material = MaterialAt(m_MaterialList.GetCurSel()))
        m_MaterialPanel.DrawMaterialPreview(*material);
}

void cMaterialBridge::AssignMaterial(LPARAM index, SelectionMode mode)
{
    CMyOrbelDoc* document = m_Document();
    // -1 passes through unchecked; any other index must name an existing material.
    if (document == nullptr || (index != -1 && MaterialAt(index) == nullptr))
        return;
    document->AssignMaterial(static_cast<int>(index), mode);
    document->RedrawViews(nullptr);
}

void cMaterialBridge::FillMaterialList()
{
    CMyOrbelDoc* document = m_Document();
    if (document == nullptr)
        return;
    // Lines are added in array order, which keeps line k equal to material k.
    for (INT_PTR i = 0; i < document->m_Materials.GetSize(); ++i)
        m_MaterialList.AddMaterialName(document->m_Materials[i]->GetName());
}
