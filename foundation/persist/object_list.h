#pragma once
// TObjectList: the ordered object list that the project, methods, data
// lists, analyses and many other lists derive from. It may own its items
// (DestroyObjects) and stores itself as the ownership flag (1 byte), an int32
// count and each item as a registered object.
#include "foundation/persist/class_registry.h"
#include "platform/binary_stream.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace brv {

/// Raised for list errors: an index out of range ("Index auserhalb des
/// Bereichs") or an item that is not in the list.
class EListError : public EModelError {
public:
    using EModelError::EModelError;
};

/// The error of an index outside the list.
EListError ListIndexError();

class TObjectList : public TObject {
public:
    /// Empty list that owns its items.
    TObjectList();
    /// Empty list with the given ownership and reserved capacity.
    TObjectList(bool destroyObjects, int initialCapacity);
    /// Empty owning list, then LoadFromStream(fileName).
    explicit TObjectList(const QString &fileName);
    /// Bare list for the registry: owns its items until ReadData says
    /// otherwise, so that nothing read is leaked.
    explicit TObjectList(TBare) {}
    /// Frees the items when the list owns them. A derived list that
    /// overrides FreeItem must call FreeAll in its own destructor.
    ~TObjectList() override;
    TObjectList(const TObjectList &) = delete;
    TObjectList &operator=(const TObjectList &) = delete;

    QString ClassName() const override { return QStringLiteral("TObjectList"); }

    /// Whether the list frees its items.
    bool DestroyObjects() const { return FDestroy; }
    void SetDestroyObjects(bool value) { FDestroy = value; }

    /// Number of items.
    int Count() const { return static_cast<int>(m_items.size()); }
    /// The item at index; out of range raises EListError. In line, as the
    /// fit reads parameters and rate steps through it for every evaluation.
    TObject *Items(int index) const
    {
        if (static_cast<std::size_t>(static_cast<unsigned>(index)) >= m_items.size())
            throwIndexError();
        return m_items[static_cast<std::size_t>(index)];
    }
    TObject *operator[](int index) const { return Items(index); }
    /// Appends an item and returns its index.
    int Add(TObject *item);
    /// Inserts at index (0 .. Count); out of range raises EListError.
    void Insert(int index, TObject *item);
    /// Removes the slot at index without freeing its item.
    void Delete(int index);
    /// Removes the first occurrence without freeing it; its former index or -1.
    int Remove(TObject *item);
    /// Index of the first occurrence, or -1.
    int IndexOf(const TObject *item) const;
    /// Swaps two items.
    void Exchange(int index1, int index2);
    /// Moves the item at curIndex to newIndex.
    void Move(int curIndex, int newIndex);
    /// Empties the list without freeing the items.
    void Clear();
    TObject *First() const { return Items(0); }
    TObject *Last() const { return Items(Count() - 1); }

    /// The item after (forward) or before the given one, or null at the end;
    /// raises EListError "tObject %s not in item list" for a stranger.
    TObject *Next(const TObject *item, bool forward) const;
    /// Removes all items without freeing them.
    void DeleteAll() { Clear(); }
    /// FreeItem on every item, first to last, then empties the list.
    void FreeAll();
    /// FreeItem on the item at index, then deletes its slot.
    void FreeAt(int index);
    /// FreeAt the item's index; raises "tObject %s not in item list" for a
    /// stranger.
    void FreeObject(TObject *item);
    /// Writes the list with WriteData into the file, replacing it only when
    /// the whole list has been written.
    void SaveToStream(const QString &fileName) const;
    /// Opens the file and reads it with ReadData.
    void LoadFromStream(const QString &fileName);

    /// Reads the ownership flag, the count and that many registered objects,
    /// appended behind the items already present, which stay owned or not
    /// owned as they were. A count that cannot fit in the rest of the
    /// stream, or an item the list refuses, is damage.
    virtual void ReadData(BinaryStream &s);
    /// Writes the ownership flag, the count and every item as a registered
    /// object.
    virtual void WriteData(BinaryStream &s) const;
    /// Index of the first occurrence of item, or -1.
    virtual int IsIn(const TObject *item) const { return IndexOf(item); }
    /// Puts item at index without freeing the previous one.
    virtual void SetItem(int index, TObject *item);
    /// Frees the item when the list owns it.
    virtual void FreeItem(TObject *item);

protected:
    /// Whether a stored item may join this list; lists of one kind refuse
    /// others so that a damaged file cannot smuggle in a foreign class.
    virtual bool AcceptsItem(const TObject &) const { return true; }

    bool FDestroy = true;

private:
    [[noreturn]] static void throwIndexError();
    void checkIndex(int index, int count) const;
    void release(const TObject *item);
    std::vector<TObject *> m_items;
    // Items whose ownership is not the one DestroyObjects says. Items that
    // ReadData created while the stored flag said "not owning" belong to
    // nobody else, so the list frees them unless they are taken out of it
    // first; items that were in the list before a read changed the flag
    // keep the ownership they had, so that they are neither leaked nor
    // freed behind the back of their real owner.
    std::unordered_map<const TObject *, bool> m_ownsItem;
};

/// A list whose items are all of class T, with typed access; reading
/// refuses items of any other class.
template <class T> class TObjectListOf : public TObjectList {
public:
    using TObjectList::TObjectList;
    T *Items(int index) const { return static_cast<T *>(TObjectList::Items(index)); }
    T *operator[](int index) const { return Items(index); }

protected:
    bool AcceptsItem(const TObject &item) const override { return dynamic_cast<const T *>(&item) != nullptr; }
};

} // namespace brv
