// Internal: where a top-level window made with CW_USEDEFAULT goes, as
// Windows places it: inside the work area of the screen (the screen less
// the desktop's panels), its lower right corner at three quarters of the
// area, its upper left corner cascaded from the area's corner so that each
// running program of the layer starts a title bar's height below and right
// of the one started before it. A program that ends frees its place.
#pragma once

#include <QRect>

namespace orbel::window {

// The window's frame rectangle in screen coordinates (logical pixels).
// `asked` holds what the caller gave; the parts it gave as CW_USEDEFAULT
// are chosen here, the others kept.
QRect DefaultWindowPlace(const QRect& asked, bool placeIsDefault, bool sizeIsDefault);

}  // namespace orbel::window
