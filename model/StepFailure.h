// What the user reads when an undo step cannot be written or taken: the
// command that was not done, the step's file and the cause.
#pragma once

#include <framework/Core.h>

// "<command> was not done: the undo step "<file>" could not be <verb>:
// <cause>." With no verb or no file, the part it would give is left out.
// The file is shown as the desktop shows paths.
CString DescribeStepFailure(const CString& command, const char* verb, const CString& file, const CException& e);
