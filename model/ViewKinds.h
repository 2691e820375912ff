// The eight kinds a view can show, by the numbers scene files and undo steps
// store them; the views give each its title and start camera.
#pragma once

// Values are stored in scene files and undo steps; they never change.
enum ViewKind : int {
    ViewKindTop = 1,
    ViewKindBottom = 2,
    ViewKindLeft = 3,
    ViewKindRight = 4,
    ViewKindFront = 5,
    ViewKindBack = 6,
    ViewKindUser = 7,
    ViewKindPerspective = 8,
};

inline bool IsValidViewKind(int kind)
{
    return kind >= ViewKindTop && kind <= ViewKindPerspective;
}
