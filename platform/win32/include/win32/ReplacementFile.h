// Emulates: nothing; the layer's own whole-file replacement over POSIX (exclusive create, fsync, rename).
// Leaves out: keeping the old file's other metadata: only its permission bits and owner are kept.
// Refuses: a target whose folder does not exist, or that is a folder (last error set, target untouched).
//
// Writing a whole file so that nobody ever finds half of it: the data goes
// into a new file beside the target, under a name no other writer uses,
// reaches the disk, and only then takes the target's place. Two writers of
// one target each replace it whole; the last one to finish wins. A writer
// that stops half-way (a full disk, a crash) leaves the old file as it was.
//
// Kept: an existing target's permission bits, and its owner where this
// process may give it; a target reached through symbolic links is replaced
// where the links lead, and the links stay links.
// Refused: a target whose folder does not exist (ERROR_PATH_NOT_FOUND) or
// that is a folder (ERROR_ACCESS_DENIED). Every failure sets the last error
// and leaves the target as it was.
#pragma once

#include <win32/Types.h>

#include <cstddef>
#include <string>

namespace orbel {

class ORBEL_API ReplacementFile {
public:
    ReplacementFile() = default;
    // Removes the new file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the new file for `target` (a program path) and opens it for
    // writing. FALSE, with the last error set, when it cannot be made.
    BOOL Create(const std::string& target);
    // Appends the bytes; FALSE, with the last error set, when they cannot
    // all be written.
    BOOL Write(const void* data, std::size_t size);
    // The open file, for writers that write through a descriptor of their
    // own; -1 while none is open.
    int Descriptor() const { return m_fd; }
    // Puts the data on the disk, the new file in the target's place and the
    // folder's new entry on the disk. FALSE, with the last error set, when
    // any of it fails; the new file is gone then and the target as it was.
    BOOL Commit();
    // Gives up: the new file goes, the target stays as it was.
    void Discard();

private:
    std::string m_target;     // native, links followed
    std::string m_temporary;  // native, beside m_target
    int m_fd = -1;
};

} // namespace orbel
