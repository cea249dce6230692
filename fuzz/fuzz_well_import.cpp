// The well import of text files and shapefiles: the first input byte
// chooses the file (.CSV, .TXT, or the .shp, .shx or .dbf of a small point
// shapefile written beside it, replaced by the input). A file that cannot
// be used gives false with a reason and must never crash.
#include "fuzz/fuzz_common.h"

#include "model/well_import.h"

#include <QDir>

#include <shapefil.h>

using namespace brv;

namespace {

// A valid point shapefile with one attribute, as the base the input damages.
void writeBase(const QString &base)
{
    const QByteArray b = QFile::encodeName(base);
    SHPHandle shp = SHPCreate(b.constData(), SHPT_POINT);
    DBFHandle dbf = DBFCreate(b.constData());
    DBFAddField(dbf, "NAME", FTString, 12, 0);
    for (int i = 0; i < 3; ++i) {
        const double x = i, y = 2 * i;
        SHPObject *o = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        DBFWriteStringAttribute(dbf, i, 0, "well");
    }
    SHPClose(shp);
    DBFClose(dbf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    TWellTable table;
    QString error;
    const int choice = data[0] % 5;
    if (choice < 2) {
        LoadWellTable(fuzz::writeInput(choice ? "input.txt" : "input.csv", data + 1, size - 1), table, error);
        return 0;
    }
    const QString base = QDir(fuzz::scratch().path()).filePath(QStringLiteral("wells"));
    writeBase(base);
    static const char *const parts[] = {"wells.shp", "wells.shx", "wells.dbf"};
    fuzz::writeInput(parts[choice - 2], data + 1, size - 1);
    LoadWellTable(base + QStringLiteral(".shp"), table, error);
    return 0;
}
