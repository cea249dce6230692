/*
 * Keeps a tree of keys and typed values in one text file per scope and shares it across the whole
 * process. A handle holds no values, just a scope, a key path and flags; an operation on the data
 * locks the backend, fetches the scope's document (loaded on first use, reloaded when the disk
 * copy changed) and walks the path from the root. A change marks the document dirty and the handle
 * pending; the text reaches the disk when a pending handle flushes. The section/ident layer works
 * through short-lived handles that hold their writes, and writes at its own update or destruction.
 * Machine settings are read-only.
 */
#include "platform/settings_store.h"

#include "platform/text_lines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace brv {

SettingsError::SettingsError(const QString &message) : EBrivantoError(message) {}

namespace {

const char *const kSubFolder = "Castemir/Brivanto";
const char *const kFileName = "settings.ini";

// The type decides which field counts: text for String, number for Integer, bytes for Binary. The
// other fields keep their defaults.
struct Value {
    QString name;
    SettingsType type = SettingsType::String;
    QString text;
    std::int32_t number = 0;
    QByteArray bytes;
};

// Names compare without regard to case; the folded name is the index key.
QString indexKey(const QString &name) { return name.toCaseFolded(); }

// Each key keeps its values and subkeys in creation order, with a hash index
// beside them, so that a key of 100,000 values costs no more per lookup than
// one of ten.
struct Node {
    QString name;
    std::list<Value> values; // list: the index's iterators survive erases
    QHash<QString, std::list<Value>::iterator> valueIndex;
    std::list<std::unique_ptr<Node>> children; // creation order; listed sorted
    // Holds iterators into children, so every insertion or removal must change the list and the
    // index together.
    QHash<QString, std::list<std::unique_ptr<Node>>::iterator> childIndex;

    // Finds a direct subkey whatever the case of its name: "Report" and "REPORT" fold to the same
    // index key. Returns nullptr when there is none, and never creates.
    Node *child(const QString &n) const
    {
        const auto it = childIndex.constFind(indexKey(n));
        return it == childIndex.constEnd() ? nullptr : it.value()->get();
    }
    Node *childOrCreate(const QString &n)
    {
        if (Node *c = child(n))
            return c;
        children.push_back(std::make_unique<Node>());
        // The spelling used at creation is the one that is kept, listed and written; later lookups
        // in another case return this same node.
        children.back()->name = n;
        childIndex.insert(indexKey(n), std::prev(children.end()));
        return children.back().get();
    }
    bool eraseChild(const QString &n)
    {
        const auto it = childIndex.find(indexKey(n));
        if (it == childIndex.end())
            return false;
        // The list entry goes first because its iterator is read from the index entry. The node
        // owns its children, so the whole subtree goes with it.
        children.erase(it.value());
        childIndex.erase(it);
        return true;
    }
    Value *value(const QString &n)
    {
        const auto it = valueIndex.constFind(indexKey(n));
        return it == valueIndex.constEnd() ? nullptr : &*it.value();
    }
    Value &valueOrCreate(const QString &n)
    {
        if (Value *v = value(n))
            return *v;
        // A new value starts as an empty String; both callers overwrite it at once with the real
        // type and content.
        values.push_back(Value{});
        values.back().name = n;
        valueIndex.insert(indexKey(n), std::prev(values.end()));
        return values.back();
    }
    bool eraseValue(const QString &n)
    {
        const auto it = valueIndex.find(indexKey(n));
        if (it == valueIndex.end())
            return false;
        values.erase(it.value());
        valueIndex.erase(it);
        return true;
    }
};

// ------------------------------------------------------------ file format
//
// ; comment
// [Software\Castemir\Brivanto\6.0\Report]
// "Fontsize"=int:9
// "LogoFile"="C:\\logo.bmp"
// "ParamFactor"=hex:000000000000F83F
//
// Names and strings are quoted; backslash, quote and control characters are
// escaped (\\, \", \uXXXX), so every entry stays on one line. A section line
// names a key from the root (and so its parents); a key without values or
// subkeys still gets its line so that created keys survive.

QString quote(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Parses a quoted string starting at pos; pos ends after the closing quote.
bool unquote(const QString &line, int &pos, QString &out)
{
    // The text must start with a quote at pos. On failure pos and out may already have moved on,
    // so callers must not use them then.
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        const QChar e = line.at(pos++);
        if (e == QLatin1Char('\\') || e == QLatin1Char('"')) {
            out += e;
        } else if (e == QLatin1Char('u')) {
            if (pos + 4 > line.size())
                return false;
            bool ok = false;
            const uint code = line.mid(pos, 4).toUInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(static_cast<char16_t>(code));
            pos += 4;
        } else {
            // Escapes that quote never writes count as damage instead of being passed through, so
            // a misread text is not silently stored.
            return false;
        }
    }
    // The line ended before a closing quote.
    return false;
}

// path holds the key's path from the root on entry and again on return; one
// buffer serves every level, so a deep key costs its depth, not its square.
void writeNode(const Node &node, QString &path, QString &out, bool isRoot)
{
    // A key without values that has subkeys is implied by their lines.
    if (!node.values.empty() || (!isRoot && node.children.empty())) {
        // Key names go out unescaped, which is why usableName refuses line breaks in them. Values
        // held by the root itself come under "[]", which parse splits into no parts and so reads
        // as the root again.
        out += QLatin1Char('[') + path + QStringLiteral("]\n");
        for (const Value &v : node.values) {
            out += quote(v.name) + QLatin1Char('=');
            switch (v.type) {
            case SettingsType::Integer: out += QStringLiteral("int:") + QString::number(v.number); break;
            case SettingsType::Binary: out += QStringLiteral("hex:") + QString::fromLatin1(v.bytes.toHex().toUpper()); break;
            default: out += quote(v.text); break;
            }
            out += QLatin1Char('\n');
        }
    }
    // The length is remembered so that each child's name can be cut off again. With path "A" and
    // children B and C the buffer runs "A", "A\B", "A", "A\C", "A".
    const qsizetype length = path.size();
    for (const auto &c : node.children) {
        if (!isRoot)
            path += QLatin1Char('\\');
        path += c->name;
        // The recursion goes as deep as the tree, which kMaxKeyDepth bounds: parse, OpenKey and
        // CreateKey all check it before they create nodes.
        writeNode(*c, path, out, false);
        path.truncate(length);
    }
}

// Needed before QByteArray::fromHex, which skips characters that are not hex digits instead of
// reporting them. An empty text passes, so "hex:" stands for an empty binary value.
bool isHex(const QString &s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter: "\A\\B\"
// gives A and B. An empty key gives no parts at all.
QStringList splitPath(const QString &key) { return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

// A key name is written as it stands into a one-line section header, and a line break in it would
// split that line. Value names need no such check because quote escapes them.
bool usableName(const QString &name)
{
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

// Far deeper than any key the program uses (about ten levels); a file with
// deeper keys is damaged, and none is ever created.
constexpr qsizetype kMaxKeyDepth = 512;

// Parses the whole file into root; an empty string on success, else the reason.
QString parse(const QString &text, Node &root)
{
    // Entries before the first section line belong to the root.
    Node *current = &root;
    // A carriage return alone ends a line as well; the writer escapes every
    // control character, so one inside a name or value means a damaged file.
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString trimmed = line.trimmed();
        const QString where = QStringLiteral("line %1").arg(i + 1);
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            // Untrimmed, so that blanks at the ends of key names survive.
            const QString header = line.mid(line.indexOf(QLatin1Char('[')));
            if (!header.endsWith(QLatin1Char(']')))
                return where + QStringLiteral(": unterminated section name");
            const QStringList parts = splitPath(header.mid(1, header.size() - 2));
            if (parts.size() > kMaxKeyDepth)
                return where + QStringLiteral(": the key is more than %1 levels deep").arg(kMaxKeyDepth);
            // Every header is a full path, so the walk starts at the root again, whatever section
            // came before. A section named twice continues the same node.
            current = &root;
            for (const QString &part : parts)
                current = current->childOrCreate(part);
            continue;
        }
        int pos = 0;
        QString name;
        // After unquote, pos stands behind the closing quote, where the equals sign must follow.
        // For "Fontsize"=int:9 it is 10; the step below makes it 11, and rest becomes int:9.
        if (!unquote(trimmed, pos, name) || pos >= trimmed.size() || trimmed.at(pos) != QLatin1Char('='))
            return where + QStringLiteral(": expected \"name\"=value");
        ++pos;
        const QString rest = trimmed.mid(pos);
        Value v;
        v.name = name;
        if (rest.startsWith(QLatin1Char('"'))) {
            // The closing quote must also be the end of the line: any text after it makes the
            // value damaged.
            int p = 0;
            if (!unquote(rest, p, v.text) || p != rest.size())
                return where + QStringLiteral(": damaged string value");
            v.type = SettingsType::String;
        } else if (rest.startsWith(QLatin1String("int:"))) {
            bool ok = false;
            // Read as 64 bits first so that the range check can refuse what does not fit 32 bits:
            // 2147483648 parses, then fails against INT32_MAX.
            const qlonglong n = rest.mid(4).toLongLong(&ok);
            if (!ok || n < INT32_MIN || n > INT32_MAX)
                return where + QStringLiteral(": damaged integer value");
            v.type = SettingsType::Integer;
            v.number = static_cast<std::int32_t>(n);
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            const QString hex = rest.mid(4);
            // Two digits make a byte, so an odd count means that part of the value was lost.
            if (hex.size() % 2 != 0 || !isHex(hex))
                return where + QStringLiteral(": damaged binary value");
            v.type = SettingsType::Binary;
            v.bytes = QByteArray::fromHex(hex.toLatin1());
        } else {
            return where + QStringLiteral(": unknown value type");
        }
        // When a name occurs twice in a section, also in another case, the last entry wins but
        // keeps the place of the first in the order.
        Value &slot = current->valueOrCreate(name);
        slot = v;
    }
    return QString();
}

// One settings file as the process sees it.
struct Document {
    // Fixed for the document's life; save writes here even after the root folders have been
    // changed.
    QString path;
    Node root;
    QString damage; // non-empty: the file could not be parsed
    bool dirty = false; // changes not yet written
    // State of the file when it was last loaded or saved; changedOnDisk compares the present file
    // with these three fields.
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
};

struct Backend {
    // Guards the folders, the map and every tree in it. References and node pointers taken from a
    // document are good only while it is held.
    std::recursive_mutex mutex;
    QString userRoot;     // empty: XDG
    QString machineRoot;  // empty: XDG
    // This flag, not an empty root, makes userFile and machineFile use the two folders above
    // instead of the standard ones.
    bool overridden = false;
    std::map<QString, std::unique_ptr<Document>> docs;
};

// Built at the first call, which the language makes safe across threads, so it can be used from
// any point of start-up.
Backend &backend()
{
    static Backend b;
    return b;
}

QString userFile(const Backend &b)
{
    const QString root = b.overridden ? b.userRoot
                                      : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(root).filePath(QString::fromLatin1(kSubFolder) + QLatin1Char('/') + QLatin1String(kFileName));
}

// Takes the first system configuration folder that holds the file, in the platform's order of
// preference. With folders /a and /b and the file in /b only, the result is under /b; with the
// file in neither, it is under /a.
QString machineFile(const Backend &b)
{
    const QString rel = QString::fromLatin1(kSubFolder) + QLatin1Char('/') + QLatin1String(kFileName);
    if (b.overridden)
        return QDir(b.machineRoot).filePath(rel);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString first;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        // The standard locations include the user's own folder, whose file belongs to the user
        // scope and must not be taken for machine settings.
        if (QDir::cleanPath(dir) == QDir::cleanPath(user))
            continue;
        const QString candidate = QDir(dir).filePath(rel);
        if (first.isEmpty())
            first = candidate;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return first.isEmpty() ? QStringLiteral("/etc/xdg/") + rel : first;
}

void stamp(Document &d)
{
    const QFileInfo fi(d.path);
    d.exists = fi.exists();
    d.size = d.exists ? fi.size() : -1;
    d.modified = d.exists ? fi.lastModified() : QDateTime();
}

// A file that was missing and still is counts as unchanged. Otherwise a different size or
// modification time is enough, without reading the content.
bool changedOnDisk(const Document &d)
{
    const QFileInfo fi(d.path);
    if (fi.exists() != d.exists)
        return true;
    return d.exists && (fi.size() != d.size || fi.lastModified() != d.modified);
}

// Throws away the tree in memory, so it may run only when nothing is unwritten: document checks
// dirty first, and save clears it beforehand.
void load(Document &d)
{
    d.root = Node{};
    d.damage.clear();
    // Stamped before reading, so that a write by another process during the read shows up as a
    // change at the next access instead of going unnoticed.
    stamp(d);
    // A missing file is no error; it gives an empty tree.
    if (!d.exists)
        return;
    QFile f(d.path);
    if (!f.open(QIODevice::ReadOnly)) {
        d.damage = QStringLiteral("Cannot read the settings file %1: %2").arg(d.path, f.errorString());
        return;
    }
    const QByteArray bytes = f.readAll();
    const QString reason = parse(QString::fromUtf8(bytes), d.root);
    if (!reason.isEmpty()) {
        // parse may have filled part of the tree before it met the damage; none of it is kept.
        d.root = Node{};
        d.damage = QStringLiteral("The settings file %1 is damaged (%2)").arg(d.path, reason);
    }
}

// The document of a scope, current with the disk; throws when damaged.
// The caller holds the backend mutex.
Document &document(SettingsScope scope)
{
    Backend &b = backend();
    // Worked out anew at each access, so a machine file that appears in a preferred folder is
    // picked up as a separate document.
    const QString path = scope == SettingsScope::User ? userFile(b) : machineFile(b);
    auto &slot = b.docs[path];
    if (!slot) {
        slot = std::make_unique<Document>();
        slot->path = path;
        load(*slot);
    } else if (!slot->dirty && changedOnDisk(*slot)) {
        // Unwritten changes of this process win over the other copy's file.
        load(*slot);
    }
    // The message stays with the document, so each later access throws again without another read,
    // until changedOnDisk sees a different file.
    if (!slot->damage.isEmpty())
        throw SettingsError(slot->damage);
    return *slot;
}

// Rewrites the whole file from the tree. Comments in the old file are not kept, since parse skips
// them.
void save(Document &d)
{
    // Cleared before anything can fail: on an error the tree is reloaded from disk and the changes
    // are given up, so nothing stays marked for a later attempt.
    d.dirty = false;
    QString text = QStringLiteral("; Brivanto settings\n");
    QString path;
    writeNode(d.root, path, text, true);
    // The result is not checked; if the folder is still missing, the open below fails and reports
    // it.
    QDir().mkpath(QFileInfo(d.path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one in commit, so a failed save
    // leaves the old settings whole. A failed write makes commit return false as well, which is
    // why write is not checked.
    QSaveFile f(d.path);
    if (!f.open(QIODevice::WriteOnly)) {
        load(d); // keep memory equal to the disk
        throw SettingsError(QStringLiteral("Cannot write the settings file %1: %2").arg(d.path, f.errorString()));
    }
    f.write(text.toUtf8());
    if (!f.commit()) {
        load(d);
        throw SettingsError(QStringLiteral("Cannot write the settings file %1: %2").arg(d.path, f.errorString()));
    }
    // Records the file just written, or the next access would take this process's own save for a
    // foreign change and load it again.
    stamp(d);
}

// Writes the scope's unwritten changes, if any; throws when that fails.
void flushScope(SettingsScope scope)
{
    Backend &b = backend();
    std::lock_guard lock(b.mutex);
    const QString path = scope == SettingsScope::User ? userFile(b) : machineFile(b);
    auto it = b.docs.find(path);
    // Dirty belongs to the shared document, so one flush writes the changes of every handle on
    // this scope. A handle that flushes afterwards finds nothing left to do. A lookup with find
    // also avoids loading a document just to flush it.
    if (it != b.docs.end() && it->second->dirty)
        save(*it->second);
}

// Before the in-memory copies are dropped.
void flushAll(Backend &b)
{
    for (auto &entry : b.docs) {
        if (!entry.second->dirty)
            continue;
        // Caught for each document, so that one file that cannot be written does not keep the
        // others from being saved.
        try {
            save(*entry.second);
        } catch (const SettingsError &) {
            // Dropped with the copy; nothing else can be done here.
        }
    }
}

// Follows the path from root without creating anything; an empty path gives root itself, and
// nullptr means that some part is missing.
Node *find(Node &root, const QStringList &path)
{
    Node *n = &root;
    for (const QString &part : path) {
        n = n->child(part);
        if (!n)
            return nullptr;
    }
    return n;
}

QString wrongType(const QString &name)
{
    return QStringLiteral("The settings value \"%1\" has the wrong type").arg(name);
}

QString missing(const QString &name)
{
    return QStringLiteral("The settings value \"%1\" does not exist").arg(name);
}

// Called before the document is touched, so a refused change to the machine settings neither loads
// nor alters anything.
void requireWritable(SettingsScope scope)
{
    if (scope == SettingsScope::Machine)
        throw SettingsError(QStringLiteral("The machine settings are read-only"));
}

} // namespace

// ------------------------------------------------------------ SettingsStore

SettingsStore::SettingsStore(SettingsScope scope) : m_scope(scope) {}

// With holdWrites neither the destructor nor CloseKey writes; changes stay in the shared document
// until someone flushes the scope. SettingsIni relies on this to gather many writes into one save.
SettingsStore::SettingsStore(SettingsScope scope, bool holdWrites) : m_scope(scope), m_holdWrites(holdWrites) {}

SettingsStore::~SettingsStore()
{
    if (m_holdWrites)
        return;
    try {
        Flush();
    } catch (const SettingsError &) {
        // A destructor cannot report it; callers that care call Flush().
    }
}

void SettingsStore::Flush()
{
    if (!m_pending)
        return;
    // Cleared before the attempt because a failed save discards the changes, so a second try would
    // have nothing to write.
    m_pending = false;
    flushScope(m_scope);
}

void SettingsStore::SetRootFolders(const QString &userRoot, const QString &machineRoot)
{
    Backend &b = backend();
    std::lock_guard lock(b.mutex);
    b.userRoot = userRoot;
    b.machineRoot = machineRoot;
    // Must come before the documents are dropped, or their unwritten changes would be lost. Each
    // one still goes to its old file, because a document carries its own path.
    flushAll(b);
    b.overridden = true;
    b.docs.clear();
}

void SettingsStore::ResetRootFolders()
{
    Backend &b = backend();
    std::lock_guard lock(b.mutex);
    b.userRoot.clear();
    b.machineRoot.clear();
    flushAll(b);
    b.overridden = false;
    b.docs.clear();
}

QString SettingsStore::FilePath(SettingsScope scope)
{
    Backend &b = backend();
    std::lock_guard lock(b.mutex);
    return scope == SettingsScope::User ? userFile(b) : machineFile(b);
}

QString SettingsStore::CurrentPath() const { return m_path.join(QLatin1Char('\\')); }

// A leading backslash makes the key absolute, otherwise it continues from the open key. With A\B
// open, "C" gives A\B\C, "\C" gives C, and an empty key gives A\B itself.
QStringList SettingsStore::resolve(const QString &key) const
{
    QStringList path = key.startsWith(QLatin1Char('\\')) ? QStringList() : m_path;
    path += splitPath(key);
    return path;
}

// Moves the handle to the key. On false or an exception the handle keeps the key it had open.
bool SettingsStore::OpenKey(const QString &key, bool canCreate)
{
    if (!usableName(key))
        return false;
    const QStringList path = resolve(key);
    std::lock_guard lock(backend().mutex);
    Document &d = document(m_scope);
    Node *n = find(d.root, path);
    if (!n) {
        if (!canCreate || m_scope == SettingsScope::Machine || path.size() > kMaxKeyDepth)
            return false;
        // Reached just when the key is missing, so opening an existing key never marks the
        // document dirty.
        n = &d.root;
        for (const QString &part : path)
            n = n->childOrCreate(part);
        // Two flags for two purposes: dirty says that the document differs from its file,
        // m_pending that this handle has to trigger the save.
        d.dirty = m_pending = true;
    }
    // Take the stored spelling of each part.
    m_path.clear();
    // Every part is found here, since the path has just been located or created. CurrentPath
    // therefore shows names as stored, not as the caller typed them.
    Node *walk = &d.root;
    for (const QString &part : path) {
        walk = walk->child(part);
        m_path << walk->name;
    }
    return true;
}

// The handle is at the root afterwards. Unlike the destructor this lets a failed save reach the
// caller as a SettingsError.
void SettingsStore::CloseKey()
{
    m_path.clear();
    if (!m_holdWrites)
        Flush();
}

bool SettingsStore::KeyExists(const QString &key) const
{
    if (!usableName(key))
        return false;
    std::lock_guard lock(backend().mutex);
    return find(document(m_scope).root, resolve(key)) != nullptr;
}

// Does not open the key; the handle stays where it is. True also when the key was already there,
// in which case nothing is marked for writing.
bool SettingsStore::CreateKey(const QString &key)
{
    requireWritable(m_scope);
    if (!usableName(key))
        return false;
    std::lock_guard lock(backend().mutex);
    Document &d = document(m_scope);
    const QStringList path = resolve(key);
    if (find(d.root, path))
        return true;
    if (path.size() > kMaxKeyDepth)
        return false;
    Node *n = &d.root;
    for (const QString &part : path)
        n = n->childOrCreate(part);
    d.dirty = m_pending = true;
    return true;
}

bool SettingsStore::DeleteKey(const QString &key)
{
    requireWritable(m_scope);
    const QStringList path = resolve(key);
    if (path.isEmpty() || !usableName(key))
        return false; // the root itself is never erased
    std::lock_guard lock(backend().mutex);
    Document &d = document(m_scope);
    // The parent's lists hold the key, so the walk stops one part short; for a top-level key the
    // shortened path is empty and the parent is the root.
    Node *parent = find(d.root, path.mid(0, path.size() - 1));
    if (!parent || !parent->eraseChild(path.last()))
        return false;
    d.dirty = m_pending = true;
    // Close the handle when its key went away.
    bool inside = m_path.size() >= path.size();
    // The open key is gone if the erased path is a prefix of it. Erasing A\B closes a handle at
    // A\B\C but not one at A. Other handles are not told; openNode finds nothing for them.
    for (int i = 0; inside && i < path.size(); ++i)
        inside = m_path.at(i).compare(path.at(i), Qt::CaseInsensitive) == 0;
    if (inside)
        m_path.clear();
    return true;
}

namespace {

// The open key of a handle, or nullptr when it no longer exists.
Node *openNode(SettingsScope scope, const QStringList &path) { return find(document(scope).root, path); }

// For writes: a handle whose key was erased meanwhile gets an error, and the key is not quietly
// created again.
Node &openNodeOrThrow(SettingsScope scope, const QStringList &path)
{
    Node *n = openNode(scope, path);
    if (!n)
        throw SettingsError(QStringLiteral("The settings key \"%1\" does not exist").arg(path.join(QLatin1Char('\\'))));
    return *n;
}

} // namespace

bool SettingsStore::HasSubKeys() const
{
    std::lock_guard lock(backend().mutex);
    Node *n = openNode(m_scope, m_path);
    return n && !n->children.empty();
}

QStringList SettingsStore::GetKeyNames() const
{
    std::lock_guard lock(backend().mutex);
    QStringList names;
    if (Node *n = openNode(m_scope, m_path))
        for (const auto &c : n->children)
            names << c->name;
    // Children are stored in creation order, but callers get them sorted without regard to case.
    // Value names, by contrast, are listed in creation order.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList SettingsStore::GetValueNames() const
{
    std::lock_guard lock(backend().mutex);
    QStringList names;
    if (Node *n = openNode(m_scope, m_path))
        for (const Value &v : n->values)
            names << v.name;
    return names;
}

bool SettingsStore::ValueExists(const QString &name) const { return GetDataType(name) != SettingsType::None; }

// None covers a missing value as well as a missing key, so ValueExists can rest on it without an
// exception.
SettingsType SettingsStore::GetDataType(const QString &name) const
{
    std::lock_guard lock(backend().mutex);
    Node *n = openNode(m_scope, m_path);
    const Value *v = n ? n->value(name) : nullptr;
    return v ? v->type : SettingsType::None;
}

bool SettingsStore::DeleteValue(const QString &name)
{
    requireWritable(m_scope);
    std::lock_guard lock(backend().mutex);
    Document &d = document(m_scope);
    Node *n = find(d.root, m_path);
    if (!n || !n->eraseValue(name))
        return false;
    d.dirty = m_pending = true;
    return true;
}

namespace {

// A copy of the named value of the key at path, checked against the wanted
// type; nullopt when there is no such value.
std::optional<Value> readValue(SettingsScope scope, const QStringList &path, const QString &name, SettingsType want)
{
    std::lock_guard lock(backend().mutex);
    Node *n = openNode(scope, path);
    const Value *v = n ? n->value(name) : nullptr;
    if (!v)
        return std::nullopt;
    if (v->type != want)
        throw SettingsError(wrongType(name));
    // A copy, because the lock ends here and another thread may then change or erase the stored
    // value.
    return *v;
}

} // namespace

QString SettingsStore::ReadString(const QString &name) const
{
    const auto v = readValue(m_scope, m_path, name, SettingsType::String);
    // A missing string reads as an empty one, while the integer and binary readers throw for a
    // missing value. A value of another type throws in all of them.
    return v ? v->text : QString();
}

std::int32_t SettingsStore::ReadInteger(const QString &name) const
{
    const auto v = readValue(m_scope, m_path, name, SettingsType::Integer);
    if (!v)
        throw SettingsError(missing(name));
    return v->number;
}

double SettingsStore::ReadFloat(const QString &name) const
{
    const QByteArray bytes = ReadBinaryData(name);
    // Floats have no type of their own: they are binary values of exactly eight bytes, and any
    // other length counts as the wrong type.
    if (bytes.size() != static_cast<int>(sizeof(double)))
        throw SettingsError(wrongType(name));
    double d;
    std::memcpy(&d, bytes.constData(), sizeof d);
    return d;
}

QByteArray SettingsStore::ReadBinaryData(const QString &name) const
{
    const auto v = readValue(m_scope, m_path, name, SettingsType::Binary);
    if (!v)
        throw SettingsError(missing(name));
    return v->bytes;
}

namespace {

void writeValue(SettingsScope scope, const QStringList &path, const Value &value)
{
    requireWritable(scope);
    std::lock_guard lock(backend().mutex);
    Document &d = document(scope);
    // Looked up before anything is changed, so a missing key throws with the document untouched.
    Node &n = openNodeOrThrow(scope, path);
    Value &slot = n.valueOrCreate(value.name);
    // The assignment replaces name, type and content together. The stored spelling is put back, so
    // writing "FONTSIZE" updates "Fontsize" without renaming it.
    const QString spelling = slot.name;
    slot = value;
    slot.name = spelling;
    d.dirty = true;
}

} // namespace

void SettingsStore::WriteString(const QString &name, const QString &value)
{
    writeValue(m_scope, m_path, Value{name, SettingsType::String, value, 0, {}});
    // Set after the write, so a refused write leaves the handle with nothing to flush.
    m_pending = true;
}

void SettingsStore::WriteInteger(const QString &name, std::int32_t value)
{
    writeValue(m_scope, m_path, Value{name, SettingsType::Integer, {}, value, {}});
    m_pending = true;
}

void SettingsStore::WriteFloat(const QString &name, double value)
{
    QByteArray bytes(static_cast<int>(sizeof value), '\0');
    // Stores the bytes in the machine's own order. On a little-endian machine 1.5 is kept as
    // 000000000000F83F, and ReadFloat copies them back unchanged. WriteBinaryData marks the handle
    // pending.
    std::memcpy(bytes.data(), &value, sizeof value);
    WriteBinaryData(name, bytes);
}

void SettingsStore::WriteBinaryData(const QString &name, const QByteArray &value)
{
    writeValue(m_scope, m_path, Value{name, SettingsType::Binary, {}, 0, value});
    m_pending = true;
}

// ------------------------------------------------------------ SettingsIni

SettingsIni::SettingsIni(const QString &key, SettingsScope scope) : m_key(key), m_scope(scope) {}

// Writes what the short-lived stores held back; without this call their changes would wait in
// memory for another flush of the scope.
SettingsIni::~SettingsIni()
{
    try {
        UpdateFile();
    } catch (const SettingsError &) {
        // A destructor cannot report it; callers that care call UpdateFile().
    }
}

void SettingsIni::UpdateFile()
{
    if (!m_pending)
        return;
    m_pending = false;
    flushScope(m_scope);
}

// Builds an absolute path, so the store's current key plays no part. A section may itself contain
// backslashes and then names a deeper key.
bool SettingsIni::open(SettingsStore &store, const QString &section, bool create) const
{
    return store.OpenKey(QLatin1Char('\\') + m_key + QLatin1Char('\\') + section, create);
}

QString SettingsIni::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    SettingsStore s(m_scope, true);
    if (!open(s, section, false) || !s.ValueExists(ident))
        return defaultValue;
    return s.ReadString(ident);
}

std::int32_t SettingsIni::ReadInteger(const QString &section, const QString &ident, std::int32_t defaultValue) const
{
    SettingsStore s(m_scope, true);
    if (!open(s, section, false))
        return defaultValue;
    // A number stored as text is accepted too: " 12 " gives 12, while "12a" gives the default. A
    // binary value ends in the last case and throws for its wrong type.
    switch (s.GetDataType(ident)) {
    case SettingsType::None: return defaultValue;
    case SettingsType::String: {
        bool ok = false;
        const int n = s.ReadString(ident).trimmed().toInt(&ok, 10);
        return ok ? n : defaultValue;
    }
    default: return s.ReadInteger(ident);
    }
}

double SettingsIni::ReadFloat(const QString &section, const QString &ident, double defaultValue) const
{
    SettingsStore s(m_scope, true);
    if (!open(s, section, false))
        return defaultValue;
    switch (s.GetDataType(ident)) {
    case SettingsType::None: return defaultValue;
    case SettingsType::String: {
        bool ok = false;
        const double d = s.ReadString(ident).trimmed().toDouble(&ok);
        return ok ? d : defaultValue;
    }
    // Expects the eight-byte binary form; an Integer value is not converted and throws.
    default: return s.ReadFloat(ident);
    }
}

void SettingsIni::WriteString(const QString &section, const QString &ident, const QString &value)
{
    requireWritable(m_scope);
    SettingsStore s(m_scope, true);
    open(s, section, true);
    s.WriteString(ident, value);
    m_pending = true;
}

void SettingsIni::WriteInteger(const QString &section, const QString &ident, std::int32_t value)
{
    requireWritable(m_scope);
    SettingsStore s(m_scope, true);
    open(s, section, true);
    // A value that already exists as text stays text, so the stored type does not change under
    // other readers. A new value has type None and becomes an Integer.
    if (s.GetDataType(ident) == SettingsType::String)
        s.WriteString(ident, QString::number(value));
    else
        s.WriteInteger(ident, value);
    m_pending = true;
}

void SettingsIni::WriteFloat(const QString &section, const QString &ident, double value)
{
    requireWritable(m_scope);
    SettingsStore s(m_scope, true);
    open(s, section, true);
    if (s.GetDataType(ident) == SettingsType::String)
        s.WriteString(ident, QString::number(value, 'g', 17));
    else
        s.WriteFloat(ident, value);
    m_pending = true;
}

// Lists just the direct subkeys of the base key, sorted; deeper sections are not included.
QStringList SettingsIni::ReadSections() const
{
    SettingsStore s(m_scope, true);
    if (!s.OpenKey(QLatin1Char('\\') + m_key, false))
        return {};
    return s.GetKeyNames();
}

QStringList SettingsIni::ReadSection(const QString &section) const
{
    SettingsStore s(m_scope, true);
    if (!open(s, section, false))
        return {};
    return s.GetValueNames();
}

QList<std::pair<QString, QString>> SettingsIni::ReadSectionValues(const QString &section) const
{
    SettingsStore s(m_scope, true);
    QList<std::pair<QString, QString>> out;
    if (!open(s, section, false))
        return out;
    for (const QString &name : s.GetValueNames()) {
        // Integers are turned into decimal text here, since the store's ReadString throws for any
        // type but String.
        if (s.GetDataType(name) == SettingsType::Integer)
            out.append({name, QString::number(s.ReadInteger(name))});
        else
            out.append({name, s.ReadString(name)});
    }
    return out;
}

bool SettingsIni::SectionExists(const QString &section) const
{
    SettingsStore s(m_scope, true);
    return open(s, section, false);
}

bool SettingsIni::ValueExists(const QString &section, const QString &ident) const
{
    SettingsStore s(m_scope, true);
    return open(s, section, false) && s.ValueExists(ident);
}

void SettingsIni::EraseSection(const QString &section)
{
    requireWritable(m_scope);
    SettingsStore s(m_scope, true);
    s.DeleteKey(QLatin1Char('\\') + m_key + QLatin1Char('\\') + section);
    // Set even when there was no such section; that is harmless, as flushScope saves only a dirty
    // document.
    m_pending = true;
}

// Removes one value, not a key; the section stays even when this was its last value.
void SettingsIni::DeleteKey(const QString &section, const QString &ident)
{
    requireWritable(m_scope);
    SettingsStore s(m_scope, true);
    if (open(s, section, false) && s.DeleteValue(ident))
        m_pending = true;
}

} // namespace brv
