/*
 * Keeps a last error per thread and maps POSIX errno values onto Windows error codes;
 * FailWithErrno and FailWith set that error and return FALSE, so a failing call can set it and
 * return in one statement.
 */
#include "ErrorCodes.h"

#include <cerrno>

namespace {
// Thread-local, so each thread sees only its own failures, starting at ERROR_SUCCESS.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD dwErrCode)
{
    lastError = dwErrCode;
}

namespace orbel::detail {

DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    // Any errno not listed above becomes ERROR_INVALID_FUNCTION.
    default: return ERROR_INVALID_FUNCTION;
    }
}

BOOL FailWithErrno()
{
    // Reads errno when called, so a caller that closes or unlinks files first must put the earlier
    // errno back before calling.
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
}

BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace orbel::detail
