// Emulates: nothing; the layer's own seam through which the core tells the user of a failure.
// Leaves out: nothing; the framework it stands in for shows failures in message boxes directly.
// Refuses: nothing: without a reporter the text goes to the standard error stream.
//
// The one channel through which the framework core tells the user about a
// failure (a file that cannot be opened or read, a save that went wrong).
// Without a reporter the text goes to the standard error stream; the window
// side of the framework installs a reporter that shows a message box.
#pragma once

#include <framework/CString.h>
#include <win32/MessageBoxCodes.h>
#include <win32/Types.h>

#include <functional>

class CException;

namespace orbel {

// Receives the text and the message box style (MB_*); returns the answer (ID*).
using FailureReporter = std::function<int(LPCTSTR text, UINT type)>;

// Returns the previous reporter; an empty function restores the default.
ORBEL_API FailureReporter SetFailureReporter(FailureReporter reporter);
ORBEL_API int ReportFailure(LPCTSTR text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// Why something failed, in a few words that can end a sentence ("not
// found", "access denied", "the disk is full", "the file ends early",
// "damaged contents"): from the framework's exceptions, and from the last
// error a failed file call left (GetLastError).
ORBEL_API CString FailureCause(const CException& e);
ORBEL_API CString FailureCauseOfError(DWORD error);

} // namespace orbel
