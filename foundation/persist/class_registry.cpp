/*
 * Keeps one process-wide table from class name to factory, reader and writer, and uses it to turn
 * tagged stream data into objects and back. Reading takes a name, builds a bare instance through
 * the table and hands it to the class's reader, which may call back in here for nested objects.
 * Writing looks the entry up by the object's own name. Classes must be registered before either
 * direction is used.
 */
#include "foundation/persist/class_registry.h"

#include "foundation/persist/stream_helpers.h"

#include <map>

namespace brv {

namespace {
struct CaseInsensitiveLess {
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// Built on first use, so it exists before any module registers a class,
// and freed with its entries at exit.
std::map<QString, tRegisterRec, CaseInsensitiveLess> &registry()
{
    static std::map<QString, tRegisterRec, CaseInsensitiveLess> entries;
    return entries;
}
} // namespace

void RegisterStreamClass(const QString &name, TBareFactory factory, TStreamLoader loader, TStreamStorer storer)
{
    registry().try_emplace(name, tRegisterRec{name, std::move(factory), std::move(loader), std::move(storer)});
}

const tRegisterRec *FindStreamClass(const QString &name)
{
    const auto &entries = registry();
    const auto it = entries.find(name.left(MaxClassNameLength));
    // Map nodes do not move on insertion, so the returned pointer stays valid when more classes
    // are registered.
    return it == entries.end() ? nullptr : &it->second;
}

TCreatedObject CreateObjectByClassName(const QString &name)
{
    const tRegisterRec *entry = FindStreamClass(name);
    if (!entry)
        throw EClassNotFound(QStringLiteral("Class <%1> not registered").arg(name));
    return {entry->Obj(), entry};
}

namespace {
// Objects nest (project, test, analysis, data list ...) a handful of levels
// deep; a damaged or hostile file must not be able to exhaust the stack.
constexpr int kMaxObjectNesting = 100;
thread_local int t_nesting = 0;

struct NestingGuard {
    NestingGuard()
    {
        // Tested before counting: a constructor that throws runs no destructor, so the count must
        // still be unchanged here. At 99 the 100th level enters; at 100 the next one throws.
        if (t_nesting >= kMaxObjectNesting)
            throw StreamError(
                QStringLiteral("Damaged stream: objects nested deeper than %1 levels").arg(kMaxObjectNesting));
        ++t_nesting;
    }
    ~NestingGuard() { --t_nesting; }
};
} // namespace

std::unique_ptr<TObject> ReadStreamObject(BinaryStream &s)
{
    // Held until the reader below returns, so objects it reads in turn count as deeper levels.
    const NestingGuard nesting;
    const qint64 at = s.position();
    const int length = s.readU8();
    if (length > MaxClassNameLength)
        throw StreamError(QStringLiteral("Damaged stream: class name of %1 characters at position %2, at most %3 "
                                         "allowed")
                              .arg(length)
                              .arg(at)
                              .arg(MaxClassNameLength));
    const QString name = QString::fromLatin1(s.readBytes(length));
    TCreatedObject created = CreateObjectByClassName(name);
    created.Entry->DoLoad(*created.Object, s);
    // A member of a local is not moved implicitly, and unique_ptr cannot be copied.
    return std::move(created.Object);
}

void WriteStreamObject(const TObject *obj, BinaryStream &s)
{
    if (!obj)
        throw EClassNotFound(QStringLiteral("Nil Source Class!"));
    const QString name = obj->ClassName().left(MaxClassNameLength);
    const tRegisterRec *entry = FindStreamClass(name);
    if (!entry)
        throw EClassNotFound(QStringLiteral("Source Class <%1> not registered").arg(name));
    WriteShortStringBytes(s, name.toLatin1());
    entry->DoStore(*obj, s);
}

} // namespace brv
