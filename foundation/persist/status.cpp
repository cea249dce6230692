#include "foundation/persist/status.h"

#include "foundation/persist/object_list.h"

#include <QCollator>

namespace brv {

namespace {
TStatus *globalStatus = nullptr;
} // namespace

TStatus *StatusList() { return globalStatus; }
void SetStatusList(TStatus *AStatus) { globalStatus = AStatus; }

namespace {
// The user's locale order, letter case ignored; created once per thread
// because a collator is not cheap to build and not thread-safe.
int compareLines(const QString &a, const QString &b)
{
    thread_local QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int byLocale = collator.compare(a, b);
    // A collator may rank lines as equal that differ in more than case
    // (ignorable characters); only case-insensitive equality counts as a
    // duplicate.
    return byLocale != 0 ? byLocale : a.compare(b, Qt::CaseInsensitive);
}
} // namespace

int TStatus::find(const QString &line, bool &found) const
{
    int lo = 0;
    int hi = Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareLines(m_lines.at(mid), line) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    found = lo < Count() && compareLines(m_lines.at(lo), line) == 0;
    return lo;
}

int TStatus::insertSorted(const QString &line, bool &added)
{
    bool found = false;
    const int at = find(line, found);
    added = !found;
    if (added)
        m_lines.insert(at, line);
    return at;
}

void TStatus::changed()
{
    if (OnChange)
        OnChange(*this);
}

int TStatus::Add(const QString &line)
{
    bool added = false;
    const int at = insertSorted(line, added);
    if (added)
        changed();
    return at;
}

void TStatus::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    changed();
}

QString TStatus::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError();
    return m_lines.at(index);
}

int TStatus::IndexOf(const QString &line) const
{
    bool found = false;
    const int at = find(line, found);
    return found ? at : -1;
}

void TStatus::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw ListIndexError();
    m_lines.removeAt(index);
    changed();
}

void TStatus::Assign(const QStringList &lines)
{
    const QStringList copy = lines; // lines may be our own
    m_lines.clear();
    bool added = false;
    for (const QString &line : copy)
        insertSorted(line, added);
    changed();
}

} // namespace brv
