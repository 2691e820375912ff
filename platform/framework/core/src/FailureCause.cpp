/*
 * Turns failures into short phrases for messages to the user. It handles a file exception's cause,
 * an archive exception's cause, a memory exception, or a raw system error code. OsErrorToException
 * maps system codes onto CFileException causes, and FailureCauseOfError reuses that map, so a raw
 * error and a thrown file exception give the same phrase. Anything not recognized reads as
 * kUnexpected.
 */
#include <framework/Exceptions.h>
#include <framework/FailureReport.h>

#include <win32/Errors.h>

namespace {

// A shared fallback, so every unrecognized cause reads the same way.
const char kUnexpected[] = "an unexpected error";

CString FileCause(int cause)
{
    switch (cause) {
    case CFileException::none: return "no error";
    case CFileException::fileNotFound: return "not found";
    case CFileException::badPath: return "the folder does not exist";
    case CFileException::tooManyOpenFiles: return "too many files are open";
    case CFileException::accessDenied: return "access denied";
    case CFileException::invalidFile: return "the file is not open";
    case CFileException::removeCurrentDir: return "it is the current folder";
    case CFileException::directoryFull: return "the folder is full";
    case CFileException::badSeek: return "a position in the file could not be reached";
    case CFileException::hardIO: return "a device error";
    case CFileException::sharingViolation: return "the file is in use";
    case CFileException::lockViolation: return "the file is locked";
    case CFileException::diskFull: return "the disk is full";
    case CFileException::endOfFile: return "the file ends early";
    // genericException and any value outside the list land here.
    default: return kUnexpected;
    }
}

CString ArchiveCause(int cause)
{
    switch (cause) {
    case CArchiveException::endOfFile: return "the file ends early";
    // Both a bad object index and a bad class read as damaged contents.
    case CArchiveException::badIndex:
    case CArchiveException::badClass: return "damaged contents";
    case CArchiveException::badSchema: return "an unsupported version";
    default: return kUnexpected;
    }
}

} // namespace

int CFileException::OsErrorToException(LONG lOsError)
{
    // System codes are unsigned, but m_lOsError stores them as LONG; the cast turns them back
    // before they are compared.
    switch (static_cast<DWORD>(lOsError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    // Three different system codes all come out as badPath.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return hardIO;
    default: return genericException;
    }
}

namespace orbel {

CString FailureCause(const CException& e)
{
    if (const auto* file = dynamic_cast<const CFileException*>(&e)) return FileCause(file->m_cause);
    if (const auto* archive = dynamic_cast<const CArchiveException*>(&e)) return ArchiveCause(archive->m_cause);
    if (dynamic_cast<const CMemoryException*>(&e) != nullptr) return "not enough memory";
    return kUnexpected;
}

CString FailureCauseOfError(DWORD error)
{
    // Checked first because OsErrorToException has no case for it and would give genericException,
    // which reads as kUnexpected.
    if (error == ERROR_NOT_ENOUGH_MEMORY) return "not enough memory";
    return FileCause(CFileException::OsErrorToException(static_cast<LONG>(error)));
}

} // namespace orbel
