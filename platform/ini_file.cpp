#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/text_lines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <list>

namespace brv {

IniError::IniError(const QString &message) : EBrivantoError(message) {}

namespace {

struct Line {
    bool entry = false; // false: kept verbatim (comment, blank, anything else)
    QString key;
    QString value;      // as read: unquoted and trimmed
    QString raw;
};

// Names compare without regard to case; the folded name is the index key.
QString indexKey(const QString &name) { return name.trimmed().toCaseFolded(); }

struct Section {
    QString name;
    bool hasHeader = true; // false only for the lines before the first header
    // Lists keep their iterators through inserts and erases, so the index
    // beside them stays valid and a lookup costs the same for the last of
    // 100,000 keys as for the first.
    std::list<Line> lines;
    // Blank lines after the last entry: they separate this section from the
    // next one, and new keys go before them.
    std::list<Line> trailer;
    QHash<QString, std::list<Line>::iterator> index;

    Line *find(const QString &key)
    {
        const auto it = index.constFind(indexKey(key));
        return it == index.constEnd() ? nullptr : &*it.value();
    }
    void append(Line line)
    {
        if (!line.entry && line.raw.trimmed().isEmpty()) {
            trailer.push_back(std::move(line));
            return;
        }
        // Blank lines followed by more content are part of the body.
        lines.splice(lines.end(), trailer);
        lines.push_back(std::move(line));
        if (lines.back().entry)
            index.insert(indexKey(lines.back().key), std::prev(lines.end()));
    }
    void appendEntry(const QString &key, const QString &value)
    {
        Line line;
        line.entry = true;
        line.key = key;
        line.value = value;
        lines.push_back(std::move(line));
        index.insert(indexKey(key), std::prev(lines.end()));
    }
    bool erase(const QString &key)
    {
        const auto it = index.find(indexKey(key));
        if (it == index.end())
            return false;
        lines.erase(it.value());
        index.erase(it);
        return true;
    }
};

QString decode(const QByteArray &bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromCp1252(body);
}

QString readValue(const QString &raw)
{
    QString v = raw.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString writtenValue(QString v)
{
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool needsQuotes = !v.isEmpty() && (v.trimmed().size() != v.size() ||
                                              (v.size() >= 2 && v.startsWith(QLatin1Char('"')) &&
                                               v.endsWith(QLatin1Char('"'))));
    return needsQuotes ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

bool hasLineBreak(const QString &s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

void checkSectionName(const QString &section)
{
    // "]" inside a name is fine: a header ends at the last "]" of its line.
    if (hasLineBreak(section))
        throw IniError(QStringLiteral("An INI section name cannot hold a line break: %1").arg(section));
}

void checkKeyName(const QString &ident)
{
    // A key that starts like a comment or a section header would read back as
    // one, and take the keys after it along into a section of its name.
    const bool readsAsOtherLine = ident.startsWith(QLatin1Char(';')) || ident.startsWith(QLatin1Char('#')) ||
                                  ident.startsWith(QLatin1Char('['));
    if (ident.trimmed().isEmpty() || hasLineBreak(ident) || ident.contains(QLatin1Char('=')) ||
        ident.trimmed() != ident || readsAsOtherLine)
        throw IniError(QStringLiteral("Unusable INI key name: \"%1\"").arg(ident));
}

} // namespace

struct IniFile::Data {
    QString fileName;
    std::list<Section> sections;
    QHash<QString, std::list<Section>::iterator> index; // headed sections only
    QString readError; // set: the file exists but could not be read
    bool dirty = false; // changes not yet written
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;

    // Blanks around a name do not count, as in the header lines.
    Section *find(const QString &name)
    {
        const auto it = index.constFind(indexKey(name));
        return it == index.constEnd() ? nullptr : &*it.value();
    }

    Section &add(const QString &name)
    {
        sections.push_back(Section{name, true, {}, {}, {}});
        index.insert(indexKey(name), std::prev(sections.end()));
        return sections.back();
    }

    void stamp()
    {
        const QFileInfo fi(fileName);
        exists = fi.exists();
        size = exists ? fi.size() : -1;
        modified = exists ? fi.lastModified() : QDateTime();
    }

    bool changed() const
    {
        const QFileInfo fi(fileName);
        if (fi.exists() != exists)
            return true;
        return exists && (fi.size() != size || fi.lastModified() != modified);
    }

    void load()
    {
        sections.clear();
        index.clear();
        readError.clear();
        stamp();
        if (!exists)
            return;
        QFile f(fileName);
        if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly)) {
            readError = QStringLiteral("Cannot read %1: %2").arg(fileName, f.errorString());
            return;
        }
        const QString text = decode(f.readAll());
        Section *current = nullptr;
        for (const QString &raw : splitLines(text)) {
            const QString t = raw.trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
                const QString name = t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed();
                // A repeated header continues the first section of that name.
                current = find(name);
                if (!current)
                    current = &add(name);
                continue;
            }
            if (!current) {
                sections.push_back(Section{QString(), false, {}, {}, {}});
                current = &sections.back();
            }
            Line line;
            line.raw = raw;
            const int eq = t.indexOf(QLatin1Char('='));
            if (eq > 0 && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))) {
                const QString key = t.left(eq).trimmed();
                // The first of two equal keys is the one that counts.
                if (!current->find(key)) {
                    line.entry = true;
                    line.key = key;
                    line.value = readValue(t.mid(eq + 1));
                }
            }
            current->append(std::move(line));
        }
    }
};

IniFile::IniFile(const QString &fileName) : d(std::make_unique<Data>())
{
    d->fileName = fileName;
    d->load();
}

IniFile::~IniFile()
{
    try {
        UpdateFile();
    } catch (const IniError &) {
        // A destructor cannot report it; callers that care call UpdateFile().
    }
}

void IniFile::UpdateFile()
{
    if (d->dirty)
        save();
}

QString IniFile::FileName() const { return d->fileName; }

void IniFile::refresh() const
{
    // Unwritten changes of this object win over a file changed meanwhile.
    if (!d->dirty && d->changed())
        d->load();
}

void IniFile::save()
{
    d->dirty = false;
    if (!d->readError.isEmpty()) {
        // Writing now would replace content that was never read.
        const QString reason = d->readError;
        d->load();
        throw IniError(reason);
    }
    QString text;
    for (const Section &s : d->sections) {
        if (s.hasHeader)
            text += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const std::list<Line> *part : {&s.lines, &s.trailer})
            for (const Line &l : *part)
                text += (l.entry ? l.key + QLatin1Char('=') + writtenValue(l.value) : l.raw) + QLatin1Char('\n');
    }
    const QFileInfo fi(d->fileName);
    QDir().mkpath(fi.absolutePath());
    QSaveFile f(d->fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        const QString reason = f.errorString();
        d->load(); // memory follows the disk again
        throw IniError(QStringLiteral("Cannot write %1: %2").arg(d->fileName, reason));
    }
    d->stamp();
}

QString IniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    refresh();
    Section *s = d->find(section);
    const Line *l = s ? s->find(ident) : nullptr;
    return l ? l->value : defaultValue;
}

std::int32_t IniFile::ReadInteger(const QString &section, const QString &ident, std::int32_t defaultValue) const
{
    const QString text = ReadString(section, ident, QString());
    bool ok = false;
    qlonglong n = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Hexadecimal stands for the bit pattern, so 0xFFFFFFFF is -1.
        const qulonglong u = text.mid(2).toULongLong(&ok, 16);
        ok = ok && u <= 0xFFFFFFFFull;
        n = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    } else {
        n = text.toLongLong(&ok, 10);
        ok = ok && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
    }
    return ok ? static_cast<std::int32_t>(n) : defaultValue;
}

double IniFile::ReadFloat(const QString &section, const QString &ident, double defaultValue) const
{
    QString text = ReadString(section, ident, QString());
    if (text.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (text.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::infinity();
    if (text.compare(QLatin1String("-INF"), Qt::CaseInsensitive) == 0)
        return -std::numeric_limits<double>::infinity();
    // Files written under a locale with a decimal comma must still read.
    if (!text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : defaultValue;
}

void IniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    checkSectionName(section);
    checkKeyName(ident);
    refresh();
    Section *s = d->find(section);
    if (!s)
        s = &d->add(section.trimmed());
    const QString stored = readValue(writtenValue(value)); // what a reader will get back
    if (Line *l = s->find(ident))
        l->value = stored;
    else
        s->appendEntry(ident, stored); // before the blank lines that end the section
    d->dirty = true;
}

void IniFile::WriteInteger(const QString &section, const QString &ident, std::int32_t value)
{
    WriteString(section, ident, QString::number(value));
}

void IniFile::WriteFloat(const QString &section, const QString &ident, double value)
{
    QString text;
    if (std::isnan(value))
        text = QStringLiteral("NAN");
    else if (std::isinf(value))
        text = value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    else
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    WriteString(section, ident, text);
}

QStringList IniFile::ReadSections() const
{
    refresh();
    QStringList out;
    for (const Section &s : d->sections)
        if (s.hasHeader)
            out << s.name;
    return out;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList out;
    for (const auto &kv : ReadSectionValues(section))
        out << kv.first;
    return out;
}

QList<std::pair<QString, QString>> IniFile::ReadSectionValues(const QString &section) const
{
    refresh();
    QList<std::pair<QString, QString>> out;
    if (Section *s = d->find(section))
        for (const Line &l : s->lines)
            if (l.entry)
                out.append({l.key, l.value});
    return out;
}

bool IniFile::SectionExists(const QString &section) const { return !ReadSectionValues(section).isEmpty(); }

bool IniFile::ValueExists(const QString &section, const QString &ident) const
{
    refresh();
    Section *s = d->find(section);
    return s && s->find(ident);
}

void IniFile::EraseSection(const QString &section)
{
    refresh();
    const auto it = d->index.find(indexKey(section));
    if (it == d->index.end())
        return;
    d->sections.erase(it.value());
    d->index.erase(it);
    d->dirty = true;
}

void IniFile::DeleteKey(const QString &section, const QString &ident)
{
    refresh();
    Section *s = d->find(section);
    if (s && s->erase(ident))
        d->dirty = true;
}

} // namespace brv
