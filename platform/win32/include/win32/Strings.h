// Emulates: byte-wise comparison (_mbscmp) and the lstr* length and copy calls on 8-bit strings.
// Leaves out: multi-byte code pages (_mbscmp compares bytes) and wide strings.
// Refuses: lstrcpyA with a null string (returns NULL); a null string's lstrlenA is 0.
//
// C run-time string helpers the program uses.
#pragma once

#include <win32/Types.h>

// Byte-wise comparison of two strings: <0, 0 or >0 (bytes compared unsigned).
ORBEL_API int _mbscmp(const unsigned char* string1, const unsigned char* string2);
// Convenience for the program's char strings.
ORBEL_API int _mbscmp(const char* string1, const char* string2);
ORBEL_API int lstrlenA(LPCSTR lpString);
ORBEL_API LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
