// Emulates: the user's cache, data and configuration folders, named the desktop's way (the XDG base folders).
// Leaves out: every other known folder (documents, pictures, roaming data).
// Refuses: relative settings of the variables (ignored); with no home at all, no folder (empty path).
//
// The current user's own folders on the desktop (cache, data and
// configuration), for what a program cannot keep beside itself when it is
// installed where the user may not write; under the user's home where the
// desktop's variables are not set. This is the one lookup of them: the
// framework's profile and desktop registration take their folders from here.
#pragma once

#include <win32/Types.h>

#include <string>

namespace orbel {

enum class UserFolderKind {
    Cache,   // $XDG_CACHE_HOME, else ~/.cache: files the program may lose
    Data,    // $XDG_DATA_HOME, else ~/.local/share: files the user keeps
    Config,  // $XDG_CONFIG_HOME, else ~/.config: the user's settings
};

// The folder of that kind itself as the system names it (a native path),
// whether it exists or not. A relative setting counts as none, as the
// desktop's rules ask; the home is $HOME when that is absolute, else the
// one of the user's password entry. Empty when the user has no home.
ORBEL_API std::string UserBaseFolder(UserFolderKind kind);

// The user's folder of that kind with `subfolder` (a relative program path
// such as "Orbel\Temp") inside it, made as needed; a program path ending in
// '\'. Empty when the user has no home or the folder cannot be made.
ORBEL_API std::string UserFolder(UserFolderKind kind, const std::string& subfolder);

// Whether `folder` (a program path) is an existing folder this process may
// create files in.
ORBEL_API bool IsWritableFolder(const std::string& folder);

} // namespace orbel
