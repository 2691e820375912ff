/*
 * Applies the tool-bar toggle rules: view and transform modes exclude each other, so choosing one
 * resets the other.
 */
#include "orbel/views/ToolModes.h"

void cToolModes::ToggleViewMode(ViewMode mode)
{
    m_ViewMode = m_ViewMode == mode ? ViewModeNone : mode;
    m_TransformMode = TransformSelect;
}

void cToolModes::ToggleTransformMode(TransformMode mode)
{
    m_TransformMode = m_TransformMode == mode ? TransformSelect : mode;
    m_ViewMode = ViewModeNone;
}

void cToolModes::ToggleAxisMask(int axis)
{
    if (axis < 0 || axis > 2)
        return;
    // At most two axes are active: with both others active this one stays.
    if (IsAxisActive((axis + 1) % 3) && IsAxisActive((axis + 2) % 3))
        return;
    // Mask values are only ever written as exactly 0.0 or 1.0, which is what the exact comparison
    // in IsAxisActive relies on.
    m_AxisMask[axis] = IsAxisActive(axis) ? 0.0f : 1.0f;
}

void cToolModes::TogglePivot()
{
    // Any value other than 1, including a corrupt one, becomes 1.
    m_Pivot = m_Pivot == 1 ? 0 : 1;
}

void cToolModes::EndNavigationAndTransform()
{
    m_ViewMode = ViewModeNone;
    m_TransformMode = TransformSelect;
}

bool cToolModes::IsAxisActive(int axis) const
{
    return m_AxisMask[axis] == 1.0f;
}
