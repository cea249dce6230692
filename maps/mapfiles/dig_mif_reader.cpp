// DIG files (well positions, then digitised circles, texts and polylines
// between sentinel lines) and MIF files (a header with the column layout,
// then points, lines, polylines and filled regions with their clauses).
#include "maps/mapfiles/map_text_reader.h"
#include "maps/mapfiles/xy_dxf.h"

#include "platform/codepage.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brv {

using mapfiles::ParseDouble;
using mapfiles::ParseInt;

namespace {

// Ends a load from any depth of the parsers; the two load functions catch it and turn it into a
// message, so it does not reach their callers.
struct ReadFailure : std::runtime_error {
    ReadFailure() : std::runtime_error("read failure") {}
};

// The whitespace-separated number reader of text files: blanks and line
// breaks before a number are skipped; the rest of a line is what stands up to
// its line break (at most 255 characters).
class NumberStream {
public:
    explicit NumberStream(QIODevice &dev) : d(&dev) {}
    // Consumes blanks and line breaks while looking, so empty lines vanish and the position may
    // move. Calling it before RestOfLine could lose the line's end; Exhausted looks without
    // consuming.
    bool AtEnd()
    {
        for (;;) {
            const int c = peek();
            if (c < 0)
                return true;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return false;
            ++pos;
        }
    }
    bool Exhausted() { return peek() < 0; }
    // Reads up to the next blank or line break and leaves that unread, so RestOfLine can still
    // finish the line. A token over 64 characters or one that is no number ends the load.
    double Number()
    {
        AtEnd();
        std::string tok;
        for (int c = peek(); c >= 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n'; c = peek()) {
            ++pos;
            if (tok.size() < 64)
                tok.push_back(static_cast<char>(c));
            else
                throw ReadFailure();
        }
        double v = 0;
        if (tok.empty())
            return 0; // at the end the reader gives 0
        if (!ParseDouble(tok, v))
            throw ReadFailure();
        return v;
    }
    // Characters past 255 are dropped but still consumed, so the next read starts on the next
    // line. After the last number of a line it returns an empty text and takes just the line
    // break.
    std::string RestOfLine()
    {
        std::string s;
        for (int c = next(); c >= 0 && c != '\n'; c = next())
            if (c != '\r' && s.size() < 255)
                s.push_back(static_cast<char>(c));
        return s;
    }

private:
    int next()
    {
        const int c = peek();
        if (c >= 0)
            ++pos;
        return c;
    }
    // Looks at the next byte without taking it and refills the buffer when it is used up. A read
    // error counts as the end.
    int peek()
    {
        if (pos >= len) {
            len = d->read(buf, sizeof buf);
            pos = 0;
            if (len <= 0) {
                len = 0;
                return -1;
            }
        }
        // Without the cast a byte from 0x80 up could turn negative and pass for the end.
        return static_cast<unsigned char>(buf[pos]);
    }
    QIODevice *d;
    char buf[1 << 16];
    qint64 pos = 0, len = 0;
};

// On false the reason is in Messages, and the caller returns the map without entities rather than
// null.
bool openMapFile(TXYDXF &m, QFile &f)
{
    if (!f.open(QIODevice::ReadOnly)) {
        m.Messages << QStringLiteral("File ") + m.Layer + QStringLiteral(" not found!");
        return false;
    }
    if (f.size() == 0) {
        m.Messages << QStringLiteral("File ") + m.Layer + QStringLiteral(" is blank!");
        return false;
    }
    return true;
}

} // namespace

// Reads two sections: wells, closed by a line -999 -999, then objects that each begin with x, y
// and a code. Problems with the file are reported in Messages, and what was appended before them
// stays in the map.
std::unique_ptr<TXYDXF> TXYDXF::LoadFromDIGFile(TWGraph *painter, const QString &fileName)
{
    auto m = std::make_unique<TXYDXF>(painter, fileName);
    QFile f(fileName);
    if (!openMapFile(*m, f))
        return m;
    NumberStream s(f);
    long long items = 0;
    // Counted before the append, so a file over the limit stops before the extra item is stored.
    auto count = [&](long long n) {
        items += n;
        if (items > MaxMapFileItems)
            throw ReadFailure();
    };
    try {
        for (;;) {
            if (s.AtEnd()) {
                m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" unexpected end of file!");
                return m;
            }
            const double x = s.Number();
            const double y = s.Number();
            s.RestOfLine();
            if (x == -999 && y == -999)
                break;
            if (x != -999) {
                count(1);
                m->Append(std::make_unique<TDXFWell>(m.get(), TFPoint{x, y}, -1, QString()));
            }
        }
        // Points into an entity that the map owns; it stays null until the first polyline.
        TDXFPolyLine *current = nullptr;
        while (!s.AtEnd()) {
            double x = s.Number();
            double y = s.Number();
            // The rest of the line still has the blank that followed the second number, so a
            // lower-case c behind a blank is stripped and raised to C before the comparison. The
            // whole rest must match: a C with more text behind it is not taken as a circle.
            QString code = fromCp1252(QByteArray::fromStdString(s.RestOfLine()));
            while (code.startsWith(QLatin1Char(' ')))
                code.remove(0, 1);
            if (!code.isEmpty())
                code[0] = code[0].toUpper();
            count(1);
            if (code == QLatin1String("C")) {
                const double r = s.Number();
                s.RestOfLine();
                m->Append(std::make_unique<TDXFCircle>(m.get(), TFPoint{x, y}, r, -1, QString()));
            } else if (code == QLatin1String("A")) {
                s.RestOfLine();
            } else if (code == QLatin1String("T")) {
                const double h = s.Number();
                const double angle = s.Number();
                const QString text = fromCp1252(QByteArray::fromStdString(s.RestOfLine()));
                m->Append(std::make_unique<TDXFText>(m.get(), TFPoint{x, y}, h, angle, text, -1, QString()));
            } else if (x != -999 && y != -999) {
                auto pl = std::make_unique<TDXFPolyLine>(m.get(), -1, QString());
                pl->Add(x, y);
                current = pl.get();
                m->Append(std::move(pl));
            }
            while (x != -999 && y != -999) {
                if (s.AtEnd())
                    break;
                x = s.Number();
                y = s.Number();
                s.RestOfLine();
                if (x != -999 && y != -999) {
                    if (!current)
                        throw ReadFailure();
                    count(1);
                    current->Add(x, y);
                }
            }
        }
    } catch (const ReadFailure &) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" is corrupted!");
    }
    return m;
}

// ---- MIF ------------------------------------------------------------------

namespace {

// Swaps red and blue: the file's number has red in the high byte, the result has it in the low
// one. 16711680 gives r = 255, g = 0, b = 0 and so 255.
TColor mifColor(int c)
{
    const int r = c / 65536;
    const int g = (c - r * 65536) / 256;
    const int b = c - r * 65536 - g * 256;
    return b * 65536 + g * 256 + r;
}

// Splits off the text before the first separator; the separator (and for
// blanks, every blank that follows) goes too.
QString catWord(QString &s, QChar sep, bool skipRuns)
{
    // Splitting "12  34 5" at blanks with skipRuns returns 12 and leaves "34 5". Without skipRuns
    // "a,,b" gives a, an empty word and b, so empty fields keep their place. With no separator the
    // whole text is the word and s becomes empty, which ends the loop in clauseValues.
    const int at = s.indexOf(sep);
    if (at < 0) {
        const QString w = s;
        s.clear();
        return w;
    }
    const QString w = s.left(at);
    int end = at + 1;
    if (skipRuns)
        while (end < s.size() && s[end] == sep)
            ++end;
    s.remove(0, end);
    return w;
}

bool toInt(const QString &w, int &v) { return ParseInt(w.trimmed().toStdString(), v); }

bool toDouble(const QString &w, double &v) { return ParseDouble(w.trimmed().toStdString(), v); }

// Runs in two steps on one stream: ReadHeader first, since it sets the delimiter that the clauses
// are split by, then ReadData. The map and the device are borrowed and must outlive the reader.
class MifReader {
public:
    MifReader(TXYDXF &map, QIODevice &dev) : m(map), r(&dev) {}

    bool ReadHeader();
    void ReadData();

private:
    bool eof() { return r.Exhausted(); }
    QString line() { return fromCp1252(QByteArray::fromStdString(std::string(r.Line(false)))).trimmed(); }
    // Takes the bracketed list behind the keyword, which the callers have checked to be present:
    // with a comma as delimiter, PEN (2,3,255) gives 2, 3 and 255. Callers fetch with value(i), so
    // a missing field is an empty text that fails to parse and gets its default.
    QStringList clauseValues(const QString &buf, const QString &keyword) const
    {
        QString s = buf.mid(buf.indexOf(keyword, 0, Qt::CaseInsensitive) + keyword.size()).trimmed();
        s = s.mid(1, s.size() - 2);
        QStringList out;
        const QChar sep = QLatin1Char(m.Delimiter);
        while (!s.isEmpty())
            out << catWord(s, sep, false);
        return out;
    }
    void pen(const QString &buf, TMIFRegion *region, TMIFLine *line);
    void brush(const QString &buf, TMIFRegion *region);
    template <typename Known> void clauses(QString &buf, Known known);
    void count(long long n)
    {
        items += n;
        if (items > MaxMapFileItems)
            throw ReadFailure();
    }
    TNodeList points(int n);
    // Zero is allowed and makes an empty list; a negative or unreadable count ends the load.
    int headCount(const QString &w)
    {
        int v = 0;
        if (!toInt(w, v) || v < 0)
            throw ReadFailure();
        return v;
    }

    TXYDXF &m;
    mapfiles::TextLineReader r;
    long long items = 0;
};

// True only once a line that is just DATA is reached; ReadData then starts on the line behind it.
// An unknown line or a bad column count gives false, as does the end of the file.
bool MifReader::ReadHeader()
{
    while (!eof()) {
        const QString l = line();
        const QString u = l.toUpper();
        if (u.contains(QLatin1String("VERSION"))) {
            m.Version = l;
        } else if (u.contains(QLatin1String("CHARSET"))) {
            QString rest = l;
            catWord(rest, QLatin1Char(' '), true);
            m.CharSet = rest.mid(1, rest.size() - 2);
        } else if (u.contains(QLatin1String("DELIMITER"))) {
            QString rest = l;
            catWord(rest, QLatin1Char(' '), true);
            // The delimiter stands between quotes, so it is the second character.
            if (rest.size() >= 2)
                m.Delimiter = rest[1].toLatin1();
        } else if (u.contains(QLatin1String("INDEX"))) {
            m.Index = l;
        } else if (u.contains(QLatin1String("COORDSYS"))) {
            m.CoordSys = l;
        } else if (u.contains(QLatin1String("UNIQUE"))) {
            m.Unique = l;
        } else if (u.contains(QLatin1String("TRANSFORM"))) {
            m.Transform = l;
        } else if (u.contains(QLatin1String("COLUMNS"))) {
            QString rest = l;
            catWord(rest, QLatin1Char(' '), true);
            int n = 0;
            if (!toInt(catWord(rest, QLatin1Char(' '), true), n))
                return false;
            // Each column has its own line, name then type, and of the type the first word is
            // kept. The test for the end keeps a count that is too high from running on.
            for (int i = 0; i < n && !eof(); ++i) {
                QString col = line();
                count(1);
                m.DataName << catWord(col, QLatin1Char(' '), true);
                m.DataType << catWord(col, QLatin1Char(' '), true);
            }
        } else if (!u.contains(QLatin1String("DATA"))) {
            return false;
        }
        // A longer line that merely holds the word DATA does not end the header.
        if (u == QLatin1String("DATA"))
            return true;
    }
    return false;
}

// Fills exactly one target: the line if ln is given, otherwise the region. Fields that cannot be
// read become width 1, solid style and black.
void MifReader::pen(const QString &buf, TMIFRegion *region, TMIFLine *ln)
{
    const QStringList v = clauseValues(buf, QStringLiteral("PEN"));
    int width = 1, pattern = 2, colour = 0;
    if (!toInt(v.value(0), width))
        width = 1;
    const bool patternOk = toInt(v.value(1), pattern);
    if (!toInt(v.value(2), colour))
        colour = 0;
    TPenStyle style = psSolid;
    if (patternOk) {
        // A line tells fewer patterns apart than a region: pattern 10 is solid here but dashed
        // below.
        if (ln) {
            style = pattern == 1 ? psClear : pattern == 3 ? psDot : pattern == 4 ? psDash : psSolid;
        } else {
            if (pattern == 1)
                style = psClear;
            else if (pattern == 3)
                style = psDot;
            else if (pattern >= 4 && pattern <= 13)
                style = psDash;
            else if ((pattern >= 14 && pattern <= 17) || pattern == 23 || pattern == 25)
                style = psDashDot;
            else if (pattern == 18 || (pattern >= 20 && pattern <= 22) || pattern == 24)
                style = psDashDotDot;
        }
    }
    if (ln) {
        ln->PenWidth = width;
        ln->PenStyle = style;
        ln->PenColor = mifColor(colour);
    } else {
        region->PenWidth = width;
        region->OPS = patternOk ? pattern : 0;
        region->PenStyle = style;
        region->PenColor = mifColor(colour);
    }
}

// Maps the pattern number to a brush style. A number that fits none keeps the solid style and gets
// a white 8 by 8 image, which ReadData works on once the clauses are read.
void MifReader::brush(const QString &buf, TMIFRegion *g)
{
    const QStringList v = clauseValues(buf, QStringLiteral("BRUSH"));
    int pattern = 2, fore = 0, back = 0;
    const bool ok = toInt(v.value(0), pattern);
    g->OBS = ok ? pattern : 0;
    g->BrushStyle = bsSolid;
    if (ok) {
        auto in = [&](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), pattern) != l.end(); };
        if (in({1, 53, 63}))
            g->BrushStyle = bsClear;
        else if (in({2, 33, 67}))
            g->BrushStyle = bsSolid;
        else if (pattern == 3 || (pattern >= 19 && pattern <= 23))
            g->BrushStyle = bsHorizontal;
        else if (pattern == 4 || (pattern >= 24 && pattern <= 28))
            g->BrushStyle = bsVertical;
        else if (pattern == 5 || (pattern >= 29 && pattern <= 32))
            g->BrushStyle = bsBDiagonal;
        else if (pattern == 6 || (pattern >= 34 && pattern <= 38))
            g->BrushStyle = bsFDiagonal;
        else if (pattern == 7 || (pattern >= 39 && pattern <= 43))
            g->BrushStyle = bsCross;
        else if (pattern == 8 || (pattern >= 44 && pattern <= 47))
            g->BrushStyle = bsDiagCross;
        else if (!g->BMP) {
            g->BMP = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
            g->BMP->fill(Qt::white);
        }
    }
    if (!toInt(v.value(1), fore))
        fore = 0;
    if (!toInt(v.value(2), back))
        back = 0;
    g->BrushFColor = mifColor(fore);
    g->BrushBColor = mifColor(back);
}

// Reads the optional clause lines behind an object. The handler clears buf for a line it used; the
// first other line stays in buf for ReadData as the start of the next object, as PLINE 3 would
// after PEN and BRUSH. The end is tested after the handler, so a clause on the last line still
// counts.
template <typename Known> void MifReader::clauses(QString &buf, Known known)
{
    for (;;) {
        buf = line();
        known(buf);
        if (eof())
            return;
        if (!buf.isEmpty()) {
            const QString u = buf.toUpper();
            if (!(u.contains(QLatin1String("PEN")) || u.contains(QLatin1String("BRUSH")) ||
                  u.contains(QLatin1String("CENTER"))))
                return;
        }
    }
}

TNodeList MifReader::points(int n)
{
    TNodeList nodes;
    // Nothing is reserved from n, so a huge count costs no memory before its lines are read.
    for (int i = 0; i < n; ++i) {
        if (eof())
            throw ReadFailure(); // a count beyond the points present
        QString l = line();
        double x = 0, y = 0;
        if (!toDouble(catWord(l, QLatin1Char(' '), true), x) || !toDouble(catWord(l, QLatin1Char(' '), true), y))
            throw ReadFailure();
        count(1);
        nodes.AddNode(x, y);
    }
    return nodes;
}

// buf hands lines from one object to the next: empty means read a new one, filled means a line
// that was read ahead. Objects are told apart by the words in the line, in the order of the tests;
// lines that fit none are skipped.
void MifReader::ReadData()
{
    QString buf;
    // A line that a loader read but did not use is handled even at the end
    // of the file.
    while (!buf.isEmpty() || !eof()) {
        if (buf.isEmpty())
            buf = line();
        const QString u = buf.toUpper();
        QString words = buf;
        const QString head = catWord(words, QLatin1Char(' '), true);
        (void)head;
        if (u.contains(QLatin1String("POINT"))) {
            auto p = std::make_unique<TMIFPoint>(&m);
            double x = 0, y = 0;
            toDouble(catWord(words, QLatin1Char(' '), true), x);
            toDouble(catWord(words, QLatin1Char(' '), true), y);
            p->A = {x, y};
            // The symbol clause is optional, so the next line is read ahead; if it is something
            // else, it stays in buf as the next object.
            buf = eof() ? QString() : line();
            if (buf.toUpper().contains(QLatin1String("SYMBOL"))) {
                const QStringList v = clauseValues(buf, QStringLiteral("SYMBOL"));
                int shape = 0, colour = 0, size = 0;
                p->Shape = toInt(v.value(0), shape) ? shape : 0;
                p->SetColor(toInt(v.value(1), colour) ? mifColor(colour) : 0);
                if (toInt(v.value(2), size))
                    p->ShapeSize = size;
                else
                    p->SetSize(10);
                buf.clear();
            } else {
                p->Shape = 0;
                p->SetColor(0);
                p->SetSize(-1);
            }
            count(1);
            m.Append(std::move(p));
        } else if (u.contains(QLatin1String("REGION"))) {
            auto g = std::make_unique<TMIFRegion>(&m);
            const int polygons = headCount(catWord(words, QLatin1Char(' '), true));
            for (int i = 0; i < polygons; ++i) {
                if (eof())
                    throw ReadFailure();
                // Each polygon is a line with its count, then that many lines with x and y.
                g->RegionList.push_back(points(headCount(line())));
            }
            // The handler needs the object while g still owns it; g is moved into the map after
            // the clauses.
            TMIFRegion *region = g.get();
            clauses(buf, [&](QString &b) {
                const QString bu = b.toUpper();
                if (bu.contains(QLatin1String("PEN"))) {
                    pen(b, region, nullptr);
                    b.clear();
                } else if (bu.contains(QLatin1String("BRUSH"))) {
                    brush(b, region);
                    b.clear();
                } else if (bu.contains(QLatin1String("CENTER"))) {
                    QString w = b;
                    catWord(w, QLatin1Char(' '), true);
                    double x = 0, y = 0;
                    toDouble(catWord(w, QLatin1Char(' '), true), x);
                    toDouble(catWord(w, QLatin1Char(' '), true), y);
                    region->Center = {x, y};
                }
            });
            // Painted only now because brush makes the image before it has read the colours.
            if (region->BMP) {
                QImage &bmp = *region->BMP;
                const QRgb fg = toQColor(region->BrushFColor).rgb();
                auto block = [&](int x, int y) {
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            bmp.setPixel(x + dx, y + dy, fg);
                };
                const int p = region->OBS;
                if (p >= 12 && p <= 18) {
                    bmp.fill(toQColor(region->BrushBColor));
                    // Of the 64 pixels, 12 and 18 colour 4, 13 and 17 colour 8, 14 and 16 colour
                    // 32 in blocks of two by two, and 15 colours 32 as a single-pixel
                    // checkerboard.
                    if (p == 12 || p == 18)
                        block(0, 0);
                    else if (p == 13 || p == 17)
                        block(0, 0), block(4, 4);
                    else if (p == 14 || p == 16)
                        for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {2, 2}, {6, 2}, {0, 4}, {4, 4}, {2, 6}, {6, 6}})
                            block(x, y);
                    else
                        for (int y = 0; y < 8; ++y)
                            for (int x = 0; x < 8; ++x)
                                if ((x + y) % 2 == 0)
                                    bmp.setPixel(x, y, fg);
                } else {
                    region->BrushStyle = bsSolid;
                }
            }
            count(1);
            m.Append(std::move(g));
        } else if (u.contains(QLatin1String("PLINE"))) {
            // PLINE has to be tested before LINE, as it contains that word.
            auto g = std::make_unique<TMIFPLine>(&m);
            const QString first = catWord(words, QLatin1Char(' '), true);
            // The word after PLINE is either MULTIPLE, followed by the number of sections, or the
            // point count itself.
            if (first.compare(QLatin1String("MULTIPLE"), Qt::CaseInsensitive) == 0) {
                const int sections = headCount(catWord(words, QLatin1Char(' '), true));
                if (sections == 1) {
                    g->RegionList.push_back(TNodeList());
                } else {
                    for (int i = 0; i < sections; ++i) {
                        if (eof())
                            throw ReadFailure();
                        g->RegionList.push_back(points(headCount(line())));
                    }
                }
            } else {
                g->RegionList.push_back(points(headCount(first)));
            }
            TMIFRegion *pl = g.get();
            clauses(buf, [&](QString &b) {
                const QString bu = b.toUpper();
                if (bu.contains(QLatin1String("PEN"))) {
                    // pen applies the region's table, so pattern 10 comes back dashed and is then
                    // set to solid.
                    pen(b, pl, nullptr);
                    // A polyline's pen patterns are those of a line.
                    int pattern = 0;
                    const QStringList v = clauseValues(b, QStringLiteral("PEN"));
                    if (toInt(v.value(1), pattern))
                        pl->PenStyle = pattern == 1 ? psClear : pattern == 3 ? psDot : pattern == 4 ? psDash : psSolid;
                    b.clear();
                } else if (bu.contains(QLatin1String("SMOOTH"))) {
                    b.clear();
                }
            });
            count(1);
            m.Append(std::move(g));
        } else if (u.contains(QLatin1String("LINE"))) {
            auto g = std::make_unique<TMIFLine>(&m);
            double v[4] = {0, 0, 0, 0};
            for (double &d : v)
                toDouble(catWord(words, QLatin1Char(' '), true), d);
            g->A = {v[0], v[1]};
            g->B = {v[2], v[3]};
            TMIFLine *ln = g.get();
            clauses(buf, [&](QString &b) {
                const QString bu = b.toUpper();
                if (bu.contains(QLatin1String("PEN"))) {
                    pen(b, nullptr, ln);
                    b.clear();
                } else if (bu.contains(QLatin1String("SMOOTH"))) {
                    b.clear();
                }
            });
            count(1);
            m.Append(std::move(g));
        } else {
            buf = eof() ? QString() : line();
        }
    }
}

} // namespace

// Objects read before a failure stay in the map, and the message reports the failure. The file is
// opened before the reader is built, as the reader takes an open device.
std::unique_ptr<TXYDXF> TXYDXF::LoadFromMIFFile(TWGraph *painter, const QString &fileName)
{
    auto m = std::make_unique<TXYDXF>(painter, fileName);
    QFile f(fileName);
    if (!openMapFile(*m, f))
        return m;
    try {
        MifReader reader(*m, f);
        reader.ReadHeader();
        reader.ReadData();
    } catch (const ReadFailure &) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" corrupted!");
    }
    return m;
}

} // namespace brv
