// Whether an image file the user picks can become a texture, and if not,
// why, in the words the material panel shows.
#pragma once

#include <framework/Afx.h>

// Empty when the file decodes as a texture; otherwise the message naming the
// file and the cause, for example "The texture "/home/ann/notes.txt" cannot
// be used: not an image file."
CString TextureFileProblem(const CString& path);
