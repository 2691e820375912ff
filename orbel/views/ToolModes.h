// The tool modes: how a left drag in a view navigates, selects or
// transforms, the axis masks and the pivot flag, with the rules the tool-bar
// buttons toggle them by. The frame owns one cToolModes; the views read and
// write its fields through the pointers the frame hands them. The values are
// stored in scene files (the selection mode) and compared by plug-ins; they
// never change.
#pragma once

#include "model/SelectionMode.h"

#include <win32/Types.h>

// How a left drag moves the camera instead of selecting.
enum ViewMode : int {
    ViewModeNone = 0,
    ViewModeMove = 1,
    ViewModeRotate = 2,
    ViewModeZoom = 3,
};

// What a left drag does to the selection.
enum TransformMode : int {
    TransformSelect = 0,
    TransformMove = 1,
    TransformRotate = 2,
    TransformScale = 3,
};

// How a click or a band changes the selection: Ctrl adds, Shift removes, and
// Ctrl wins when both are held.
enum SelectAction : int {
    SelectReplace = 0,
    SelectAdd = 1,
    SelectRemove = 2,
};

class cToolModes {
public:
    // A view-mode button: its mode, or none when it was already on. Ends the
    // transform mode.
    void ToggleViewMode(ViewMode mode);
    // A transform-mode button: the same the other way round.
    void ToggleTransformMode(TransformMode mode);
    // Toggles one axis (0 X, 1 Y, 2 Z), but never to a third active axis;
    // other axes are ignored.
    void ToggleAxisMask(int axis);
    void TogglePivot();
    // A tool became current: the drag belongs to it, not to navigation or
    // a transform.
    void EndNavigationAndTransform();
    bool IsAxisActive(int axis) const;

    ViewMode m_ViewMode = ViewModeNone;
    SelectionMode m_SelectionMode = SelectObjects;
    TransformMode m_TransformMode = TransformSelect;
    BYTE m_Pivot = 0;
    // X, Y, Z: 1.0 active, 0.0 masked.
    float m_AxisMask[3] = {1.0f, 1.0f, 0.0f};
};
