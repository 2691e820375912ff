// Emulates: nothing; the layer's own work folder per running instance, over POSIX (mkdtemp, flock).
// Leaves out: nothing of Windows, which has no such call.
// Refuses: a shared folder that is missing or cannot be written: no instance folder then.
//
// Folders of running instances of the program inside one shared folder (the
// program's "Temp"): each instance works in a folder of its own, made
// exclusively and locked while the instance runs, so two copies started
// from one installation never write over each other's files.
#pragma once

#include <win32/Types.h>

#include <string>

namespace orbel {

class ORBEL_API InstanceFolder {
public:
    // Nothing claimed.
    InstanceFolder() = default;
    // In `parent` (a program path; the folder must exist, it is not made
    // here): first removes the folders of instances no longer running, then
    // makes a new folder with a name no other instance has and locks it
    // until this object goes. Nothing claimed when the folder cannot be made
    // (a missing or read-only parent).
    explicit InstanceFolder(const std::string& parent);
    // Removes the folder with everything in it, then gives up the lock.
    ~InstanceFolder();
    InstanceFolder(InstanceFolder&& other) noexcept;
    InstanceFolder& operator=(InstanceFolder&& other) noexcept;
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    bool IsClaimed() const { return m_lock >= 0; }
    // The claimed folder as a program path ending in '\'; empty when nothing
    // was claimed.
    const std::string& Path() const { return m_path; }
    // Makes the claimed folder again, empty and locked as before, when
    // something removed it while the instance runs (a cleaner, a user); the
    // shared folder too when it went with it. Whether the folder is there
    // now; false when nothing was claimed.
    bool Restore();

private:
    void Release();

    std::string m_path;
    int m_lock = -1;  // held open for the lock; never handed to child processes
};

} // namespace orbel
