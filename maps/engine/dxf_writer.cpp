/*
 * Turns lines, texts, circles and filled rectangles into the text lines of a drawing file. The
 * expected order is Open, InitGraphics, the entities, then Close, which adds the end lines and
 * commits the file. DXFVersion steers the layout at each of these steps, so it must stay the same
 * from InitGraphics to Close. The output ends up in WriteLine, which drops its text when no file
 * is open. Segments are written in all four flavours, while most other entities need DXFv9 or
 * DXFv10.
 */
#include "maps/engine/dxf_writer.h"

#include "platform/codepage.h"
#include "platform/format.h"

#include <QSaveFile>

#include <cmath>

namespace brv {

namespace {

QString f12(double v, int decimals) { return FixedWidthText(v, 12, decimals); }
QString e23(double v) { return ScientificWidthText(v, 23); }
const QString kColourPrefix = QStringLiteral("     ");

// Layer names as the entities write them: capitals, blanks and "/" as "_".
QString layerLine(const QString &layer)
{
    QString s = layer;
    for (QChar &c : s) {
        // Just the letters a to z are raised, by their fixed distance of 32; accented letters
        // stay. "Well 1/a" becomes "WELL_1_A".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        else if (c == QLatin1Char(' ') || c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    return s;
}

} // namespace

// Defined here and not in the header, because the unique_ptr needs the complete QSaveFile type to
// delete it, and the header merely declares that class.
TDXF::TDXF() = default;
TDXF::~TDXF() = default;

TDXF &DXFWriter()
{
    static TDXF writer;
    return writer;
}

QString TDXF::F14(double v) { return FixedWidthText(v, 0, 4); }

// Replacing FFile drops a file still open from an earlier call, and QSaveFile discards what was
// not committed. On failure FFile is emptied again, so later writes do nothing.
bool TDXF::Open(const QString &fileName)
{
    LastError.clear();
    FFile = std::make_unique<QSaveFile>(fileName);
    if (!FFile->open(QIODevice::WriteOnly)) {
        FFile.reset();
        LastError = QStringLiteral("Error Creating DXF file.");
        return false;
    }
    DXFing = true;
    return true;
}

void TDXF::WriteLine(const QString &s)
{
    if (!FFile)
        return;
    // The result of the write is not looked at here: QSaveFile remembers a write error and lets
    // commit() fail, which Close reports.
    FFile->write(toCp1252(s) + "\r\n");
}

// Writes the extents and then opens the ENTITIES section, which CloseGraphics ends. The list
// alternates group code and value, so entries must be added or removed in pairs.
void TDXF::InitGraphics(double xmin, double ymin, double xmax, double ymax)
{
    if (!Full())
        return;
    for (const QString &s : {QStringLiteral("0"),   QStringLiteral("SECTION"),
                             QStringLiteral("2"),   QStringLiteral("HEADER"),
                             QStringLiteral("  9"), QStringLiteral("$EXTMIN"),
                             QStringLiteral(" 10"), f12(xmin, 1),
                             QStringLiteral(" 20"), f12(ymin, 1),
                             QStringLiteral("  9"), QStringLiteral("$EXTMAX"),
                             QStringLiteral(" 10"), f12(xmax, 1),
                             QStringLiteral(" 20"), f12(ymax, 1),
                             QStringLiteral("0"),   QStringLiteral("ENDSEC"),
                             QStringLiteral("0"),   QStringLiteral("SECTION"),
                             QStringLiteral("2"),   QStringLiteral("ENTITIES")})
        WriteLine(s);
}

// Matches exact values, with the dark and the bright shade sharing a number: 128 and 255 both give
// 1. There is no search for the nearest colour, so 254 gives 8, as does DXFDefaultColor.
int TDXF::ColorToDXF(TColor c)
{
    switch (c) {
    case 0:
    case -1: return 0;
    case 128:
    case 255: return 1;
    case 32768:
    case 65280: return 3;
    case 32896:
    case 65535: return 2;
    case 8388608:
    case 16711680: return 5;
    case 8388736:
    case 16711935: return 6;
    case 8421376:
    case 16776960: return 4;
    case 16777215: return 7;
    default: return 8;
    }
}

void TDXF::Group(const QString &code, const QString &value)
{
    WriteLine(code);
    WriteLine(value);
}

// The codes 0 and 8 come in as text because some entities write them padded with blanks.
void TDXF::EntityHead(const QString &zero, const QString &kind, const QString &eight, const QString &layer,
                      TColor color)
{
    Group(zero, kind);
    Group(eight, layerLine(layer));
    Group(QStringLiteral(" 62"), kColourPrefix + QString::number(ColorToDXF(color)));
}

bool TDXF::Full() const { return DXFVersion == DXFv9 || DXFVersion == DXFv10; }

// Rect, DrawArrowTip and DrawVector are built on this, so they work in all flavours. DXFv2 and
// GISv0 have no place for layer and colour, which are dropped there.
void TDXF::Line(double x1, double y1, double x2, double y2, const QString &layer, TColor color)
{
    switch (DXFVersion) {
    case DXFv9:
    case DXFv10:
        EntityHead(QStringLiteral("0"), QStringLiteral("LINE"), QStringLiteral("8"), layer, color);
        Group(QStringLiteral("10"), F14(x1));
        Group(QStringLiteral("20"), F14(y1));
        if (DXFVersion == DXFv10)
            Group(QStringLiteral("30"), QStringLiteral("0.0"));
        Group(QStringLiteral("11"), F14(x2));
        Group(QStringLiteral("21"), F14(y2));
        if (DXFVersion == DXFv10)
            Group(QStringLiteral("31"), QStringLiteral("0.0"));
        break;
    case DXFv2:
        WriteLine(QStringLiteral("LINE,1"));
        WriteLine(F14(x1) + ',' + F14(y1) + ',' + F14(x2) + ',' + F14(y2));
        break;
    case GISv0:
        WriteLine(QStringLiteral("10"));
        WriteLine(F14(x1) + ',' + F14(y1));
        WriteLine(F14(x2) + ',' + F14(y2));
        WriteLine(QStringLiteral("END"));
        break;
    }
}

void TDXF::Rect(const TFRect &r, const QString &layer, TColor color)
{
    const TFPoint a = r.A(), b = r.B();
    Line(a.X, a.Y, b.X, a.Y, layer, color);
    Line(b.X, a.Y, b.X, b.Y, layer, color);
    Line(b.X, b.Y, a.X, b.Y, layer, color);
    Line(a.X, b.Y, a.X, a.Y, layer, color);
}

// Draws a closed triangle over the last quarter of the vector, its sides opening 20 degrees from
// the axis. From (0, 0) to (100, 0) the base is at x = 75, h is about 9.1, and the corners are
// (75, 9.1), (75, -9.1) and the tip (100, 0). A vector without length has no direction and would
// divide by zero, so it gets no tip.
void TDXF::DrawArrowTip(double x1, double y1, double x2, double y2, const QString &layer, TColor color)
{
    const double l = std::hypot(x2 - x1, y2 - y1);
    if (l == 0)
        return;
    const double px = x1 + 0.75 * (x2 - x1), py = y1 + 0.75 * (y2 - y1);
    const double w = 0.25 * l;
    const double h = w * std::tan(20 * M_PI / 180);
    const double dx = (y2 - y1) * h / l, dy = (x2 - x1) * h / l;
    Line(px - dx, py + dy, px + dx, py - dy, layer, color);
    Line(px + dx, py - dy, x2, y2, layer, color);
    Line(x2, y2, px - dx, py + dy, layer, color);
}

void TDXF::DrawVector(double x1, double y1, double x2, double y2, const QString &layer, TColor color)
{
    Line(x1, y1, x2, y2, layer, color);
    DrawArrowTip(x1, y1, x2, y2, layer, color);
}

void TDXF::DrawText(double x, double y, double h, double angle, const QString &s, const QString &layer, TColor color)
{
    if (!Full())
        return;
    EntityHead(QStringLiteral("0"), QStringLiteral("TEXT"), QStringLiteral("8"), layer, color);
    Group(QStringLiteral("10"), f12(x, 1));
    Group(QStringLiteral("20"), f12(y, 1));
    if (DXFVersion == DXFv10)
        Group(QStringLiteral("30"), QStringLiteral("0"));
    Group(QStringLiteral("40"), f12(h, 2));
    Group(QStringLiteral("1"), s);
    Group(QStringLiteral("50"), f12(angle, 1));
}

void TDXF::Circle(double x, double y, double radius, const QString &layer, TColor color)
{
    if (!Full())
        return;
    EntityHead(QStringLiteral("0"), QStringLiteral("CIRCLE"), QStringLiteral("8"), layer, color);
    Group(QStringLiteral("10"), F14(x));
    Group(QStringLiteral("20"), F14(y));
    if (DXFVersion == DXFv10)
        Group(QStringLiteral("30"), QStringLiteral("0.0"));
    Group(QStringLiteral("40"), e23(radius));
}

namespace {

// Both values are factors of r: h is the distance of a hatch line from the centre's row, w its
// length from the vertical axis to about the circle, whose radius is 8.66 r.
struct Hatch {
    double h, w;
};
constexpr Hatch kLowerRight[11] = {{0.787, 8.622102}, {1.537032, 8.520422}, {2.287, 8.35},  {3.037, 8.108},
                                   {3.787, 7.786},    {4.537, 7.374},       {5.287, 6.856}, {6.037, 6.206},
                                   {6.787, 5.376},    {7.537, 4.261},       {8.287, 2.507}};
constexpr Hatch kUpperLeft[11] = {{0.713, 8.628}, {1.463, 8.533}, {2.213, 8.37},  {2.963, 8.135},
                                  {3.713, 7.821}, {4.463, 7.419}, {5.213, 6.913}, {5.963, 6.277},
                                  {6.713, 5.468}, {7.463, 4.389}, {8.213, 2.74}};

} // namespace

void TDXF::OBS_WELL_DXF(double x, double y, double r, const QString &layer, TColor color)
{
    if (!Full())
        return;
    EntityHead(QStringLiteral("  0"), QStringLiteral("CIRCLE"), QStringLiteral("  8"), layer, color);
    Group(QStringLiteral(" 10"), f12(x, 1));
    Group(QStringLiteral(" 20"), f12(y, 1));
    if (DXFVersion == DXFv10)
        Group(QStringLiteral(" 30"), QStringLiteral("0.0"));
    Group(QStringLiteral(" 40"), e23(8.66 * r));
    auto segment = [&](double x1, double y1, double x2, double y2) {
        EntityHead(QStringLiteral("  0"), QStringLiteral("LINE"), QStringLiteral("  8"), layer, color);
        Group(QStringLiteral(" 10"), f12(x1, 1));
        Group(QStringLiteral(" 20"), f12(y1, 1));
        if (DXFVersion == DXFv10)
            Group(QStringLiteral(" 30"), QStringLiteral("0.0"));
        Group(QStringLiteral(" 11"), f12(x2, 1));
        Group(QStringLiteral(" 21"), f12(y2, 1));
        if (DXFVersion == DXFv10)
            Group(QStringLiteral(" 31"), QStringLiteral("0.0"));
    };
    // Hatches the lower right quarter, then the upper left. With r = 10 the first line lies 7.87
    // below the centre and runs 86.22 to the right, just inside the radius of 86.6.
    for (const Hatch &p : kLowerRight)
        segment(x, y - p.h * r, x + p.w * r, y - p.h * r);
    for (const Hatch &p : kUpperLeft)
        segment(x - p.w * r, y + p.h * r, x, y + p.h * r);
}

void TDXF::WELL_NO(double x, double y, double r, const QString &labl, const QString &layer, TColor color)
{
    EntityHead(QStringLiteral("0"), QStringLiteral("TEXT"), QStringLiteral("8"), layer, color);
    // Sets the label clear of the 8.66 r circle: with r = 2 it stands 40 units right of and above
    // the centre, 30 units high.
    Group(QStringLiteral("10"), f12(x + 20 * r, 1));
    Group(QStringLiteral("20"), f12(y + 20 * r, 1));
    Group(QStringLiteral("30"), QStringLiteral("0.0"));
    Group(QStringLiteral("40"), f12(15 * r, 2));
    Group(QStringLiteral("1"), labl);
}

void TDXF::SOLID(const TFRect &r, const QString &layer, TColor color)
{
    if (!Full())
        return;
    const TFPoint a = r.A(), b = r.B();
    EntityHead(QStringLiteral("  0"), QStringLiteral("SOLID"), QStringLiteral("  8"), layer, color);
    // DXF wants the corners of a SOLID in zigzag order, not around the edge, or the fill becomes a
    // bow tie. For a = (0, 0) and b = (4, 2) they are (0, 2), (0, 0), (4, 2), (4, 0).
    const double v[8] = {a.X, b.Y, a.X, a.Y, b.X, b.Y, b.X, a.Y};
    const char *codes[8] = {" 10", " 20", " 11", " 21", " 12", " 22", " 13", " 23"};
    for (int i = 0; i < 8; ++i)
        Group(QString::fromLatin1(codes[i]), e23(v[i]));
}

// Close calls this itself, so a separate call before it would write the end lines twice. DXFv2 has
// no end line.
void TDXF::CloseGraphics()
{
    if (Full()) {
        Group(QStringLiteral("0"), QStringLiteral("ENDSEC"));
        Group(QStringLiteral("0"), QStringLiteral("EOF"));
    } else if (DXFVersion == GISv0) {
        WriteLine(QStringLiteral("END"));
    }
}

bool TDXF::Close()
{
    if (!FFile)
        return true;
    CloseGraphics();
    const bool ok = FFile->commit();
    // The error text belongs to the file object, so it is copied before FFile is reset. DXFing
    // goes off after a failed commit too.
    if (!ok)
        LastError = FFile->errorString();
    FFile.reset();
    DXFing = false;
    return ok;
}

} // namespace brv
