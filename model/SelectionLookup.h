// Adds to and removes from the selection with the results of cSelection's
// own operations, but finds a listed entry by its key in constant time, so
// that one rubber band over a large scene stays linear in what it selects.
//
// cSelection matches by walking its lists, and its layout is shared with the
// plug-ins, so the index lives beside it rather than in it. It is built from
// the lists on first use and kept in step with every add and remove made
// through it; changes made behind its back (a plug-in serving an event) are
// not seen, so it lasts for one operation only.
#pragma once

#include "model/Selection.h"

#include <cstdint>
#include <unordered_map>

class cSelectionLookup {
public:
    explicit cSelectionLookup(cSelection& selection);
    cSelectionLookup(const cSelectionLookup&) = delete;
    cSelectionLookup& operator=(const cSelectionLookup&) = delete;

    // As the cSelection operations of the same names; null objects and
    // records are not accepted.
    void AddObject(cObjekt3D* object, BOOL unique);
    void AddFace(SelectedElement* record, BOOL unique);
    void AddVertex(SelectedElement* record, BOOL unique);
    void RemoveObject(const cObjekt3D* object);
    void RemoveFace(const SelectedElement* record);
    void RemoveVertex(const SelectedElement* record);

private:
    // One list's entries by key: the position of the entry nearest the head
    // and how many entries share the key (more than one only after adds
    // that were not unique).
    template <class Entry>
    class KeyedList {
    public:
        using List = CList<Entry*, Entry*>;
        explicit KeyedList(List& list)
            : m_List(list)
        {
        }

        bool Contains(std::uint64_t key);
        void AddHead(Entry* entry, std::uint64_t key);
        // Unlinks the entry nearest the head with that key; null if none.
        Entry* UnlinkFirst(std::uint64_t key);

    private:
        struct Slot {
            POSITION first;
            int count;
        };
        void Build();

        List& m_List;
        std::unordered_map<std::uint64_t, Slot> m_Slots;
        bool m_Built = false;
    };

    KeyedList<cObjekt3D> m_Objects;
    KeyedList<SelectedElement> m_Faces;
    KeyedList<SelectedElement> m_Vertices;
};
