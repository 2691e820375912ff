// What the program knows about each kind of plug-in library: the file
// pattern that finds it and the texts shown while it is being loaded.
#pragma once

// The file extension alone decides what a plug-in library is for.
enum PluginCategory : int {
    PLUGIN_CREATE = 0,  // "*.dlc"
    PLUGIN_MODIFY = 1,  // "*.dlm"
    PLUGIN_IMPORT = 2,  // "*.dli"
    PLUGIN_EXPORT = 3,  // "*.dle"
    PLUGIN_CATEGORY_COUNT = 4,
};

struct PluginCategoryInfo {
    const char* pattern;        // e.g. "*.dlc"
    const char* noneFoundText;  // shown when the folder has no such file
    const char* loadingPrefix;  // followed by the file name
};

// Categories are PLUGIN_CREATE .. PLUGIN_EXPORT; anything else yields null.
const PluginCategoryInfo* GetPluginCategoryInfo(int category);

extern const char* const kPluginLoadFailedPrefix;  // "Can't Load Plugin - "
