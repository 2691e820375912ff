/*
 * Keeps a hash map for each of a selection's three lists, from a key to the position of the entry
 * nearest the head and the number of entries sharing that key. Each map is built from its list on
 * the first call that touches it, then updated by every add and unlink made here. Adds go to the
 * head, so a new entry becomes the first for its key; an unlink removes that first entry and, if
 * others remain, scans towards the tail for the next.
 */
#include "model/SelectionLookup.h"

#include "model/Objekt3D.h"

#include <optional>

namespace {

// Objects are matched by id; faces and vertices by object id and index.
std::optional<std::uint64_t> KeyOf(const cObjekt3D* object)
{
    // Null objects and records get no key: Build skips them, and value() in the public methods
    // throws std::bad_optional_access for them.
    if (object == nullptr)
        return std::nullopt;
    return static_cast<std::uint32_t>(object->m_Id);
}

std::optional<std::uint64_t> KeyOf(const SelectedElement* record)
{
    if (record == nullptr || record->object == nullptr)
        return std::nullopt;
    // The object id goes in the high 32 bits and the index in the low 32, so face 3 of object 5
    // and face 5 of object 3 get different keys.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(record->object->m_Id)) << 32) |
        static_cast<std::uint32_t>(record->index);
}

}  // namespace

template <class Entry>
void cSelectionLookup::KeyedList<Entry>::Build()
{
    m_Built = true;
    m_Slots.reserve(static_cast<std::size_t>(m_List.GetCount()));
    for (POSITION pos = m_List.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        const std::optional<std::uint64_t> key = KeyOf(m_List.GetNext(pos));
        if (!key)
            continue;
        // Walking from the head, try_emplace keeps the first position seen and later duplicates
        // only raise the count: keys 5, 7, 5 give 5 to {first entry, 2} and 7 to {second entry,
        // 1}.
        auto [slot, fresh] = m_Slots.try_emplace(*key, Slot{here, 0});
        slot->second.count += 1;
    }
}

template <class Entry>
bool cSelectionLookup::KeyedList<Entry>::Contains(std::uint64_t key)
{
    if (!m_Built)
        Build();
    return m_Slots.count(key) != 0;
}

template <class Entry>
void cSelectionLookup::KeyedList<Entry>::AddHead(Entry* entry, std::uint64_t key)
{
    if (!m_Built)
        Build();
    const POSITION added = m_List.AddHead(entry);
    Slot& slot = m_Slots.try_emplace(key, Slot{added, 0}).first->second;
    // The new entry is at the head, so it becomes the first for its key even when the key already
    // had entries.
    slot.first = added;
    slot.count += 1;
}

template <class Entry>
Entry* cSelectionLookup::KeyedList<Entry>::UnlinkFirst(std::uint64_t key)
{
    if (!m_Built)
        Build();
    const auto found = m_Slots.find(key);
    if (found == m_Slots.end())
        return nullptr;
    Slot& slot = found->second;
    POSITION next = slot.first;
    // The following position is read before RemoveAt invalidates slot.first, so the scan below can
    // resume from there.
    Entry* entry = m_List.GetNext(next);
    m_List.RemoveAt(slot.first);
    if (--slot.count == 0) {
        m_Slots.erase(found);
        return entry;
    }
    // Another entry shares the key: the next one towards the tail becomes
    // the first. Only selections built with adds that were not unique get
    // here.
    for (POSITION pos = next; pos != nullptr;) {
        const POSITION here = pos;
        if (KeyOf(m_List.GetNext(pos)) == key) {
            slot.first = here;
            break;
        }
    }
    return entry;
}

cSelectionLookup::cSelectionLookup(cSelection& selection)
    : m_Objects(selection.m_Objects),
      m_Faces(selection.m_Faces),
      m_Vertices(selection.m_Vertices)
{
}

void cSelectionLookup::AddObject(cObjekt3D* object, BOOL unique)
{
    const std::uint64_t key = KeyOf(object).value();
    if (unique && m_Objects.Contains(key))
        return;
    m_Objects.AddHead(object, key);
}

void cSelectionLookup::AddFace(SelectedElement* record, BOOL unique)
{
    const std::uint64_t key = KeyOf(record).value();
    if (unique && m_Faces.Contains(key)) {
        delete record;
        return;
    }
    m_Faces.AddHead(record, key);
}

void cSelectionLookup::AddVertex(SelectedElement* record, BOOL unique)
{
    const std::uint64_t key = KeyOf(record).value();
    if (unique && m_Vertices.Contains(key)) {
        delete record;
        return;
    }
    m_Vertices.AddHead(record, key);
}

void cSelectionLookup::RemoveObject(const cObjekt3D* object)
{
    m_Objects.UnlinkFirst(KeyOf(object).value());
}

void cSelectionLookup::RemoveFace(const SelectedElement* record)
{
    delete m_Faces.UnlinkFirst(KeyOf(record).value());
}

void cSelectionLookup::RemoveVertex(const SelectedElement* record)
{
    delete m_Vertices.UnlinkFirst(KeyOf(record).value());
}
