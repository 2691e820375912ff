/*
 * Runs the scene document's lifetime and its object and material bookkeeping. Objects sit in
 * m_Objects as owned pointers: AddObject stamps each with the next id and links it at the head,
 * and removal unlinks then deletes. The destructor and ClearScene both free the scene through
 * DeleteSceneContents.
 */
#include "model/MyOrbelDoc.h"

#include "model/TempFolder.h"

IMPLEMENT_DYNCREATE(CMyOrbelDoc, CDocument)

CMyOrbelDoc::CMyOrbelDoc()
    : m_Objects(10),
      m_NextObjectId(0),
      m_pUndoManager(new cUndoManager),
      m_pDevice(nullptr),
      m_BoundsValid(0)
{
}

CMyOrbelDoc::~CMyOrbelDoc()
{
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    DeleteSceneContents();
    if (m_SnapshotDir.IsEmpty())
        EmptyTempFolder(m_ProgramDir);
    else
        EmptyFolder(m_SnapshotDir);
}

void CMyOrbelDoc::DeleteSceneContents()
{
    // The selection's records point at objects, so they are dropped before those objects are
    // freed.
    m_Selection.Clear();
    while (!m_Objects.IsEmpty())
        delete m_Objects.RemoveHead();
    for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i)
        delete m_Materials[i];
    m_Materials.RemoveAll();
}

BOOL CMyOrbelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    ClearScene(TRUE);
    RedrawViews(nullptr);
    return TRUE;
}

void CMyOrbelDoc::Serialize(CArchive& ar)
{
    SerializeScene(ar, TRUE);
}

void CMyOrbelDoc::AddObject(cObjekt3D* object)
{
    // Ids only grow until ClearScene resets the counter; after it, the first two objects added get
    // 0 and 1.
    object->m_Id = m_NextObjectId;
    m_NextObjectId += 1;
    m_Objects.AddHead(object);
}

cObjekt3D* CMyOrbelDoc::FindObjectById(int id) const
{
    // The walk starts at the head, so with a repeated id the most recently added object of that id
    // is found.
    for (POSITION pos = m_Objects.GetHeadPosition(); pos != nullptr;) {
        cObjekt3D* object = m_Objects.GetNext(pos);
        if (object->m_Id == id)
            return object;
    }
    return nullptr;
}

void CMyOrbelDoc::RemoveObject(int id)
{
    RemoveObjectsWhere([id](const cObjekt3D& object) { return object.m_Id == id; });
}

void CMyOrbelDoc::RemoveObjectsWhere(const std::function<bool(const cObjekt3D& object)>& goes)
{
    for (POSITION pos = m_Objects.GetHeadPosition(); pos != nullptr;) {
        // The node is remembered before GetNext moves pos past it, so removing it leaves pos valid
        // for the rest of the walk.
        const POSITION here = pos;
        cObjekt3D* object = m_Objects.GetNext(pos);
        if (goes(*object)) {
            m_Objects.RemoveAt(here);
            delete object;
        }
    }
}

void CMyOrbelDoc::RemoveMaterial(int index)
{
    if (index < 0 || index >= m_Materials.GetSize())
        return;
    cMaterial* material = m_Materials[index];
    m_Materials.RemoveAt(index);
    delete material;
    // The objects are told only after the table has shrunk, so every index above the removed one
    // has already moved down by one.
    NotifyMaterialRemoved(index);
}

void CMyOrbelDoc::NotifyMaterialRemoved(int index)
{
    for (POSITION pos = m_Objects.GetHeadPosition(); pos != nullptr;)
        m_Objects.GetNext(pos)->OnMaterialRemoved(index);
}

void CMyOrbelDoc::ClearScene(BOOL reset)
{
    if (reset) {
        delete m_pUndoManager;
        m_pUndoManager = new cUndoManager;
    }
    DeleteSceneContents();
    m_NextObjectId = 0;
    ResetViewsToKind();
}
