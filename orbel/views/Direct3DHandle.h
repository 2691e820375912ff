// The one owner of a Direct3D object the program holds: it calls Release
// once, when the handle lets go of the object (destroyed, reset or moved
// over), so no path out of a function or an object forgets it.
//
//   Direct3DHandle<IDirect3DSurface8> surface;
//   if (FAILED(device->CreateDepthStencilSurface(..., surface.Receive()))) return;
//   device->SetRenderTarget(nullptr, surface);
//
// The object is passed on as a plain pointer, without an added reference;
// whoever receives it must not release it.
#pragma once

#include <utility>

template <class T>
class Direct3DHandle {
public:
    Direct3DHandle() = default;
    explicit Direct3DHandle(T* adopted)
        : m_Object(adopted)
    {
    }
    ~Direct3DHandle() { Reset(); }

    Direct3DHandle(const Direct3DHandle&) = delete;
    Direct3DHandle& operator=(const Direct3DHandle&) = delete;
    Direct3DHandle(Direct3DHandle&& other) noexcept
        : m_Object(std::exchange(other.m_Object, nullptr))
    {
    }
    Direct3DHandle& operator=(Direct3DHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_Object, nullptr));
        return *this;
    }

    // Releases what it holds and takes the object, which arrives with the
    // reference its creator gave it.
    void Reset(T* adopted = nullptr)
    {
        T* old = std::exchange(m_Object, adopted);
        if (old != nullptr)
            old->Release();
    }
    // For the out-parameter of a creating call: what it holds is released
    // first, and the new object is owned from then on.
    T** Receive()
    {
        Reset();
        return &m_Object;
    }

    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    // A held object stands where its plain pointer is asked for; a handle
    // about to be destroyed does not, so no pointer outlives its release.
    operator T*() const& { return m_Object; }
    operator T*() const&& = delete;

private:
    T* m_Object = nullptr;
};
