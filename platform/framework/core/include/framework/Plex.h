// Emulates: CPlex, the blocks list nodes come from, and the POSITION handle.
// Leaves out: CPlex's use for maps (there are no CMap classes).
// Refuses: blocks past memory (CMemoryException).
//
// Memory blocks for the list nodes, and the list position handle.
#pragma once

#include <win32/Types.h>

#include <cstddef>

// An opaque position in a list: the address of its node.
struct __POSITION {};
using POSITION = __POSITION*;

// A chain of raw blocks; each block is this header followed by its data.
struct ORBEL_API CPlex {
    alignas(16) CPlex* pNext;  // 16 bytes, so that the nodes after it are aligned for any element

    void* data() { return this + 1; }

    // Adds a block of nMax elements of cbElement bytes at the head of the chain.
    static CPlex* Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement);
    // Frees this block and every block after it.
    void FreeDataChain();
};

// Plug-ins take nodes from the program's blocks with their own copy of the
// list code, so the header in front of the nodes keeps its size (x86-64).
static_assert(sizeof(CPlex) == 16 && offsetof(CPlex, pNext) == 0);
