/*
 * Reads chosen render states when the object is made and writes them back when it is destroyed;
 * FlatColourStates holds one for the ambient state and switches light 0 itself.
 */
#include "orbel/views/SavedRenderStates.h"

#include <cassert>

namespace {

constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

}  // namespace

SavedRenderStates::SavedRenderStates(IDirect3DDevice8* device, std::initializer_list<D3DRENDERSTATETYPE> states)
    : m_Device(device)
{
    assert(states.size() <= kMostStates);
    for (D3DRENDERSTATETYPE state : states) {
        // In a build without asserts, only the first four states are kept and restored.
        if (m_Count == kMostStates)
            break;
        DWORD value = 0;
        m_Device->GetRenderState(state, &value);
        m_Saved[m_Count++] = {state, value};
    }
}

SavedRenderStates::~SavedRenderStates()
{
    for (std::size_t i = 0; i < m_Count; ++i)
        m_Device->SetRenderState(m_Saved[i].first, m_Saved[i].second);
}

// m_Ambient reads the old ambient value here, before the body sets it to white, and restores it
// after the destructor has turned light 0 back on.
FlatColourStates::FlatColourStates(IDirect3DDevice8* device)
    : m_Device(device),
      m_Ambient(device, {D3DRS_AMBIENT})
{
    m_Device->LightEnable(0, FALSE);
    m_Device->SetRenderState(D3DRS_AMBIENT, kWhite);
}

FlatColourStates::~FlatColourStates()
{
    m_Device->LightEnable(0, TRUE);
}
