#pragma once
// The program's settings database: a tree of keys written with backslashes
// ("Software\Castemir\Brivanto\6.0\Report"), each key holding named, typed
// values: strings, signed 32-bit integers and raw bytes (a double is stored
// as its 8 bytes). Key and value names are compared without regard to letter
// case and keep the spelling they were created with.
//
// Two scopes exist: the user scope reads and writes; the machine scope
// (settings that an administrator installs for every user) only reads.
// Each scope is one text file, "settings.ini", in the folder
// <root>/Castemir/Brivanto/, where <root> is the user's XDG configuration
// folder (user scope) or the first system XDG configuration folder holding
// the file (machine scope). Tests point both roots elsewhere with
// SetRootFolders().
//
// All handles in one process share one in-memory copy per file, so what one
// handle writes every other reads at once. The file itself is written,
// atomically (a temporary file renamed over the old one), when the handle
// that made changes is flushed: SettingsStore::Flush() or CloseKey(),
// SettingsIni::UpdateFile(), or the handle's destructor (which cannot report
// a failure; call the flush yourself where a failure matters). Several
// running copies of the program share the file and the last writer wins; a
// file that another copy changed is read again on the next access, unless
// this process holds unwritten changes.
//
// Errors throw SettingsError with a readable message:
// - reading a value as a type other than the one stored ("wrong type"), or
//   ReadInteger/ReadFloat/ReadBinaryData of a value that does not exist;
// - any write in the machine scope, or a failed flush of the file;
// - any access to a file that cannot be parsed (the file is left as it is,
//   so a damaged file never gets overwritten by defaults).
// Callers that load settings catch SettingsError and keep their defaults.
#include "platform/brivanto_error.h"
#include "platform/ini_access.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace brv {

class SettingsError : public EBrivantoError {
public:
    explicit SettingsError(const QString &message);
};

enum class SettingsScope { User, Machine };

enum class SettingsType { None, String, Integer, Binary };

// A handle on one key of a scope, in the manner of a registry handle: open a
// key, then read and write its values. Without an open key the handle works
// on the root of the tree.
class SettingsStore {
public:
    explicit SettingsStore(SettingsScope scope = SettingsScope::User);
    // Writes what this handle changed, ignoring a failure.
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Folders that replace the XDG configuration folders of the two scopes
    // (each gets "Castemir/Brivanto/settings.ini" below it). Drops the
    // in-memory copies. Meant for tests.
    static void SetRootFolders(const QString &userRoot, const QString &machineRoot);
    // Back to the XDG configuration folders.
    static void ResetRootFolders();
    // The file that backs a scope (for the machine scope: the one that would
    // be read, or the first candidate when none exists).
    static QString FilePath(SettingsScope scope);

    SettingsScope Scope() const { return m_scope; }
    bool ReadOnly() const { return m_scope == SettingsScope::Machine; }
    // The open key as a path from the root ("Software\Castemir"), empty for
    // the root.
    QString CurrentPath() const;

    // A key starting with a backslash is taken from the root, any other key
    // relative to the open key. Empty path parts are ignored. OpenKey with
    // canCreate creates the key (and its parents) when missing; in the
    // machine scope it only opens. Returns false when the key does not exist
    // and was not created, or when the name is unusable (a line break).
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key) { return OpenKey(key, false); }
    // Back to the root; writes what this handle changed (as Flush).
    void CloseKey();
    // Writes the changes made through this handle (and any other unwritten
    // changes of the same file); throws SettingsError when that fails.
    void Flush();

    bool KeyExists(const QString &key) const;
    // Creates the key relative to the open one; false when the name is unusable.
    bool CreateKey(const QString &key);
    // Erases the key with all its subkeys and values; false when it does not
    // exist. The open key is closed when it lay inside the erased one.
    bool DeleteKey(const QString &key);
    bool HasSubKeys() const;
    // Names of the open key's subkeys, sorted without regard to case (the
    // order registry enumeration gives).
    QStringList GetKeyNames() const;

    // Names of the open key's values in the order they were first written.
    QStringList GetValueNames() const;
    bool ValueExists(const QString &name) const;
    SettingsType GetDataType(const QString &name) const; // None when absent
    // False when the value does not exist.
    bool DeleteValue(const QString &name);

    QString ReadString(const QString &name) const;       // absent: empty
    std::int32_t ReadInteger(const QString &name) const;
    double ReadFloat(const QString &name) const;          // 8 raw bytes
    QByteArray ReadBinaryData(const QString &name) const;

    // A write replaces an existing value of that name, whatever its type,
    // keeping its position among the values.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, std::int32_t value);
    void WriteFloat(const QString &name, double value);
    void WriteBinaryData(const QString &name, const QByteArray &value);

private:
    friend class SettingsIni;
    // holdWrites: never flushes; the owner collects m_pending and flushes.
    SettingsStore(SettingsScope scope, bool holdWrites);
    QStringList resolve(const QString &key) const;

    SettingsScope m_scope;
    bool m_holdWrites = false;
    bool m_pending = false; // this handle changed something not yet written
    QStringList m_path;     // open key, empty = root
};

// An INI-style view of one key: sections are its subkeys (a section may
// itself be a path such as "User\Fonts"), identifiers are value names.
// This is how the settings are read and written:
// - a stored type that a reader does not accept throws SettingsError
//   (wrong type): ReadString takes strings only, ReadInteger and ReadBool
//   strings and integers, ReadFloat strings and 8-byte values;
// - ReadInteger reads an integer value, or a string value by its decimal
//   text (the default when the text is no number);
// - ReadBool is ReadInteger != 0, so "1" and 1 are true;
// - ReadFloat reads an 8-byte value, or a string value by its text with a
//   '.' decimal point;
// - WriteInteger and WriteFloat keep a value that already exists as a
//   string a string (decimal text); otherwise they write an integer or
//   8 raw bytes;
// - WriteBool writes the string "0" or "1".
// A missing section or value gives the default. Writes create the section.
class SettingsIni : public IniAccess {
public:
    SettingsIni(const QString &key, SettingsScope scope = SettingsScope::User);
    // Writes what this object changed, ignoring a failure.
    ~SettingsIni() override;
    SettingsIni(const SettingsIni &) = delete;
    SettingsIni &operator=(const SettingsIni &) = delete;

    QString Key() const { return m_key; }
    SettingsScope Scope() const { return m_scope; }

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override;
    std::int32_t ReadInteger(const QString &section, const QString &ident, std::int32_t defaultValue) const override;
    double ReadFloat(const QString &section, const QString &ident, double defaultValue) const override;

    void WriteString(const QString &section, const QString &ident, const QString &value) override;
    void WriteInteger(const QString &section, const QString &ident, std::int32_t value) override;
    void WriteFloat(const QString &section, const QString &ident, double value) override;

    // Subkeys of the key (sorted as GetKeyNames).
    QStringList ReadSections() const override;
    QStringList ReadSection(const QString &section) const override;
    // Integers as decimal text; a raw-bytes value throws SettingsError (wrong type).
    QList<std::pair<QString, QString>> ReadSectionValues(const QString &section) const override;
    // True when the subkey exists, even without values.
    bool SectionExists(const QString &section) const override;
    bool ValueExists(const QString &section, const QString &ident) const override;
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &ident) override;
    // Writes the changes made through this object; throws SettingsError
    // when that fails.
    void UpdateFile() override;

private:
    // Opens key\section on store; false when missing and not created.
    bool open(SettingsStore &store, const QString &section, bool create) const;

    QString m_key;
    SettingsScope m_scope;
    bool m_pending = false;
};

} // namespace brv
