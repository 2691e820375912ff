#include "StreamBuffer.h"

#include <algorithm>
#include <utility>

namespace orbel::d3d8 {
namespace {

constexpr GLbitfield kFlags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;

// Storage of the start size made ahead, not yet taken over.
struct Storage {
    GLuint name = 0;
    unsigned char* mapped = nullptr;
};
Storage g_madeAhead;

Storage MakeStorage(std::size_t capacity) {
    Storage storage;
    glCreateBuffers(1, &storage.name);
    glNamedBufferStorage(storage.name, static_cast<GLsizeiptr>(capacity), nullptr, kFlags);
    storage.mapped =
        static_cast<unsigned char*>(glMapNamedBufferRange(storage.name, 0, static_cast<GLsizeiptr>(capacity), kFlags));
    return storage;
}

}  // namespace

void StreamBuffer::MakeStartStorageAhead() {
    if (g_madeAhead.name != 0) return;
    g_madeAhead = MakeStorage(kStreamRingStartCapacity);
}

StreamBuffer::StreamBuffer(std::size_t initialCapacity, std::size_t maxCapacity)
    : m_MaxCapacity(std::max(initialCapacity, maxCapacity)) {
    Create(initialCapacity);
}

StreamBuffer::~StreamBuffer() { Destroy(); }

void StreamBuffer::Create(std::size_t capacity) {
    m_Capacity = capacity;
    Storage storage;
    if (capacity == kStreamRingStartCapacity && g_madeAhead.name != 0)
        std::swap(storage, g_madeAhead);
    else
        storage = MakeStorage(capacity);
    m_Name = storage.name;
    m_Mapped = storage.mapped;
}

void StreamBuffer::Destroy() {
    // Draws still reading the buffer keep its storage until they are done.
    if (m_Mapped) glUnmapNamedBuffer(m_Name);
    glDeleteBuffers(1, &m_Name);
    m_Mapped = nullptr;
    m_Name = 0;
}

unsigned char* StreamBuffer::Allocate(std::size_t size, std::size_t& offset, std::size_t alignment) {
    if (!m_Mapped || size > m_MaxCapacity) return nullptr;
    std::size_t start = (m_Head + alignment - 1) & ~(alignment - 1);
    if (start + size > m_Capacity) {
        if (m_Capacity < m_MaxCapacity) {
            // A fresh buffer of the largest size instead of waiting for the
            // draws; growing at once means a draw moves to a new lap at most
            // once, as with a wrap.
            Destroy();
            Create(m_MaxCapacity);
            if (!m_Mapped) return nullptr;
        } else {
            // Everything drawn so far may still read the start of the ring.
            GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(-1));
            glDeleteSync(fence);
        }
        start = 0;
        ++m_Lap;
    }
    m_Head = start + size;
    offset = start;
    return m_Mapped + start;
}

}  // namespace orbel::d3d8
