// Render states a drawing step changes, read when the step begins and set
// back when it ends, so that the step leaves the device as it found it: the
// scene's passes and the material panel's preview sphere draw so.
#pragma once

#include <d3d8/D3D8.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

class SavedRenderStates {
public:
    // At most kMostStates states; they are set back in the order given.
    SavedRenderStates(IDirect3DDevice8* device, std::initializer_list<D3DRENDERSTATETYPE> states);
    ~SavedRenderStates();
    SavedRenderStates(const SavedRenderStates&) = delete;
    SavedRenderStates& operator=(const SavedRenderStates&) = delete;

    static constexpr std::size_t kMostStates = 4;

private:
    IDirect3DDevice8* m_Device;
    std::array<std::pair<D3DRENDERSTATETYPE, DWORD>, kMostStates> m_Saved{};
    std::size_t m_Count = 0;
};

// Light 0 off and a white ambient light while it lives, which draws every
// material of no emission in its flat diffuse colour; light 0 comes back on
// and the ambient light as it was.
class FlatColourStates {
public:
    explicit FlatColourStates(IDirect3DDevice8* device);
    ~FlatColourStates();
    FlatColourStates(const FlatColourStates&) = delete;
    FlatColourStates& operator=(const FlatColourStates&) = delete;

private:
    IDirect3DDevice8* m_Device;
    SavedRenderStates m_Ambient;
};
