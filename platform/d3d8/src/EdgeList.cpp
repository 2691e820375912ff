/*
 * Builds wireframe line lists from triangle index lists and caches them as GL element buffers,
 * looked up by index content. BuildEdgeList uses EdgeSet to drop repeated undirected edges.
 * EdgeListCache::Get calls BuildEdgeList only on a miss, for 16- or 32-bit indices, then uploads
 * the result and keeps a copy of the source indices so later hits can be confirmed. A per-call
 * clock orders entries by use, and the least recently used ones are evicted when the byte or count
 * limit would be passed.
 */
#include "EdgeList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>

namespace orbel::d3d8 {
namespace {

// Lists kept at once, and the bytes their copies and buffers may take.
constexpr std::size_t kMaxEntries = 32;
constexpr std::size_t kMaxBytes = 64u << 20;

// An open-addressing set of undirected edges; keys are stored plus one, so
// that zero marks a free slot.
class EdgeSet {
public:
    // The slot count is twice the edges to insert, at least 16, rounded up to a power of two, so
    // the table is never more than half full and probing always reaches a free slot. For 6 edges:
    // max(12, 16) = 16 slots, countr_zero = 4, shift 60, so the top 4 bits of the hashed key pick
    // the slot.
    explicit EdgeSet(std::size_t edges) : m_Slots(std::bit_ceil(std::max<std::size_t>(2 * edges, 16)), 0) {
        m_Shift = 64 - std::countr_zero(m_Slots.size());
    }

    // true when the edge was not in the set yet.
    bool Insert(std::uint64_t from, std::uint64_t to) {
        // Ordering the two ends makes a-b and b-a the same key. Adding one keeps the edge 0-0 from
        // looking like a free slot.
        const std::uint64_t key = (std::min(from, to) << 32 | std::max(from, to)) + 1;
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_Shift);
        const std::size_t mask = m_Slots.size() - 1;
        while (m_Slots[slot] != 0) {
            if (m_Slots[slot] == key) return false;
            slot = (slot + 1) & mask;
        }
        m_Slots[slot] = key;
        return true;
    }

private:
    std::vector<std::uint64_t> m_Slots;
    int m_Shift = 0;
};

}  // namespace

template <class Index>
std::vector<Index> BuildEdgeList(const Index* indices, std::size_t count) {
    // Indices past the last whole triangle are ignored, and fewer than three indices give an empty
    // list.
    const std::size_t triangles = count / 3;
    std::vector<Index> lines;
    lines.reserve(4 * triangles);
    EdgeSet seen(3 * triangles);
    Index highest = 0;
    for (std::size_t k = 0; k < 3 * triangles; ++k) highest = std::max(highest, indices[k]);
    std::vector<std::uint8_t> starts(static_cast<std::size_t>(highest) + 1, 0);
    // The directed edge `e` (0..2) of triangle `t`: c-a, a-b, b-c.
    auto from = [&](std::size_t t, int e) { return indices[3 * t + (e + 2) % 3]; };
    auto to = [&](std::size_t t, int e) { return indices[3 * t + e]; };
    // First pass: each undirected edge once, in the direction it first appears. Triangles (0,1,2)
    // and (2,1,3) give 2-0, 0-1, 1-2, 3-2 and 1-3, and skip 2-1: ten indices instead of twelve.
    for (std::size_t t = 0; t < triangles; ++t) {
        for (int e = 0; e < 3; ++e) {
            if (!seen.Insert(from(t, e), to(t, e))) continue;
            lines.push_back(from(t, e));
            lines.push_back(to(t, e));
            starts[from(t, e)] = 1;
        }
    }
    // Second pass: a vertex that starts no line yet gets back its first directed edge, even though
    // that edge is already listed the other way round.
    for (std::size_t t = 0; t < triangles; ++t) {
        for (int e = 0; e < 3; ++e) {
            if (starts[from(t, e)]) continue;
            lines.push_back(from(t, e));
            lines.push_back(to(t, e));
            starts[from(t, e)] = 1;
        }
    }
    return lines;
}

template std::vector<std::uint16_t> BuildEdgeList(const std::uint16_t*, std::size_t);
template std::vector<std::uint32_t> BuildEdgeList(const std::uint32_t*, std::size_t);

EdgeListCache::~EdgeListCache() {
    for (const Entry& entry : m_Entries) glDeleteBuffers(1, &entry.lines.buffer);
}

std::size_t EdgeListCache::Bytes(const Entry& entry) const {
    return entry.indices.size() + static_cast<std::size_t>(entry.lines.count) * entry.indexSize;
}

void EdgeListCache::EvictBeyond(std::size_t bytes, std::size_t entries, bool& deletedBuffers) {
    // Each round removes the entry with the smallest lastUse until both limits hold. Every call to
    // Get advances m_Clock, so lastUse orders entries by their last hit or creation.
    while (!m_Entries.empty() && (m_Bytes > bytes || m_Entries.size() > entries)) {
        auto oldest = std::min_element(m_Entries.begin(), m_Entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        m_Bytes -= Bytes(*oldest);
        glDeleteBuffers(1, &oldest->lines.buffer);
        deletedBuffers = true;
        m_Entries.erase(oldest);
    }
}

EdgeListCache::Lines EdgeListCache::Get(const void* indices, std::size_t count, std::size_t indexSize,
                                        bool& deletedBuffers) {
    deletedBuffers = false;
    const std::size_t size = count * indexSize;
    const std::string_view content(static_cast<const char*>(indices), size);
    const std::size_t hash = std::hash<std::string_view>{}(content);
    ++m_Clock;
    for (Entry& entry : m_Entries) {
        if (entry.hash == hash && entry.indexSize == indexSize && entry.indices.size() == size &&
            std::memcmp(entry.indices.data(), indices, size) == 0) {
            entry.lastUse = m_Clock;
            return entry.lines;
        }
    }

    Entry entry;
    entry.hash = hash;
    entry.indexSize = indexSize;
    entry.indices.assign(static_cast<const std::uint8_t*>(indices), static_cast<const std::uint8_t*>(indices) + size);
    entry.lastUse = m_Clock;
    const void* lineData = nullptr;
    std::vector<std::uint16_t> narrow;
    std::vector<std::uint32_t> wide;
    if (indexSize == 2) {
        narrow = BuildEdgeList(static_cast<const std::uint16_t*>(indices), count);
        lineData = narrow.data();
        entry.lines.count = static_cast<GLsizei>(narrow.size());
    } else {
        wide = BuildEdgeList(static_cast<const std::uint32_t*>(indices), count);
        lineData = wide.data();
        entry.lines.count = static_cast<GLsizei>(wide.size());
    }
    // An empty list gets no buffer and no entry, and deletedBuffers stays false.
    if (entry.lines.count == 0) return {};
    // Leaves room for this entry: the other entries may use kMaxBytes minus its size, or 0 when it
    // alone is larger, and at most 31 of them remain, so the count after the push is at most 32.
    EvictBeyond(kMaxBytes > Bytes(entry) ? kMaxBytes - Bytes(entry) : 0, kMaxEntries - 1, deletedBuffers);
    glCreateBuffers(1, &entry.lines.buffer);
    glNamedBufferStorage(entry.lines.buffer, static_cast<GLsizeiptr>(entry.lines.count) * indexSize, lineData, 0);
    m_Bytes += Bytes(entry);
    m_Entries.push_back(std::move(entry));
    return m_Entries.back().lines;
}

}  // namespace orbel::d3d8
