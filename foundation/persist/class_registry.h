#pragma once
// Class registry: maps a class name to a factory of bare instances and to
// the class's stream reader and writer, so that a stream can hold objects of
// mixed classes, each tagged by its class name (a short string of at most 63
// characters). Class names are therefore type tags inside project files.
//
// Making a class persistent:
//
//     class TWell : public TObject {
//     public:
//         BRV_STREAM_CLASS(TWell)
//         TWell();                      // the normal constructor, with defaults
//         explicit TWell(TBare) {}      // bare: every field zero/empty/null
//         void Read(BinaryStream &s);   // creates what it owns, sets what
//         void Write(BinaryStream &s) const; // the file's version lacks
//     };
//     // once at start-up, in the module's registration step:
//     RegisterStreamClass(&TWell::Read, &TWell::Write);
//     RegisterStreamClass<TSlugTypecurve>(&TTypecurve::Read, &TTypecurve::Write);
//
// A bare instance must see every field zero, false, empty or null and own
// nothing, so give fields plain zero/empty member initialisers and put the
// defaults into the normal constructor's body (or overwrite them in the bare
// constructor).
#include "foundation/model_error.h"
#include "platform/binary_stream.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace brv {

/// Raised for unregistered class names and null objects.
class EClassNotFound : public EModelError {
public:
    using EModelError::EModelError;
};

/// Root of the objects that lists hold and the registry creates.
class TObject {
public:
    virtual ~TObject() = default;
    /// The class name under which the object is registered and stored.
    virtual QString ClassName() const { return QStringLiteral("TObject"); }
};

/// Tag of the bare constructor that the registry calls.
struct TBare {
    explicit constexpr TBare() = default;
};
inline constexpr TBare Bare{};

/// Declares the class's stored name (StaticClassName, ClassName).
#define BRV_STREAM_CLASS(Name)                                                                                    \
    static QString StaticClassName() { return QStringLiteral(#Name); }                                           \
    QString ClassName() const override { return StaticClassName(); }

/// Longest class name a stream may hold.
inline constexpr int MaxClassNameLength = 63;

using TBareFactory = std::function<std::unique_ptr<TObject>()>;
using TStreamLoader = std::function<void(TObject &, BinaryStream &)>;
using TStreamStorer = std::function<void(const TObject &, BinaryStream &)>;

/// One registry entry: bare-instance factory, reader and writer.
struct tRegisterRec {
    QString Name;
    TBareFactory Obj;
    TStreamLoader DoLoad;
    TStreamStorer DoStore;
};

/// Adds an entry under name; a name already registered (ignoring case)
/// keeps its first entry.
void RegisterStreamClass(const QString &name, TBareFactory factory, TStreamLoader loader, TStreamStorer storer);

/// Registers a class under its StaticClassName() with its bare constructor
/// T(Bare) and the given reader and writer members. The class is the one the
/// members belong to, or T when given: RegisterStreamClass<TSlugTypecurve>(
/// &TTypecurve::Read, &TTypecurve::Write) for a class that inherits them.
template <class T = void, class C>
void RegisterStreamClass(void (C::*loader)(BinaryStream &), void (C::*storer)(BinaryStream &) const)
{
    using Cls = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Cls> && std::is_base_of_v<TObject, C>);
    RegisterStreamClass(
        Cls::StaticClassName(), [] { return std::unique_ptr<TObject>(new Cls(Bare)); },
        [loader](TObject &obj, BinaryStream &s) { (static_cast<Cls &>(obj).*loader)(s); },
        [storer](const TObject &obj, BinaryStream &s) {
            // The entry is found by the object's name; make sure it is one.
            const Cls *typed = dynamic_cast<const Cls *>(&obj);
            if (!typed)
                throw EClassNotFound(QStringLiteral("Source Class <%1> is not a %2")
                                         .arg(obj.ClassName(), Cls::StaticClassName()));
            (typed->*storer)(s);
        });
}

/// The entry registered under name (ignoring case; the name is cut to 63
/// characters first), or null.
const tRegisterRec *FindStreamClass(const QString &name);

/// A bare instance with its class's entry.
struct TCreatedObject {
    std::unique_ptr<TObject> Object;
    const tRegisterRec *Entry = nullptr;
};

/// Creates a bare instance of the class registered under name; raises
/// EClassNotFound "Class <%s> not registered".
TCreatedObject CreateObjectByClassName(const QString &name);

/// Reads a registered object: length byte, class name, then the class's
/// reader on a bare instance. A name longer than 63 characters is refused
/// as damage (StreamError); an unknown name raises EClassNotFound.
std::unique_ptr<TObject> ReadStreamObject(BinaryStream &s);

/// ReadStreamObject, refusing (StreamError) an object that is not a T.
template <class T> std::unique_ptr<T> ReadStreamObjectOf(BinaryStream &s)
{
    std::unique_ptr<TObject> obj = ReadStreamObject(s);
    if (!dynamic_cast<T *>(obj.get()))
        throw StreamError(QStringLiteral("Damaged stream: %1 found where %2 was expected")
                              .arg(obj->ClassName(), T::StaticClassName()));
    return std::unique_ptr<T>(static_cast<T *>(obj.release()));
}

/// Writes the object's class name as a short string, then its data. Raises
/// EClassNotFound "Nil Source Class!" for null and "Source Class <%s> not
/// registered" for an unregistered class; nothing is written then.
void WriteStreamObject(const TObject *obj, BinaryStream &s);

} // namespace brv
