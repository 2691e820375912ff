// The codes the tools panel's dialogs post in wParam of WM_USER to the main
// frame, whose one handler carries them out on the document, the panels or
// the tools. They share the frame's handler with the codes plug-ins post
// (FM_RUN_PLUGIN, PR_PANEL_ACTION in plugins/common/Plugin.h), so the
// values never overlap those.
#pragma once

enum PanelMessage : int {
    FM_ACTIVATE_TOOL = 1,  // lParam: line of the tools list
    FM_RENAME = 2,
    FM_SHOW_MATERIAL = 3,  // lParam: material index
    FM_ADD_MATERIAL = 4,
    FM_REMOVE_MATERIAL = 5,  // lParam: material index
    FM_APPLY_MATERIAL = 6,
    FM_DRAW_MATERIAL = 7,
    FM_ASSIGN_MATERIAL = 8,  // lParam: material index, -1 for the object's colour
    FM_SET_COLOUR = 9,
};
