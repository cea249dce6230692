#include "model/well_import.h"

#include "model/data_import.h"
#include "model/logger_file.h"
#include "model/project.h"
#include "foundation/units.h"
#include "model/well.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <shapefil.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TDlgImportWells", text); }

// Pads every row to the widest and bounds the table.
bool finishTable(std::vector<QStringList> rows, TWellTable &table, QString &error)
{
    if (rows.size() > std::size_t(kMaxWellRows)) {
        error = QStringLiteral("it holds more than %1 rows").arg(kMaxWellRows);
        return false;
    }
    // Trailing empty cells widen nothing.
    int columns = 0;
    for (QStringList &row : rows) {
        while (!row.isEmpty() && row.last().trimmed().isEmpty())
            row.removeLast();
        columns = std::max(columns, int(row.size()));
    }
    if (columns > kMaxWellColumns) {
        error = QStringLiteral("it holds more than %1 columns").arg(kMaxWellColumns);
        return false;
    }
    while (!rows.empty() && rows.back().isEmpty())
        rows.pop_back();
    if (rows.empty()) {
        error = QStringLiteral("it holds no table");
        return false;
    }
    for (QStringList &row : rows)
        row.resize(columns);
    table.Rows = std::move(rows);
    table.Columns = columns;
    return true;
}

bool loadText(const QString &fileName, TWellTable &table, QString &error)
{
    QStringList lines;
    const bool ok = ForEachLoggerLine(
        fileName,
        [&](QByteArrayView line, bool utf8) {
            if (lines.size() > kMaxWellRows)
                return false;
            lines << DecodeLoggerLine(line, utf8);
            return true;
        },
        error);
    if (!ok)
        return false;
    // The separator is the one the first two records use.
    const QChar delimiter = QuotedCsvDelimiter(lines, 2);
    table.Numbers = DefaultFormatSettings();
    // Between commas no number can carry a decimal comma.
    if (delimiter == u',')
        table.Numbers.DecimalSeparator = u'.';
    std::vector<QStringList> rows;
    if (!SplitQuotedRecords(lines, delimiter, rows, error))
        return false;
    return finishTable(std::move(rows), table, error);
}

bool loadWorkbook(const QString &fileName, bool xlsx, TWellTable &table, QString &error)
{
    TImportRows rows;
    const bool ok = xlsx ? ReadXlsxRows(fileName, rows, error, kMaxWellRows + 1, kMaxWellColumns + 1)
                         : ReadXlsRows(fileName, rows, error, kMaxWellColumns + 1);
    if (!ok)
        return false;
    table.Numbers = DefaultFormatSettings(); // workbook numbers come in the user's format
    return finishTable(std::move(rows), table, error);
}

// The 100-byte header of a .shp or .shx: the file length in 16-bit words,
// big-endian at byte 24, and the shape type, little-endian at byte 32.
enum class ShapeHeader { Read, Unreadable, CutShort, NotShapes };

ShapeHeader readShapeHeader(const QString &path, qint64 &declaredBytes, qint64 &actualBytes, int &shapeType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ShapeHeader::Unreadable;
    const QByteArray h = f.read(100);
    if (h.size() < 100)
        return ShapeHeader::CutShort;
    if (qFromBigEndian<qint32>(h.constData()) != 9994)
        return ShapeHeader::NotShapes;
    declaredBytes = qint64(qFromBigEndian<quint32>(h.constData() + 24)) * 2;
    actualBytes = f.size();
    shapeType = qFromLittleEndian<qint32>(h.constData() + 32);
    return ShapeHeader::Read;
}

QString companion(const QString &shpPath, const char *ext)
{
    const QFileInfo info(shpPath);
    const QString base = info.path() + u'/' + info.completeBaseName();
    for (const QString &candidate :
         {base + u'.' + QLatin1String(ext), base + u'.' + QString::fromLatin1(ext).toUpper()})
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}

struct ShpCloser {
    void operator()(SHPInfo *h) const { SHPClose(h); }
};
struct DbfCloser {
    void operator()(DBFInfo *h) const { DBFClose(h); }
};
struct ObjDestroyer {
    void operator()(SHPObject *o) const { SHPDestroyObject(o); }
};

QString coordinateText(double v, const TFormatSettings &fs)
{
    // A coordinate that is not a number stands for one not entered.
    return std::isfinite(v) ? FloatToStr(v, fs) : QString();
}

} // namespace

QString WellColumnLetter(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

bool LoadShapefileWells(const QString &fileName, TWellTable &table, QString &error)
{
    // shapelib trusts the counts of the headers; they are checked against
    // the files first, so that a damaged header costs no memory.
    const QString shx = companion(fileName, "shx");
    qint64 declared = 0, actual = 0;
    int type = 0;
    if (readShapeHeader(fileName, declared, actual, type) != ShapeHeader::Read) {
        error = QStringLiteral("it is not a readable shapefile");
        return false;
    }
    if (type != SHPT_POINT && type != SHPT_POINTZ && type != SHPT_POINTM) {
        error = QStringLiteral("it holds no points");
        return false;
    }
    const ShapeHeader index = shx.isEmpty() ? ShapeHeader::Unreadable : readShapeHeader(shx, declared, actual, type);
    if (index == ShapeHeader::Unreadable) {
        error = QStringLiteral("its index file (.shx) is missing or cannot be read");
        return false;
    }
    // A header that claims fewer bytes than it takes itself is no index; one
    // that claims more than the file holds belongs to a file that lost its end.
    if (index == ShapeHeader::NotShapes || (index == ShapeHeader::Read && declared < 100)) {
        error = QStringLiteral("its index file (.shx) is damaged");
        return false;
    }
    if (index == ShapeHeader::CutShort || declared > actual) {
        error = QStringLiteral("its index file (.shx) is cut short");
        return false;
    }
    std::unique_ptr<SHPInfo, ShpCloser> shp(SHPOpen(QFile::encodeName(fileName).constData(), "rb"));
    if (!shp) {
        error = QStringLiteral("it is not a readable shapefile");
        return false;
    }
    int count = 0, shapeType = 0;
    double minBound[4], maxBound[4];
    SHPGetInfo(shp.get(), &count, &shapeType, minBound, maxBound);
    if (count < 0 || count > kMaxWellRows) {
        error = QStringLiteral("it holds more than %1 shapes").arg(kMaxWellRows);
        return false;
    }
    const TFormatSettings &fs = DefaultFormatSettings();
    std::vector<QStringList> rows;
    rows.push_back({QStringLiteral("ID"), QStringLiteral("X"), QStringLiteral("Y")});
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<SHPObject, ObjDestroyer> obj(SHPReadObject(shp.get(), i));
        if (!obj) {
            rows.push_back({QString::number(i), QString(), QString()});
            continue;
        }
        rows.push_back(
            {QString::number(obj->nShapeId), coordinateText(obj->dfXMin, fs), coordinateText(obj->dfYMin, fs)});
    }
    shp.reset();

    const QString dbfPath = companion(fileName, "dbf");
    if (!dbfPath.isEmpty()) {
        QFile f(dbfPath);
        QByteArray head;
        if (f.open(QIODevice::ReadOnly))
            head = f.read(32);
        if (head.size() < 32) {
            error = QStringLiteral("its attribute table (.dbf) is damaged");
            return false;
        }
        const quint32 records = qFromLittleEndian<quint32>(head.constData() + 4);
        const quint16 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
        const quint16 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
        if (qint64(headerLength) + qint64(records) * recordLength > f.size() + 1) {
            error = QStringLiteral("its attribute table (.dbf) is shorter than its header declares");
            return false;
        }
        f.close();
        std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(QFile::encodeName(dbfPath).constData(), "rb"));
        if (!dbf) {
            error = QStringLiteral("its attribute table (.dbf) is not readable");
            return false;
        }
        const int fields = DBFGetFieldCount(dbf.get());
        if (fields < 0 || fields + 3 > kMaxWellColumns) {
            error = QStringLiteral("its attribute table has more than %1 fields").arg(kMaxWellColumns - 3);
            return false;
        }
        const int dbfRecords = std::min(DBFGetRecordCount(dbf.get()), count);
        std::vector<int> decimals(std::size_t(fields), 0);
        for (int k = 0; k < fields; ++k) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0;
            DBFGetFieldInfo(dbf.get(), k, name, &width, &decimals[std::size_t(k)]);
            rows[0] << DecodeLoggerLine(QByteArrayView(name, qsizetype(std::strlen(name))), false).left(11);
        }
        for (int r = 0; r < count; ++r) {
            QStringList &row = rows[std::size_t(r) + 1];
            for (int k = 0; k < fields; ++k) {
                QString text;
                if (r < dbfRecords && !DBFIsAttributeNULL(dbf.get(), r, k)) {
                    if (decimals[std::size_t(k)] > 0) {
                        text = coordinateText(DBFReadDoubleAttribute(dbf.get(), r, k), fs);
                    } else if (const char *s = DBFReadStringAttribute(dbf.get(), r, k)) {
                        text = DecodeLoggerLine(QByteArrayView(s, qsizetype(std::strlen(s))), false).trimmed();
                    }
                }
                row << text;
            }
        }
    }
    table.IsShapefile = true;
    table.Numbers = fs;
    const std::size_t width = rows.front().size();
    for (QStringList &row : rows)
        row.resize(qsizetype(width));
    table.Rows = std::move(rows);
    table.Columns = int(width);
    return true;
}

bool LoadWellTable(const QString &fileName, TWellTable &table, QString &error)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    TWellTable t;
    bool ok = false;
    if (ext == QLatin1String("TXT") || ext == QLatin1String("ASC") || ext == QLatin1String("CSV"))
        ok = loadText(fileName, t, error);
    else if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX"))
        ok = loadWorkbook(fileName, ext == QLatin1String("XLSX"), t, error);
    else if (ext == QLatin1String("SHP"))
        ok = LoadShapefileWells(fileName, t, error);
    else
        error = QStringLiteral("its format is not supported");
    if (!ok)
        return false;
    table = std::move(t);
    return true;
}

QString WellFieldText(int field)
{
    static const char *const texts[wfCount] = {
        "",
        QT_TRANSLATE_NOOP("TDlgImportWells", "Name"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "X-Coordinate"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Y-Coordinate"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Elevation (amsl)"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Benchmark"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Screen radius"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Screen Length"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Casing radius"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Boring radius"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "b"),
        QT_TRANSLATE_NOOP("TDlgImportWells", "Gravel Pack Porosity"),
    };
    return field > 0 && field < wfCount ? tr(texts[field]) : QString();
}

TWellMapping TWellMapping::Default(int columns, bool shapefile)
{
    TWellMapping m;
    if (shapefile) {
        m.Column[wfX] = QStringLiteral("B");
        m.Column[wfY] = QStringLiteral("C");
    } else {
        for (int k = wfName; k < wfCount; ++k)
            if (k - 1 < columns)
                m.Column[k] = WellColumnLetter(k - 1);
    }
    for (int k = wfX; k <= wfB; ++k)
        m.Unit[k] = UnitDescription(units::m);
    return m;
}

bool TWellMapping::HasDuplicates() const
{
    QStringList used;
    for (int k = wfName; k < wfCount; ++k) {
        const QString letter = Column[k].trimmed().toUpper();
        if (letter.isEmpty())
            continue;
        if (used.contains(letter))
            return true;
        used << letter;
    }
    return false;
}

double ReadImportedValue(const QStringList &row, const TWellMapping &mapping, int field, double defaultValue,
                         const QStringList &colHeaders, const TFormatSettings &numbers)
{
    const int col = colHeaders.indexOf(mapping.Column[std::size_t(field)].trimmed().toUpper());
    if (col < 0 || col >= row.size())
        return defaultValue;
    double v = 0;
    if (!TryStrToFloat(row[col], v, numbers))
        return defaultValue;
    TConvType unit = 0;
    if (WellFieldHasUnit(field) && DescriptionToConvType(famDistance, mapping.Unit[std::size_t(field)], unit))
        v = Convert(v, unit, units::m);
    return v;
}

int CreateImportedWells(TProject &project, const std::vector<QStringList> &dataRows, const std::vector<bool> &ticked,
                        const TWellMapping &mapping, const QStringList &colHeaders, const TFormatSettings &numbers)
{
    int count = 0;
    const int nameCol = colHeaders.indexOf(mapping.Column[wfName].trimmed().toUpper());
    for (std::size_t r = 0; r < dataRows.size(); ++r) {
        if (r >= ticked.size() || !ticked[r])
            continue;
        const QStringList &row = dataRows[r];
        TWell *well = project.CreateWell();
        ++count;
        QString name = nameCol >= 0 && nameCol < row.size() ? row[nameCol].trimmed() : QString();
        if (name.isEmpty())
            name = Format(tr("Imported well %d"), {count});
        well->SetName(name);
        auto value = [&](int field, double def) {
            return ReadImportedValue(row, mapping, field, def, colHeaders, numbers);
        };
        const double nan = std::nan("");
        well->SetX(value(wfX, nan));
        well->SetY(value(wfY, nan));
        well->SetAltitude(value(wfElevation, nan));
        well->SetBenchmarkAlt(value(wfBenchmark, nan));
        well->SetScreenRadius(value(wfScreenRadius, 0));
        well->SetScreenLength(value(wfScreenLength, 0));
        well->SetCasingRadius(value(wfCasingRadius, 0));
        well->SetBoringRadius(value(wfBoringRadius, 0));
        well->SetBValue(value(wfB, 0));
        well->SetGravelPorosity(value(wfPorosity, 0));
    }
    return count;
}

} // namespace brv
