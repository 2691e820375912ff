// The camera a view block of the scene file carries, as a view takes it.
#pragma once

#include "orbel/views/CameraNavigation.h"

#include "model/ViewBlock.h"

// Readable, and with a camera a view can use (IsUsableCamera).
bool IsValidViewBlock(const ViewBlock& block);

// The block's eye, target, up vector, zoom and field of view.
ViewCamera CameraOfBlock(const ViewBlock& block);
void SetBlockCamera(ViewBlock& block, const ViewCamera& camera);

// The block as a view shows it: a camera no view could look through is
// replaced by the start camera of the block's kind, so such a camera costs
// the file nothing but that view's camera. For a readable block the result
// is always valid.
ViewBlock WithUsableCamera(ViewBlock block);
