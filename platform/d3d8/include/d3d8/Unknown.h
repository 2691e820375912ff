// Emulates: IUnknown, the reference-counted base of every Direct3D object.
// Leaves out: GUIDs for the interfaces.
// Refuses: every QueryInterface (E_NOINTERFACE): no object hands out another interface of itself.
//
// The reference-counted base every Direct3D object derives from.
#pragma once

#include <win32/Types.h>

#ifndef ORBEL_IUNKNOWN_DEFINED
#define ORBEL_IUNKNOWN_DEFINED
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObj) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects end through Release, never through delete on the interface.
    ~IUnknown() = default;
};
#endif
