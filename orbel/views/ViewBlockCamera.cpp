/*
 * Copies the camera fields between a view block and a ViewCamera, and swaps an unusable camera for
 * the start camera of the block's kind.
 */
#include "orbel/views/ViewBlockCamera.h"

#include "orbel/views/ViewKind.h"

bool IsValidViewBlock(const ViewBlock& block)
{
    return IsReadableViewBlock(block) && IsUsableCamera(CameraOfBlock(block));
}

ViewCamera CameraOfBlock(const ViewBlock& block)
{
    ViewCamera camera;
    camera.eye = block.eye;
    camera.target = block.target;
    camera.up = block.up;
    camera.zoom = block.zoom;
    camera.fieldOfView = block.fieldOfView;
    return camera;
}

void SetBlockCamera(ViewBlock& block, const ViewCamera& camera)
{
    block.eye = camera.eye;
    block.target = camera.target;
    block.up = camera.up;
    block.zoom = camera.zoom;
    block.fieldOfView = camera.fieldOfView;
}

ViewBlock WithUsableCamera(ViewBlock block)
{
    // The block is taken by value, so the caller's copy is untouched; kind, flags and selection
    // mode carry over unchanged.
    if (!IsUsableCamera(CameraOfBlock(block)))
        SetBlockCamera(block, StartCameraOf(block.kind));
    return block;
}
