// What the document needs of each of its views. A view class derives from
// its framework view and from this; the document finds it on each entry of
// its view list with dynamic_cast and skips views that don't implement it.
#pragma once

#include "model/ViewBlock.h"

class cSceneView {
public:
    virtual ~cSceneView() = default;

    // Put the camera back to the default of the view's current kind, with no
    // undo step (every new, opened or restored scene starts so).
    virtual void ResetViewToKind() = 0;
    // What the view's block of the scene file holds now.
    virtual ViewBlock MakeViewBlock() const = 0;
    // Take the block the file held for this view (its kind, fill mode and
    // selection mode readable, its camera as the file has it); called once
    // the whole file has been read and the new scene swapped in, after
    // ResetViewToKind.
    virtual void ApplyViewBlock(const ViewBlock& block) = 0;
};
