// Emulates: nothing; test-only: how the controls look, to check that a layout fits its font.
// Leaves out: nothing the program links: testsupport is for tests alone.
// Refuses: nothing.
//
// How the controls look to the user, for checks that a layout fits its font.
#pragma once

#include <win32/Types.h>

#include <string>
#include <vector>

namespace orbel::test {

// The texts of the dialog's text labels that their control is too small to
// show whole, in the font the dialog shows them with.
ORBEL_API std::vector<std::string> ClippedLabels(HWND dialog);

// Whether the edit draws a selection (an edit without the focus keeps its
// selection but does not show it).
ORBEL_API bool ShowsSelection(HWND edit);

}  // namespace orbel::test
