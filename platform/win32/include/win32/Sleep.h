// Emulates: Sleep: waits the given milliseconds.
// Leaves out: SleepEx and alertable waits.
// Refuses: nothing.
//
// Sleep: waits the given milliseconds. Tests record waits instead through
// the hook of the test library (<win32/SleepHook.h>).
#pragma once

#include <win32/Types.h>

ORBEL_API void Sleep(DWORD dwMilliseconds);
