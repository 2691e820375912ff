// The document's side of its views: resets, file blocks and repaints.
// Views are windows, which the model does not link: it reaches them
// through the framework core's view links.
#include "model/LoadedScene.h"
#include "model/MyOrbelDoc.h"
#include "model/SceneView.h"

namespace {

template <typename Action>
void ForEachSceneView(const CDocument& document, Action action)
{
    for (POSITION pos = document.GetFirstViewPosition(); pos != nullptr;) {
        if (auto* view = dynamic_cast<cSceneView*>(orbel::ViewObject(document.GetNextView(pos))))
            action(*view);
    }
}

}  // namespace

void CMyOrbelDoc::ResetViewsToKind()
{
    ForEachSceneView(*this, [](cSceneView& view) { view.ResetViewToKind(); });
}

void CMyOrbelDoc::WriteViewBlocks(CArchive& ar)
{
    ForEachSceneView(*this, [&ar](cSceneView& view) { WriteViewBlock(ar, view.MakeViewBlock()); });
}

void CMyOrbelDoc::ReadViewBlocks(CArchive& ar, cLoadedScene& scene)
{
    ForEachSceneView(*this, [&ar, &scene](cSceneView&) { scene.viewBlocks.push_back(ReadViewBlock(ar)); });
}

void CMyOrbelDoc::ApplyViewBlocks(const cLoadedScene& scene)
{
    std::size_t next = 0;
    ForEachSceneView(*this, [&scene, &next](cSceneView& view) {
        if (next < scene.viewBlocks.size())
            view.ApplyViewBlock(scene.viewBlocks[next++]);
    });
}

void CMyOrbelDoc::RedrawViews(CView* view)
{
    m_BoundsValid = 0;
    if (view != nullptr) {
        orbel::RepaintView(view, false);
        return;
    }
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        orbel::RepaintView(GetNextView(pos), true);
    SetModifiedFlag(TRUE);
}
