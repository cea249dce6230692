/*
 * Keeps an ordered vector of object pointers and decides for each whether the list deletes it.
 * FDestroy gives the general answer, m_ownsItem holds exceptions by address, and FreeItem combines
 * the two. Delete, SetItem and Clear take pointers out and drop their exceptions without freeing,
 * whereas FreeAt and FreeAll pass items through FreeItem first. Loading goes from the file to
 * ReadData, which appends items and records exceptions, so that the flag it reads does not change
 * who owns the earlier ones.
 */
#include "foundation/persist/object_list.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace brv {

namespace {
// The item is asked for its class name, so a pointer other than null must still refer to a live
// object.
EListError notInList(const TObject *item)
{
    return EListError(QStringLiteral("tObject %1 not in item list").arg(item ? item->ClassName() : QStringLiteral("nil")));
}
} // namespace

EListError ListIndexError() { return EListError(QStringLiteral("Index auserhalb des Bereichs")); }

TObjectList::TObjectList() = default;

TObjectList::TObjectList(bool destroyObjects, int initialCapacity) : FDestroy(destroyObjects)
{
    if (initialCapacity > 0)
        m_items.reserve(static_cast<size_t>(initialCapacity));
}

TObjectList::TObjectList(const QString &fileName)
{
    // A constructor that throws runs no destructor, so what was read before
    // the failure must be freed here.
    try {
        LoadFromStream(fileName);
    } catch (...) {
        FreeAll();
        throw;
    }
}

// FreeItem resolves to this class's version here. If a derived destructor has already run FreeAll,
// the list is empty and nothing is freed twice.
TObjectList::~TObjectList() { FreeAll(); }

void TObjectList::throwIndexError() { throw ListIndexError(); }

void TObjectList::checkIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throwIndexError();
}

// An exception must not outlive its item's stay in the list, or a later object allocated at the
// same address would inherit it.
void TObjectList::release(const TObject *item)
{
    if (!m_ownsItem.empty())
        m_ownsItem.erase(item);
}

// Makes no entry in m_ownsItem, so a newcomer follows FDestroy as it stands when the item is
// freed. An owned item must occupy one slot only, since FreeAll hands over every slot.
int TObjectList::Add(TObject *item)
{
    m_items.push_back(item);
    return Count() - 1;
}

void TObjectList::Insert(int index, TObject *item)
{
    // The limit is one above Count(), so that an index equal to Count() appends.
    checkIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, item);
}

void TObjectList::Delete(int index)
{
    checkIndex(index, Count());
    release(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
}

int TObjectList::Remove(TObject *item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

int TObjectList::IndexOf(const TObject *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TObjectList::Exchange(int index1, int index2)
{
    checkIndex(index1, Count());
    checkIndex(index2, Count());
    std::swap(m_items[static_cast<size_t>(index1)], m_items[static_cast<size_t>(index2)]);
}

void TObjectList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    checkIndex(curIndex, Count());
    checkIndex(newIndex, Count());
    TObject *item = m_items[static_cast<size_t>(curIndex)];
    // newIndex counts positions after the item has been taken out: with A, B, C, D, Move(0, 2)
    // gives B, C, A, D. The ownership entry stays, as the item does not leave the list.
    m_items.erase(m_items.begin() + curIndex);
    m_items.insert(m_items.begin() + newIndex, item);
}

void TObjectList::Clear()
{
    m_items.clear();
    m_ownsItem.clear();
}

TObject *TObjectList::Next(const TObject *item, bool forward) const
{
    const int index = IndexOf(item);
    if (index < 0)
        throw notInList(item);
    const int next = forward ? index + 1 : index - 1;
    return next >= 0 && next < Count() ? m_items[static_cast<size_t>(next)] : nullptr;
}

void TObjectList::FreeAll()
{
    // FreeItem may be overridden to look at the list, so the items stay in
    // place until all have been handed to it.
    for (TObject *item : m_items)
        FreeItem(item);
    m_items.clear();
    m_ownsItem.clear();
}

void TObjectList::FreeAt(int index)
{
    checkIndex(index, Count());
    TObject *item = m_items[static_cast<size_t>(index)];
    // Must precede release, which drops the entry that FreeItem consults. After this call the
    // pointer serves only as a key and is not dereferenced.
    FreeItem(item);
    m_items.erase(m_items.begin() + index);
    release(item);
}

void TObjectList::FreeObject(TObject *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        throw notInList(item);
    FreeAt(index);
}

void TObjectList::SetItem(int index, TObject *item)
{
    checkIndex(index, Count());
    release(m_items[static_cast<size_t>(index)]);
    m_items[static_cast<size_t>(index)] = item;
}

void TObjectList::FreeItem(TObject *item)
{
    const auto it = m_ownsItem.find(item);
    // An entry wins over FDestroy in both directions: true deletes the item although the list does
    // not own in general, false spares it although the list does.
    if (it != m_ownsItem.end() ? it->second : FDestroy)
        delete item;
}

void TObjectList::SaveToStream(const QString &fileName) const
{
    // Written beside the target and renamed over it only when complete, so
    // that a failed save leaves the previous file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw StreamError(QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, file.errorString()));
    BinaryStream s(&file);
    WriteData(s);
    if (!file.commit())
        throw StreamError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
}

void TObjectList::LoadFromStream(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw StreamError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    BinaryStream s(&file);
    // Nothing is cleared beforehand, and a throw part-way leaves the items read so far in the
    // list.
    ReadData(s);
}

void TObjectList::ReadData(BinaryStream &s)
{
    const bool owns = s.readBool();
    const std::int32_t count = s.readI32();
    // Every stored object takes at least its class name's length byte.
    if (count < 0 || count > s.remaining())
        throw StreamError(QStringLiteral("Damaged stream: list of %1 items at position %2, %3 bytes left")
                              .arg(count)
                              .arg(s.position())
                              .arg(s.remaining()));
    // Runs while FDestroy still holds the old value. If an owning list with item A reads a false
    // flag, A gets the entry true and is still freed later; try_emplace leaves exceptions from an
    // earlier read untouched.
    if (owns != FDestroy)
        for (const TObject *item : m_items)
            m_ownsItem.try_emplace(item, FDestroy);
    FDestroy = owns;
    // The count is only an upper bound until the items have been read.
    m_items.reserve(m_items.size() + static_cast<size_t>(std::min<std::int32_t>(count, 4096)));
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TObject> item = ReadStreamObject(s);
        if (!AcceptsItem(*item))
            throw StreamError(QStringLiteral("Damaged stream: a %1 cannot be an item of a %2")
                                  .arg(item->ClassName(), ClassName()));
        // The unique_ptr still holds the object during push_back, so a failed allocation there
        // frees it instead of losing it.
        m_items.push_back(item.get());
        TObject *const added = item.release();
        if (!owns)
            m_ownsItem.emplace(added, true);
    }
}

void TObjectList::WriteData(BinaryStream &s) const
{
    s.writeBool(FDestroy);
    s.writeI32(Count());
    for (const TObject *item : m_items)
        WriteStreamObject(item, s);
}

} // namespace brv
