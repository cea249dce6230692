#include "model/data_import.h"

#include "model/persist/model_error.h"
#include "platform/format.h"
#include "platform/text_lines.h"
#include "platform/ui_service.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <iterator>
#include <memory>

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

QChar CsvDelimiter(const QString &text)
{
    // Headers and comments may hold any of the separators ("drawdown (m;
    // below TOC)"), so only the lines with digits in them decide: the
    // separator that splits the most of the first of them into two numbers
    // wins, a tab before a semicolon before a comma when they split alike.
    const QChar candidates[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    constexpr int kLinesLooked = 10;
    int splits[std::size(candidates)] = {};
    int looked = 0;
    for (const QString &line : splitLines(text)) {
        if (looked == kLinesLooked)
            break;
        if (std::none_of(line.begin(), line.end(), [](QChar ch) { return ch.isDigit(); }))
            continue;
        ++looked;
        for (std::size_t i = 0; i < std::size(candidates); ++i) {
            const QStringList fields = line.split(candidates[i]);
            if (fields.size() >= 2 && readsAsNumber(fields[0]) && readsAsNumber(fields[1]))
                ++splits[i];
        }
    }
    const int *best = std::max_element(std::begin(splits), std::end(splits));
    if (*best > 0)
        return candidates[best - std::begin(splits)];
    // No line holds readings; the import refuses the file whichever is used.
    if (text.contains(QLatin1Char('\t')))
        return QLatin1Char('\t');
    if (text.contains(QLatin1Char(';')))
        return QLatin1Char(';');
    return QLatin1Char(',');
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

// Workbook numbers become texts that convert back to the same double.
QString numberCell(double v) { return FloatToStrF(v, ffGeneral, 17, 0); }

// Only the first two columns take part in an import.
constexpr int kImportColumns = 2;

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
    QByteArray data;
    if (!readZipPart(zip, QStringLiteral("xl/sharedStrings.xml"), data))
        return true; // a workbook without texts has none
    QXmlStreamReader xml(data);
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
    if (xml.hasError()) {
        error = QStringLiteral("damaged shared strings (%1)").arg(xml.errorString());
        return false;
    }
    return true;
}

} // namespace

namespace {

// The largest worksheet of the .xls format (65,536 rows of 256 columns).
constexpr unsigned int kXlsMaxRows = 65536;
constexpr unsigned short kXlsMaxColumns = 256;

using XlsHandle = std::unique_ptr<const void, int (*)(const void *)>;

// Opens the workbook (with its cells, or only its structure) and selects its
// first worksheet; a null handle with a reason when that fails.
XlsHandle openXls(const QByteArray &path, bool cells, unsigned int &rowCount, unsigned short &colCount,
                  QString &error)
{
    const void *handle = nullptr;
    const int rc = cells ? freexl_open(path.constData(), &handle) : freexl_open_info(path.constData(), &handle);
    XlsHandle guard(handle, freexl_close);
    if (rc != FREEXL_OK || !handle) {
        error = QStringLiteral("not a readable workbook");
        return XlsHandle(nullptr, freexl_close);
    }
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &colCount) != FREEXL_OK) {
        error = QStringLiteral("the workbook has no readable worksheet");
        return XlsHandle(nullptr, freexl_close);
    }
    return guard;
}

} // namespace

bool ReadXlsRows(const QString &fileName, TImportRows &rows, QString &error)
{
    const QByteArray path = QFile::encodeName(fileName);
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    // The reader sets aside memory for every cell the worksheet declares, so
    // a damaged declaration is refused from the structure alone, before the
    // cells are read.
    if (!openXls(path, false, rowCount, colCount, error))
        return false;
    if (rowCount > kXlsMaxRows || colCount > kXlsMaxColumns) {
        error = QStringLiteral("the worksheet declares %1 rows and %2 columns, more than an .xls worksheet holds")
                    .arg(rowCount)
                    .arg(colCount);
        return false;
    }
    const XlsHandle guard = openXls(path, true, rowCount, colCount, error);
    if (!guard)
        return false;
    const void *handle = guard.get();
    const int cols = std::min<int>(colCount, kImportColumns);
    TImportRows result;
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        bool empty = true;
        for (int c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK) {
                error = QStringLiteral("damaged cell in row %1").arg(r + 1);
                return false;
            }
            switch (cell.type) {
            case FREEXL_CELL_INT:
                row.append(numberCell(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                row.append(numberCell(cell.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                row.append(cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString());
                break;
            default:
                row.append(QString());
                break;
            }
            empty = empty && row.back().isEmpty();
        }
        if (!empty)
            result.push_back(row);
    }
    rows = std::move(result);
    return true;
}

bool ReadXlsxRows(const QString &fileName, TImportRows &rows, QString &error, std::size_t maxRows)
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
    QByteArray sheet;
    if (!readZipPart(zip.get(), firstSheetPath(zip.get()), sheet)) {
        error = QStringLiteral("the workbook has no readable worksheet");
        return false;
    }
    TImportRows result;
    QXmlStreamReader xml(sheet);
    QStringList row;
    bool inRow = false;
    bool rowHasCell = false;
    int nextCol = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            inRow = true;
            rowHasCell = false;
            nextCol = 0;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            // A row without text in the import's columns costs nothing.
            if (inRow && rowHasCell) {
                if (result.size() >= maxRows) {
                    error = QStringLiteral("the worksheet holds more than %1 rows").arg(maxRows);
                    return false;
                }
                result.push_back(row);
            }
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
            if (col >= kImportColumns)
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
                text = ok ? numberCell(v) : QString();
            } else {
                text = value;
            }
            if (text.isEmpty())
                continue;
            if (!rowHasCell) {
                row = QStringList(kImportColumns, QString());
                rowHasCell = true;
            }
            row[col] = text;
        }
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
