#include "model/data_import.h"

#include "foundation/model_error.h"
#include "platform/format.h"
#include "platform/text_lines.h"
#include "platform/ui_service.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>

namespace brv {

TImportRows SplitDelimitedText(const QString &text, QChar delimiter)
{
    TImportRows rows;
    const QStringList lines = splitLines(text);
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.push_back(line.split(delimiter));
    return rows;
}

bool SplitQuotedRecords(const QStringList &lines, QChar delimiter, TImportRows &rows, QString &error,
                        std::size_t maxRecords)
{
    rows.clear();
    rows.reserve(std::min(std::size_t(lines.size()), maxRecords));
    QStringList fields;
    QString field;
    bool quoted = false;
    qsizetype openedOn = 0;
    for (qsizetype n = 0; n < lines.size() && rows.size() < maxRecords; ++n) {
        const QString &line = lines[n];
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar ch = line[i];
            if (quoted) {
                if (ch != u'"')
                    field += ch;
                else if (i + 1 < line.size() && line[i + 1] == u'"')
                    field += line[++i];
                else
                    quoted = false;
            } else if (ch == delimiter) {
                fields << field;
                field.clear();
            } else if (ch == u'"' && field.trimmed().isEmpty()) {
                // Blanks before the opening quote are the writer's layout.
                field.clear();
                quoted = true;
                openedOn = n;
            } else {
                field += ch; // a quote inside an unquoted field is a character
            }
        }
        if (quoted) {
            field += u'\n'; // the record goes on on the next line
            continue;
        }
        fields << field;
        field.clear();
        rows.push_back(std::move(fields));
        fields.clear();
    }
    if (quoted) {
        error = QStringLiteral("the quoted field that begins on line %1 is not closed").arg(openedOn + 1);
        return false;
    }
    return true;
}

namespace {

// Whether a field reads as a number, with a decimal point or a decimal comma.
bool readsAsNumber(const QString &field)
{
    TFormatSettings point = DefaultFormatSettings();
    point.DecimalSeparator = QLatin1Char('.');
    TFormatSettings comma = point;
    comma.DecimalSeparator = QLatin1Char(',');
    double v;
    return TryStrToFloat(field, v, point) || TryStrToFloat(field, v, comma);
}

} // namespace

namespace {

// The delimiters a text may use, in the order of preference.
const QChar kDelimiters[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};

// Headers and comments may hold any of the delimiters ("drawdown (m; below
// TOC)"), so only the records with digits in them decide: the delimiter
// that splits the most of the first ten of them into two numbers wins, the
// earlier one when they split alike. recordsWith(delimiter) gives the
// records as that delimiter splits them. When none splits two numbers off,
// fallback decides between the splits the delimiters make (-1: a comma).
constexpr int kRecordsLooked = 10;

template <class Split, class Fallback> QChar chooseDelimiter(Split &&recordsWith, Fallback &&fallback)
{
    constexpr int kCount = int(std::size(kDelimiters));
    TImportRows records[kCount];
    int best = -1, bestSplits = 0;
    for (int i = 0; i < kCount; ++i) {
        records[i] = recordsWith(kDelimiters[i]);
        int splits = 0, looked = 0;
        for (const QStringList &fields : records[i]) {
            if (looked == kRecordsLooked)
                break;
            if (std::none_of(fields.begin(), fields.end(), [](const QString &f) {
                    return std::any_of(f.begin(), f.end(), [](QChar ch) { return ch.isDigit(); });
                }))
                continue;
            ++looked;
            if (fields.size() >= 2 && readsAsNumber(fields[0]) && readsAsNumber(fields[1]))
                ++splits;
        }
        if (splits > bestSplits) {
            bestSplits = splits;
            best = i;
        }
    }
    if (best < 0)
        best = fallback(records);
    return best >= 0 ? kDelimiters[best] : QChar(QLatin1Char(','));
}

} // namespace

QChar CsvDelimiter(const QString &text)
{
    // The lines that can decide, read once: up to the tenth with digits.
    QStringList sample;
    int withDigits = 0;
    for (const QString &line : splitLines(text)) {
        if (withDigits == kRecordsLooked)
            break;
        sample << line;
        if (std::any_of(line.begin(), line.end(), [](QChar ch) { return ch.isDigit(); }))
            ++withDigits;
    }
    // Without readings the import refuses the file whichever is used: the
    // first delimiter the text holds.
    return chooseDelimiter(
        [&](QChar delimiter) {
            TImportRows rows;
            for (const QString &line : sample)
                rows.push_back(line.split(delimiter));
            return rows;
        },
        [&](const TImportRows *) {
            for (int i = 0; i < int(std::size(kDelimiters)); ++i)
                if (text.contains(kDelimiters[i]))
                    return i;
            return -1;
        });
}

QChar QuotedCsvDelimiter(const QStringList &lines, int records)
{
    // Each delimiter is judged on the fields the splitter makes with it: a
    // quote that opens no field there (6" casing) hides nothing, and a
    // delimiter inside a quoted field splits nothing. A delimiter under which
    // a quoted field of those records never closes has no records. The rest
    // of the file is left alone: it would be split three times for nothing.
    const auto split = [&](QChar delimiter) {
        TImportRows rows;
        QString error;
        if (!SplitQuotedRecords(lines, delimiter, rows, error, std::size_t(std::max(records, 0))))
            rows.clear();
        return rows;
    };
    // A table of names and coordinates has no two numbers up front. Its
    // delimiter splits every record into as many fields as the others, while
    // one that stands inside names ("Well A, north") splits them unevenly;
    // of those that split evenly the one that makes the most fields wins.
    return chooseDelimiter(split, [](const TImportRows *rows) {
        int best = -1;
        std::pair<bool, int> bestRank{false, 0}; // even, fields per record
        for (int i = 0; i < int(std::size(kDelimiters)); ++i) {
            if (rows[i].empty())
                continue;
            const qsizetype fields = rows[i].front().size();
            const bool even = std::all_of(rows[i].begin(), rows[i].end(),
                                          [&](const QStringList &record) { return record.size() == fields; });
            int most = 0;
            for (const QStringList &record : rows[i])
                most = std::max(most, int(record.size()));
            const std::pair<bool, int> rank{even, most};
            if (most >= 2 && (best < 0 || rank > bestRank)) {
                best = i;
                bestRank = rank;
            }
        }
        return best;
    });
}

QString ImportNumberCell(double value)
{
    // The fewest digits that read back as the same double, so that a cell
    // typed as 3.3 shows as 3.3 and not as its 17-digit expansion. The digit
    // count comes from the shortest round-trip form; our own rounding of the
    // expansion to that many digits almost always gives the same text, and
    // where it does not, 17 digits always read back.
    if (!std::isfinite(value) || value == 0)
        return FloatToStrF(value, ffGeneral, 17, 0);
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buf, std::size_t(res.ptr - buf));
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    const int digits = int(mantissa.size()) - (mantissa.size() > 1 ? 1 : 0); // without the point
    // The integer digits count too, or 60 would be written 6E1.
    const int precision = std::min(17, std::max(digits, exponent + 1));
    const TFormatSettings &fs = DefaultFormatSettings();
    const QString shortest = FloatToStrF(value, ffGeneral, precision, 0, fs);
    double back = 0;
    if (TryStrToFloat(shortest, back, fs) && back == value)
        return shortest;
    return FloatToStrF(value, ffGeneral, 17, 0, fs);
}

namespace {

QString readText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EModelError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EModelError(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, file.errorString()));
    // Logger exports are UTF-8 or Windows-1252; the numbers are ASCII either
    // way, and a text that is not valid UTF-8 is taken as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// A workbook part larger than this is not a data sheet we can use, and
// refusing it keeps a hostile archive from exhausting memory.
constexpr zip_uint64_t kMaxPartSize = 512u * 1024u * 1024u;

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};

bool readZipPart(zip_t *zip, const QString &name, QByteArray &data)
{
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
        return false;
    zip_file_t *f = zip_fopen(zip, n.constData(), 0);
    if (!f)
        return false;
    data.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return got == static_cast<zip_int64_t>(st.size);
}

// A part of the archive read as it inflates, a chunk at a time, so that a
// sheet costs the memory of the rows it gives and not of its text. Reading
// fails beyond kMaxPartSize.
class ZipPartStream : public QIODevice {
public:
    ZipPartStream(zip_t *zip, const QString &name)
    {
        m_file = zip_fopen(zip, name.toUtf8().constData(), 0);
        if (m_file)
            open(QIODevice::ReadOnly);
    }
    ~ZipPartStream() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    ZipPartStream(const ZipPartStream &) = delete;
    ZipPartStream &operator=(const ZipPartStream &) = delete;

    bool isSequential() const override { return true; }
    bool TooLarge() const { return m_tooLarge; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file || m_failed)
            return -1;
        if (m_read >= kMaxPartSize) {
            m_tooLarge = m_failed = true;
            return -1;
        }
        const zip_uint64_t want = std::min<zip_uint64_t>(static_cast<zip_uint64_t>(maxSize), kMaxPartSize - m_read);
        const zip_int64_t got = zip_fread(m_file, data, want);
        if (got < 0) {
            m_failed = true;
            return -1;
        }
        m_read += static_cast<zip_uint64_t>(got);
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file = nullptr;
    zip_uint64_t m_read = 0;
    bool m_failed = false;
    bool m_tooLarge = false;
};

// Column index of a cell reference such as "B12" (0 for A), -1 when the
// reference has no letters.
int referenceColumn(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch < u'A' || ch > u'Z')
            break;
        col = col * 26 + (ch.unicode() - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters ? col - 1 : -1;
}

QString firstSheetPath(zip_t *zip)
{
    QByteArray workbook, rels;
    QString rid;
    if (readZipPart(zip, QStringLiteral("xl/workbook.xml"), workbook)) {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd() && !xml.hasError()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                // The relationship id is the attribute "id" of the
                // relationships namespace, whatever its prefix.
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                break;
            }
        }
    }
    if (!rid.isEmpty() && readZipPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        QXmlStreamReader xml(rels);
        while (!xml.atEnd() && !xml.hasError()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                xml.attributes().value(QLatin1String("Id")) == rid) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(QLatin1Char('/')))
                    return target.mid(1);
                return QStringLiteral("xl/") + target;
            }
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

bool readSharedStrings(zip_t *zip, QStringList &strings, QString &error)
{
    ZipPartStream part(zip, QStringLiteral("xl/sharedStrings.xml"));
    if (!part.isOpen())
        return true; // a workbook without texts has none
    QXmlStreamReader xml(&part);
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (inItem && xml.name() == QLatin1String("t")) {
                current += xml.readElementText();
            } else if (inItem && xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement(); // phonetic hints are not part of the text
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            strings.append(current);
            inItem = false;
        }
    }
    if (part.TooLarge()) {
        error = QStringLiteral("the shared strings are larger than %1 MB").arg(kMaxPartSize >> 20);
        return false;
    }
    if (xml.hasError()) {
        error = QStringLiteral("damaged shared strings (%1)").arg(xml.errorString());
        return false;
    }
    return true;
}

} // namespace

bool ReadXlsxRows(const QString &fileName, TImportRows &rows, QString &error, std::size_t maxRows, int columns)
{
    int zerr = 0;
    const QByteArray path = QFile::encodeName(fileName);
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(path.constData(), ZIP_RDONLY, &zerr));
    if (!zip) {
        error = QStringLiteral("not a readable workbook");
        return false;
    }
    QStringList shared;
    if (!readSharedStrings(zip.get(), shared, error))
        return false;
    ZipPartStream sheet(zip.get(), firstSheetPath(zip.get()));
    if (!sheet.isOpen()) {
        error = QStringLiteral("the workbook has no readable worksheet");
        return false;
    }
    TImportRows result;
    QXmlStreamReader xml(&sheet);
    QStringList row;
    bool inRow = false;
    bool rowHasCell = false;
    int nextCol = 0;
    // Every row of the sheet counts against the limit, empty or not: a
    // small archive can inflate to millions of empty rows.
    std::size_t sheetRows = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            if (++sheetRows > maxRows) {
                error = QStringLiteral("the worksheet holds more than %1 rows").arg(maxRows);
                return false;
            }
            inRow = true;
            rowHasCell = false;
            nextCol = 0;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            // A row without text in the import's columns costs nothing.
            if (inRow && rowHasCell)
                result.push_back(row);
            inRow = false;
        } else if (inRow && xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attrs = xml.attributes();
            const QStringView ref = attrs.value(QLatin1String("r"));
            int col = ref.isEmpty() ? nextCol : referenceColumn(ref);
            if (col < 0)
                col = nextCol;
            nextCol = col + 1;
            const QString type = attrs.value(QLatin1String("t")).toString();
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")))
                    value += xml.readElementText();
            }
            if (col >= columns)
                continue;
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.trimmed().toInt(&ok);
                if (!ok || index < 0 || index >= shared.size()) {
                    error = QStringLiteral("damaged text reference in a cell");
                    return false;
                }
                text = shared[index];
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                bool ok = false;
                const double v = value.trimmed().toDouble(&ok); // stored with '.' whatever the locale
                text = ok ? ImportNumberCell(v) : QString();
            } else {
                text = value;
            }
            if (text.isEmpty())
                continue;
            if (!rowHasCell) {
                row = QStringList(std::min(columns, kImportColumns), QString());
                rowHasCell = true;
            }
            if (col >= row.size())
                row.resize(col + 1);
            row[col] = text;
        }
    }
    if (sheet.TooLarge()) {
        error = QStringLiteral("the worksheet is larger than %1 MB").arg(kMaxPartSize >> 20);
        return false;
    }
    if (xml.hasError()) {
        error = QStringLiteral("damaged worksheet (%1)").arg(xml.errorString());
        return false;
    }
    rows = std::move(result);
    return true;
}

bool LoadImportRows(const QString &fileName, TImportRows &rows, TFormatSettings &numbers)
{
    numbers = DefaultFormatSettings();
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    TImportRows read;
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
        QString error;
        const bool ok = ext == QLatin1String("XLS") ? ReadXlsRows(fileName, read, error)
                                                     : ReadXlsxRows(fileName, read, error);
        if (!ok) {
            ui().MessageBox(QStringLiteral("Cannot import Excel file %1: %2").arg(fileName, error), QString(),
                            mtError, mbOK);
            return false;
        }
    } else if (ext == QLatin1String("TXT") || ext == QLatin1String("CSV") || ext == QLatin1String("ASC")) {
        const QString text = readText(fileName);
        const QChar delimiter = ext == QLatin1String("CSV") ? CsvDelimiter(text) : QChar(QLatin1Char('\t'));
        // Between commas no number can carry a decimal comma.
        if (delimiter == QLatin1Char(','))
            numbers.DecimalSeparator = QLatin1Char('.');
        read = SplitDelimitedText(text, delimiter);
        if (read.size() > kMaxImportRows) {
            ui().MessageBox(QStringLiteral("Cannot import %1: the file holds more than %2 rows.")
                                .arg(fileName)
                                .arg(kMaxImportRows),
                            QString(), mtError, mbOK);
            return false;
        }
    } else {
        ui().MessageBox(Format(QStringLiteral("The file format of %s is not supported."), {fileName}), QString(),
                        mtInformation, mbOK);
        return false;
    }
    rows = std::move(read);
    return true;
}

bool LoadImportPoints(const QString &fileName, std::vector<std::pair<double, double>> &points)
{
    TImportRows rows;
    TFormatSettings numbers;
    if (!LoadImportRows(fileName, rows, numbers))
        return false;
    std::vector<std::pair<double, double>> read;
    for (const QStringList &row : rows) {
        double x, y;
        // Rows that are not two numbers (headers, comments) drop out.
        if (row.size() >= 2 && TryStrToFloat(row[0], x, numbers) && TryStrToFloat(row[1], y, numbers))
            read.emplace_back(x, y);
    }
    if (read.empty()) {
        // Emptying the list would lose the user's readings for nothing.
        ui().MessageBox(QStringLiteral("No row of %1 holds two numbers; the data list is left as it was.").arg(fileName),
                        QString(), mtError, mbOK);
        return false;
    }
    points = std::move(read);
    return true;
}

} // namespace brv
