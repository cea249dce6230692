#pragma once
// A plain INI file ("[Section]" lines, then "Key=Value" lines) as the chart
// templates, the logger-import presets and the map side files use it.
//
// - Sections and keys keep the order of the file; new ones are appended.
// - Section and key names are compared without regard to letter case; the
//   spelling of the first occurrence is kept.
// - Changes are kept in memory and written by UpdateFile(), atomically
//   (temporary file renamed over the old one); a failure throws IniError.
//   The destructor writes what is left but cannot report a failure. A file
//   changed on disk by someone else is read again before the next access,
//   unless this object holds unwritten changes.
// - Comment lines (";", "#") and lines that are not "Key=Value" survive
//   rewriting unchanged. CR LF, LF and a lone CR all end a line.
// - Lookups go through a hash index beside the ordered lists, so reading and
//   writing cost time in proportion to the number of entries.
// - The file is written as UTF-8; a file that is not valid UTF-8 is read as
//   Windows-1252.
// - Values: surrounding blanks are dropped on reading, and one pair of
//   enclosing double quotes is removed; a value that needs them (leading or
//   trailing blanks, or enclosing quotes) is written quoted so that it reads
//   back as written. A line break in a value is written as a blank, since the
//   format cannot hold it.
// - Names that the format cannot hold throw IniError: a key with "=" or a
//   line break, a key starting with ";", "#" or "[" (it would read back as a
//   comment or a section header), a section with a line break, an empty key.
//   Blanks around names do not count.
// - A missing file reads as empty; the first write creates it (and its folder).
//   A file that exists but cannot be read also reads as empty, and
//   UpdateFile() refuses to replace it (IniError).
#include "platform/brivanto_error.h"
#include "platform/ini_access.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace brv {

class IniError : public EBrivantoError {
public:
    explicit IniError(const QString &message);
};

class IniFile : public IniAccess {
public:
    explicit IniFile(const QString &fileName);
    ~IniFile() override;
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString FileName() const;

    // Decimal text, or hexadecimal after "0x"; the default for anything else
    // or a number beyond 32 bits.
    std::int32_t ReadInteger(const QString &section, const QString &ident, std::int32_t defaultValue) const override;
    // Decimal text with "." or "," as the decimal separator, or NAN / INF /
    // -INF; the default for anything else.
    double ReadFloat(const QString &section, const QString &ident, double defaultValue) const override;
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override;

    void WriteString(const QString &section, const QString &ident, const QString &value) override;
    void WriteInteger(const QString &section, const QString &ident, std::int32_t value) override;
    // The shortest text that reads back to the same double, with "."; NaN and
    // infinities as NAN, INF, -INF.
    void WriteFloat(const QString &section, const QString &ident, double value) override;

    // Section names in file order (empty sections included).
    QStringList ReadSections() const override;
    QStringList ReadSection(const QString &section) const override;
    QList<std::pair<QString, QString>> ReadSectionValues(const QString &section) const override;
    // True when the section holds at least one key.
    bool SectionExists(const QString &section) const override;
    bool ValueExists(const QString &section, const QString &ident) const override;
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &ident) override;
    void UpdateFile() override;

private:
    struct Data;
    void refresh() const;
    void save();

    std::unique_ptr<Data> d;
};

} // namespace brv
