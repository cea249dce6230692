// The site plan as shapefiles for a GIS: the wells as points and the contour
// lines as arcs, each with its attribute table, written through shapelib.
//
// Every shapelib call is checked, and so is every byte it writes (its file
// hooks are wrapped, because closing a file reports nothing): a failure
// anywhere removes the files of the set and tells the user, so a half
// written .shp/.shx/.dbf triple never stays behind looking complete.
#include "model/project.h"

#include "model/pumptest.h"
#include "platform/codepage.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brv {

namespace {

QString ShapeText(const char *source) { return QCoreApplication::translate("brv::TProject", source); }

/// Texts of the attribute table are in the system's 8-bit code page; the
/// .cpg beside the table says so to readers.
constexpr const char *kCodePage = "1252";
constexpr int kNameWidth = 50;

// shapelib's default file hooks, wrapped so that a short write, a failed
// flush or close is noticed. The hooks carry no context of their own, so
// the state of the export under way is kept per thread.
thread_local bool t_ioFailed = false;
thread_local QString t_ioMessage;
SAHooks g_default;

SAOffset checkedWrite(void *p, SAOffset size, SAOffset nmemb, SAFile file)
{
    const SAOffset n = g_default.FWrite(p, size, nmemb, file);
    if (n != nmemb)
        t_ioFailed = true;
    return n;
}

int checkedFlush(SAFile file)
{
    const int rc = g_default.FFlush(file);
    if (rc != 0)
        t_ioFailed = true;
    return rc;
}

int checkedClose(SAFile file)
{
    const int rc = g_default.FClose(file);
    if (rc != 0)
        t_ioFailed = true;
    return rc;
}

void recordError(const char *message)
{
    t_ioFailed = true;
    if (t_ioMessage.isEmpty())
        t_ioMessage = QString::fromLocal8Bit(message);
}

SAHooks checkedHooks()
{
    static const bool ready = [] {
        SASetupDefaultHooks(&g_default);
        return true;
    }();
    (void)ready;
    SAHooks h = g_default;
    h.FWrite = checkedWrite;
    h.FFlush = checkedFlush;
    h.FClose = checkedClose;
    h.Error = recordError;
    return h;
}

/// One shapefile set being written: the files, the checks and the clean-up.
class ShapefileSet {
public:
    explicit ShapefileSet(const QString &AFilename)
    {
        const QFileInfo fi(AFilename);
        m_base = fi.dir().filePath(fi.completeBaseName());
        // shapelib strips an extension of its own; a name without one is
        // taken as it stands.
        if (fi.suffix().isEmpty())
            m_base = AFilename;
        t_ioFailed = false;
        t_ioMessage.clear();
    }
    ~ShapefileSet() { close(); }
    ShapefileSet(const ShapefileSet &) = delete;
    ShapefileSet &operator=(const ShapefileSet &) = delete;

    QString file(const char *ext) const { return m_base + QLatin1String(ext); }

    /// Asks before replacing; false when the user keeps the files.
    bool mayReplace() const
    {
        QStringList present;
        for (const char *ext : {".shp", ".shx", ".dbf"})
            if (QFile::exists(file(ext)))
                present << QFileInfo(file(ext)).fileName();
        if (present.isEmpty())
            return true;
        return ui().AskYesNo(
            ShapeText("%1 already exists.\nDo you want to replace it?").arg(present.join(QStringLiteral(", "))));
    }

    bool create(int shapeType)
    {
        SAHooks hooks = checkedHooks();
        const QByteArray base = QFile::encodeName(m_base);
        m_shp = SHPCreateLL(base.constData(), shapeType, &hooks);
        if (!m_shp)
            return fail();
        m_dbf = DBFCreateLL((base + ".dbf").constData(), "LDID/87", &hooks);
        if (!m_dbf)
            return fail();
        QFile cpg(file(".cpg"));
        if (!cpg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            cpg.write(kCodePage) != qint64(qstrlen(kCodePage)) || !cpg.flush())
            return fail(cpg.errorString());
        return ok();
    }

    bool field(const char *name, DBFFieldType type, int width, int decimals)
    {
        return DBFAddField(m_dbf, name, type, width, decimals) >= 0 ? ok() : fail();
    }

    /// Appends a shape (null: a null shape); its record number.
    int shape(int type, int n, const double *x, const double *y)
    {
        SHPObject *o = SHPCreateSimpleObject(type, n, x, y, nullptr);
        if (!o) {
            fail();
            return -1;
        }
        const int id = SHPWriteObject(m_shp, -1, o);
        SHPDestroyObject(o);
        if (id < 0 || !ok())
            fail();
        else
            for (int k = 0; k < n; ++k)
                m_bounds.add(x[k], y[k]);
        return id;
    }

    bool integer(int record, int fieldIndex, int v)
    {
        return DBFWriteIntegerAttribute(m_dbf, record, fieldIndex, v) ? ok() : fail();
    }
    bool number(int record, int fieldIndex, double v)
    {
        if (!std::isfinite(v))
            return DBFWriteNULLAttribute(m_dbf, record, fieldIndex) ? ok() : fail();
        return DBFWriteDoubleAttribute(m_dbf, record, fieldIndex, v) ? ok() : fail();
    }
    bool text(int record, int fieldIndex, const QString &v)
    {
        // Cut to the field on a character boundary of the code page, so
        // that shapelib has nothing to cut (it reports a cut as a failure).
        const QByteArray bytes = toCp1252(v).left(kNameWidth);
        return DBFWriteStringAttribute(m_dbf, record, fieldIndex, bytes.constData()) ? ok() : fail();
    }

    /// Closes both files; true when everything reached the disk.
    bool finish()
    {
        close();
        if (m_failed || t_ioFailed) {
            removeAll();
            return false;
        }
        return true;
    }

    QString error() const
    {
        const QString why = !m_message.isEmpty() ? m_message : t_ioMessage;
        return why.isEmpty() ? ShapeText("The shapefile %1 could not be written.").arg(file(".shp"))
                             : ShapeText("The shapefile %1 could not be written: %2").arg(file(".shp"), why);
    }

    bool failed() const { return m_failed || t_ioFailed; }

private:
    bool ok() const { return !t_ioFailed; }
    bool fail(const QString &why = QString())
    {
        m_failed = true;
        if (m_message.isEmpty())
            m_message = why;
        return false;
    }
    void close()
    {
        // shapelib takes file bounds of all zeros for "no shape yet" and
        // starts them afresh at the next shape, so a first point at (0, 0)
        // would fall outside the header's extent; the header gets the
        // bounds of every point written.
        if (m_shp && m_bounds.any) {
            m_shp->adBoundsMin[0] = m_bounds.minX;
            m_shp->adBoundsMin[1] = m_bounds.minY;
            m_shp->adBoundsMax[0] = m_bounds.maxX;
            m_shp->adBoundsMax[1] = m_bounds.maxY;
        }
        if (m_shp)
            SHPClose(m_shp);
        if (m_dbf)
            DBFClose(m_dbf);
        m_shp = nullptr;
        m_dbf = nullptr;
    }
    void removeAll() const
    {
        for (const char *ext : {".shp", ".shx", ".dbf", ".cpg"})
            QFile::remove(file(ext));
    }

    struct Bounds {
        bool any = false;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        void add(double x, double y)
        {
            minX = any ? std::min(minX, x) : x;
            minY = any ? std::min(minY, y) : y;
            maxX = any ? std::max(maxX, x) : x;
            maxY = any ? std::max(maxY, y) : y;
            any = true;
        }
    };

    QString m_base;
    Bounds m_bounds;
    SHPHandle m_shp = nullptr;
    DBFHandle m_dbf = nullptr;
    bool m_failed = false;
    QString m_message;
};

bool report(ShapefileSet &set)
{
    if (set.finish())
        return true;
    ui().ShowMessage(set.error(), mtError);
    return false;
}

} // namespace

bool TProject::ExportSHP(const QString &AFilename)
{
    ShapefileSet set(AFilename);
    if (!set.mayReplace())
        return false;
    const TConvType unit = FActiveTest ? FActiveTest->Unit_LMap() : units::m;
    if (set.create(SHPT_POINT) && set.field("ID", FTInteger, 11, 0) && set.field("NAME", FTString, kNameWidth, 0) &&
        set.field("XCOORD", FTDouble, 12, 3) && set.field("YCOORD", FTDouble, 12, 3)) {
        for (int i = 0; i < Wells->Count() && !set.failed(); ++i) {
            const TWell *w = Wells->Items(i);
            const double x = ConvertUnit(w->X(), units::m, unit), y = ConvertUnit(w->Y(), units::m, unit);
            const bool placed = std::isfinite(x) && std::isfinite(y);
            const int r = placed ? set.shape(SHPT_POINT, 1, &x, &y) : set.shape(SHPT_NULL, 0, nullptr, nullptr);
            if (r < 0)
                break;
            set.integer(r, 0, i + 1) && set.text(r, 1, w->Name()) && set.number(r, 2, x) && set.number(r, 3, y);
        }
    }
    return report(set);
}

bool TProject::ExportContourSHP(const QString &AFilename)
{
    // A map without drawdowns has no lines to give; an empty file would
    // look like a map without any.
    if (!ContourProblem().isEmpty()) {
        ui().ShowMessage(ContourProblem(), mtError);
        return false;
    }
    ShapefileSet set(AFilename);
    if (!set.mayReplace())
        return false;
    const TConvType unitMap = FActiveTest ? FActiveTest->Unit_LMap() : units::m;
    const TConvType unitL = FActiveTest ? FActiveTest->Unit_L() : units::m;
    const double toMap = ConvertUnit(1, units::m, unitMap);
    if (set.create(SHPT_ARC) && set.field("ID", FTInteger, 11, 0) && set.field("DRAWDOWN", FTDouble, 11, 3)) {
        std::vector<double> xs, ys;
        int written = 0;
        for (const auto &line : FContourMap->TheLines) {
            if (line->PtArray.isEmpty() || set.failed())
                continue;
            xs.resize(std::size_t(line->PtArray.size()));
            ys.resize(xs.size());
            for (qsizetype k = 0; k < line->PtArray.size(); ++k) {
                double wx = 0, wy = 0;
                GetMapCoordinates(line->PtArray[k], wx, wy);
                xs[std::size_t(k)] = wx * toMap;
                ys[std::size_t(k)] = wy * toMap;
            }
            const int r = set.shape(SHPT_ARC, int(xs.size()), xs.data(), ys.data());
            if (r < 0)
                break;
            if (!set.integer(r, 0, written + 1) || !set.number(r, 1, ConvertUnit(line->ZLevel, units::m, unitL)))
                break;
            ++written;
        }
    }
    return report(set);
}

} // namespace brv
