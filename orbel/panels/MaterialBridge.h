// The "Materials" tab's bridge between its two panels and the document:
// the material list (cDialog2) and the material panel (cDialogMtr) of the
// material shown. The panels only post codes; the frame hands the material
// codes here, which keeps line k of the list material k of the document's
// array and re-creates the material panel for the material shown.
#pragma once

#include "orbel/panels/Dialog2.h"
#include "orbel/panels/DialogMtr.h"

#include <framework/Afx.h>
#include <model/SelectionMode.h>

#include <functional>

class CMyOrbelDoc;
class cMaterial;

class cMaterialBridge {
public:
    // The document whose materials the panels show; null while there is none.
    using DocumentSource = std::function<CMyOrbelDoc*()>;

    // toolsPanel: the dialog bar whose placeholders the panels are made in.
    cMaterialBridge(CWnd& toolsPanel, DocumentSource document);

    cDialog2& GetMaterialList() { return m_MaterialList; }
    cDialogMtr& GetMaterialPanel() { return m_MaterialPanel; }

    // The list in the tab's panel area, one line per material, none selected.
    void OpenList();
    void CloseList();
    void ClosePanel();
    // The document's material array was replaced: the lines and the panel
    // stood for materials of the old one.
    void Refresh();

    // The posted material codes. Indices come from the list and from posted
    // messages that may be stale by the time they are handled; indices
    // outside the material array are ignored.
    void ShowMaterial(LPARAM index);
    void AddMaterial();
    void RemoveMaterial(LPARAM index);
    void ApplyMaterial();
    void DrawMaterial();
    // -1 gives the faces back their object's colour.
    void AssignMaterial(LPARAM index, SelectionMode mode);

private:
    cMaterial* MaterialAt(LPARAM index) const;
    void FillMaterialList();

    CWnd& m_ToolsPanel;
    DocumentSource m_Document;
    cDialog2 m_MaterialList;
    cDialogMtr m_MaterialPanel;
};
