// The DXF reader: a line scanner that looks for a fixed set of keywords and,
// after each, for the group codes it needs; everything else is skipped.
#include "maps/mapfiles/map_text_reader.h"
#include "maps/mapfiles/xy_dxf.h"

#include "platform/codepage.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace brv {

using mapfiles::ParseDouble;
using mapfiles::ParseInt;
using mapfiles::Trim;

namespace {

struct Corrupted : std::runtime_error {
    Corrupted() : std::runtime_error("corrupted") {}
};

constexpr double kNotGiven = 12345654321.0;

// Block insertions move every entity that lies on the block's layer at that
// moment onto the insertion's layer. Moving them one by one costs entities
// times insertions (10^5 insertions of a layer of 10^5 entities are 10^10
// moves), so the insertions are only recorded here and applied once when the
// scan ends: each layer's entities form one group (a tree over the entity
// numbers, joined by size), a group carries the offset and the colour of the
// insertions that moved it, and an insertion onto another layer joins the
// block's group to that layer's group. A node's offset counts relative to
// its parent; a colour applies to the members that were in the group when
// it was given (a group joined later keeps the time it was joined).
class BlockInsertions {
public:
    /// The next entity (numbered as CDXF numbers them) was read on `layer`.
    /// Nothing is kept before the first insertion: a drawing without any
    /// costs nothing.
    void Added(const QString &layer)
    {
        if (clock == 0)
            return;
        add(layer);
    }

    /// An insertion of `block` onto `layer` (already cut to a layer name's
    /// length) at (x, y), with `colour` unless it is DXFDefaultColor; `m`
    /// holds the entities read so far.
    void Insert(const TXYDXF &m, const QString &block, const QString &layer, double x, double y, TColor colour)
    {
        if (clock == 0)
            for (std::size_t e = nodes.size(); e < m.CDXF.size(); ++e)
                add(m.CDXF[e]->Lay());
        insert(block, layer, x, y, colour);
    }

    /// Moves, recolours and relayers every entity as the insertions say.
    void Apply(TXYDXF &m)
    {
        if (clock == 0)
            return;
        std::vector<QString> layerOf(nodes.size());
        for (auto it = roots.constBegin(); it != roots.constEnd(); ++it)
            layerOf[std::size_t(it.value())] = it.key();
        const std::vector<Outcome> out = resolve();
        for (std::size_t e = 0; e < out.size() && e < m.CDXF.size(); ++e) {
            const Outcome &o = out[e];
            if (o.lastMove == 0)
                continue;
            TDXFAbstract *entity = m.CDXF[e].get();
            entity->Move(o.sumX, o.sumY);
            if (o.lastColour != DXFDefaultColor)
                entity->SetColor(o.lastColour);
            const QString &layer = layerOf[std::size_t(o.root)];
            if (entity->Lay() != layer)
                entity->ShareLay(layer);
        }
        m.ReindexLayers();
    }

private:
    void add(const QString &layer)
    {
        const int e = static_cast<int>(nodes.size());
        nodes.push_back(Node{e});
        const auto it = roots.constFind(layer);
        if (it == roots.constEnd())
            roots.insert(layer, e);
        else
            join(e, it.value());
    }

    void insert(const QString &block, const QString &layer, double x, double y, TColor colour)
    {
        // The clock counts insertions read, also those that move nothing:
        // from the first on, every entity is kept.
        ++clock;
        const auto it = roots.constFind(block);
        if (it == roots.constEnd())
            return;
        const int r = it.value();
        nodes[std::size_t(r)].dx += x;
        nodes[std::size_t(r)].dy += y;
        nodes[std::size_t(r)].movedAt = clock;
        if (colour != DXFDefaultColor) {
            nodes[std::size_t(r)].colour = colour;
            nodes[std::size_t(r)].colouredAt = clock;
        }
        if (layer == block)
            return;
        roots.remove(block);
        const auto target = roots.constFind(layer);
        const int root = target == roots.constEnd() ? r : join(r, target.value());
        roots.insert(layer, root);
    }

    struct Node {
        int parent;
        int size = 1;
        double dx = 0, dy = 0;    // offset relative to the parent
        long long joinedAt = 0;   // when the node was put under its parent
        long long movedAt = 0;    // last insertion that moved it as a root
        long long colouredAt = 0; // last coloured insertion, as a root
        TColor colour = DXFDefaultColor;
    };
    // What the insertions did to one node's entity, and what the node's
    // ancestors did to the members that were under it when it joined them.
    struct Outcome {
        bool done = false;
        int root = -1;
        double sumX = 0, sumY = 0;
        long long lastMove = 0, upMove = 0, upColouredAt = 0;
        TColor lastColour = DXFDefaultColor, upColour = DXFDefaultColor;
    };

    // Puts the smaller of two groups under the larger; the new root.
    int join(int a, int b)
    {
        if (nodes[std::size_t(a)].size > nodes[std::size_t(b)].size)
            std::swap(a, b);
        Node &child = nodes[std::size_t(a)];
        Node &parent = nodes[std::size_t(b)];
        child.parent = b;
        child.dx -= parent.dx;
        child.dy -= parent.dy;
        child.joinedAt = clock;
        parent.size += child.size;
        return b;
    }

    // Each node once, parents before children, without recursion. An
    // ancestor's insertions are later than any of the node's own, so they
    // win where there are any.
    std::vector<Outcome> resolve() const
    {
        std::vector<Outcome> out(nodes.size());
        std::vector<int> chain;
        for (std::size_t start = 0; start < nodes.size(); ++start) {
            for (int v = static_cast<int>(start); !out[std::size_t(v)].done; v = nodes[std::size_t(v)].parent) {
                chain.push_back(v);
                if (nodes[std::size_t(v)].parent == v)
                    break;
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const Node &n = nodes[std::size_t(*it)];
                Outcome &o = out[std::size_t(*it)];
                if (n.parent == *it) {
                    o.root = *it;
                    o.sumX = n.dx;
                    o.sumY = n.dy;
                } else {
                    const Node &p = nodes[std::size_t(n.parent)];
                    const Outcome &q = out[std::size_t(n.parent)];
                    o.root = q.root;
                    o.sumX = n.dx + q.sumX;
                    o.sumY = n.dy + q.sumY;
                    o.upMove = q.upMove != 0 ? q.upMove : (p.movedAt > n.joinedAt ? p.movedAt : 0);
                    const bool above = q.upColouredAt != 0, own = p.colouredAt > n.joinedAt;
                    o.upColouredAt = above ? q.upColouredAt : own ? p.colouredAt : 0;
                    o.upColour = above ? q.upColour : own ? p.colour : DXFDefaultColor;
                }
                o.lastMove = o.upMove != 0 ? o.upMove : n.movedAt;
                o.lastColour = o.upColouredAt != 0 ? o.upColour : n.colour;
                o.done = true;
            }
            chain.clear();
        }
        return out;
    }

    std::vector<Node> nodes;
    QHash<QString, int> roots; // layer name -> root of its group
    long long clock = 0;
};

class DxfScanner {
public:
    DxfScanner(TXYDXF &map, QIODevice &dev) : m(map), r(&dev) {}

    void Run();

private:
    // The last trimmed, upper-cased line (the main scan's current line).
    std::string cur;
    TXYDXF &m;
    mapfiles::TextLineReader r;
    long long items = 0;
    BlockInsertions inserts;
    QHash<QByteArray, QString> names; // one QString per distinct layer name

    std::string_view raw()
    {
        std::string_view s = r.Line(true);
        upper.assign(s.data(), s.size());
        for (char &c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        return upper;
    }
    const std::string &Trimmed()
    {
        const std::string_view t = Trim(raw());
        cur.assign(t.data(), t.size());
        return cur;
    }
    double Float()
    {
        std::string s(raw());
        for (char &c : s)
            if (c == ',')
                c = '.';
        double v = 0;
        if (!ParseDouble(Trim(s), v))
            throw Corrupted();
        return v;
    }
    // A value line converted as it stands ($EXTMIN, $EXTMAX, INSERT).
    double FloatAsItStands()
    {
        double v = 0;
        if (!ParseDouble(Trim(raw()), v))
            throw Corrupted();
        return v;
    }
    int Integer()
    {
        int v = 0;
        if (!ParseInt(Trim(raw()), v))
            throw Corrupted();
        return v;
    }
    void Skip() { raw(); }
    // Reads until a line equal to code; the end of the file is damage.
    const std::string &Next()
    {
        if (r.AtEnd())
            throw Corrupted();
        return Trimmed();
    }
    QString Name(const std::string &s)
    {
        const QByteArray key = QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size()));
        auto it = names.constFind(key);
        if (it != names.constEnd())
            return it.value();
        const QString n = fromCp1252(QByteArray(s.data(), static_cast<qsizetype>(s.size()))).left(20);
        names.insert(QByteArray(s.data(), static_cast<qsizetype>(s.size())), n);
        return n;
    }
    QString LayerName()
    {
        while (Next() != "8") {
        }
        return Name(Next());
    }
    void Count(long long n)
    {
        items += n;
        if (items > MaxMapFileItems)
            throw Corrupted();
    }
    // Reads group-code lines up to the line `end`; each listed code takes
    // the next line as its value, and with `colour` a "62" the colour number.
    void Groups(const char *end, std::initializer_list<std::pair<const char *, double *>> values, bool colour)
    {
        for (;;) {
            const std::string &l = Next();
            if (l == end)
                return;
            bool taken = false;
            for (const auto &[code, target] : values)
                if (l == code) {
                    *target = Float();
                    taken = true;
                    break;
                }
            if (!taken && colour && l == "62")
                m.DXF_Color = Integer();
        }
    }
    void Add(std::unique_ptr<TDXFAbstract> e)
    {
        Count(1);
        inserts.Added(e->Lay());
        m.Append(std::move(e));
    }

    void Scan();
    void Polyline();
    void Extent(bool min);
    void LayerEntry();
    void Block();
    void Insert();
    void Point();
    void Circle();
    void Solid();
    void ArcEntity();
    void Text();
    void LineEntity();

    std::string upper;
};

void DxfScanner::Run()
{
    // What was read before a damage stays, with the insertions read so far.
    try {
        Scan();
    } catch (...) {
        inserts.Apply(m);
        throw;
    }
    inserts.Apply(m);
}

void DxfScanner::Scan()
{
    while (!r.AtEnd()) {
        Trimmed();
        bool next = false;
        if (cur == "POLYLINE")
            Polyline();
        else if (cur == "$EXTMIN")
            Extent(true);
        else if (cur == "$EXTMAX")
            Extent(false);
        else if (cur == "LAYER")
            LayerEntry();
        else if (cur == "BLOCK")
            Block();
        else if (cur == "ENDBLK") {
        } else if (cur == "INSERT")
            Insert();
        else if (cur == "POINT")
            Point(), next = true;
        else if (cur == "CIRCLE")
            Circle();
        else if (cur == "SOLID")
            Solid(), next = true;
        else if (cur == "ARC")
            ArcEntity(), next = true;
        if (next)
            continue;
        if (cur == "TEXT")
            Text();
        else if (cur == "LINE")
            LineEntity();
    }
}

void DxfScanner::Polyline()
{
    const QString layer = LayerName();
    auto owned = std::make_unique<TDXFPolyLine>(&m, -1, layer);
    TDXFPolyLine *pl = owned.get();
    Add(std::move(owned));
    m.DXF_Color = -1;
    bool inVertex = false;
    int polyFlags = 0, vertexFlags = 0, count = 0;
    double x = 0, y = 0;
    bool haveFirst = false;
    TFPoint first;
    for (;;) {
        const std::string &l = Next();
        if (l == "SEQEND")
            break;
        if (l == "62") {
            // A colour that is no number leaves the colour as it was.
            int c = 0;
            if (ParseInt(Trim(raw()), c)) {
                m.DXF_Color = c;
                if (c >= 0 && c <= 8)
                    pl->SetColor(AciToColor(c));
            }
        } else if (l == "70" && !inVertex) {
            polyFlags = Integer();
        } else if (l == "VERTEX") {
            inVertex = true;
            vertexFlags = 1;
            count = 0;
        } else if (inVertex && l == "10") {
            x = Float();
            ++count;
        } else if (inVertex && l == "20") {
            y = Float();
            ++count;
        } else if (inVertex && l == "30") {
            Skip();
        } else if (inVertex && l == "70") {
            vertexFlags = Integer();
        } else if (inVertex && l == "0" && count == 2) {
            inVertex = false;
            if (vertexFlags != 16) {
                Count(1);
                pl->Add(x, y);
            }
            if (polyFlags == 1) {
                haveFirst = true;
                first = {x, y};
                polyFlags = 0;
            }
        }
    }
    if (haveFirst) {
        Count(1);
        pl->Add(first.X, first.Y);
    }
}

void DxfScanner::Extent(bool min)
{
    Skip();
    const double x = FloatAsItStands();
    Skip();
    const double y = FloatAsItStands();
    if (min) {
        m.MinX = x;
        m.MinY = y;
        m.MinSetted = true;
    } else {
        m.MaxX = x;
        m.MaxY = y;
        m.MaxSetted = true;
    }
}

void DxfScanner::LayerEntry()
{
    auto layer = std::make_unique<TDXFLayer>(&m, QString());
    layer->Colors.AddMain(0);
    layer->Visible = true;
    for (;;) {
        if (r.AtEnd())
            throw Corrupted();
        const int code = Integer();
        if (code == 0)
            break;
        const std::string &v = Trimmed();
        if (code == 2) {
            layer->Name = fromCp1252(QByteArray(v.data(), static_cast<qsizetype>(v.size())));
        } else if (code == 62) {
            int c = 0;
            if (!ParseInt(v, c))
                throw Corrupted();
            layer->SetOrgColor(0, AciToColor(c));
            layer->Colors.SetColor(0, AciToColor(c));
        }
    }
    if (!layer->Name.isEmpty()) {
        Count(1);
        m.Layers->Add(std::move(layer));
    }
}

void DxfScanner::Block()
{
    while (!r.AtEnd())
        if (Trimmed() == "ENDBLK")
            return;
}

void DxfScanner::Insert()
{
    QString block, layer;
    std::string layerBytes;
    double x = kNotGiven, y = kNotGiven;
    TColor colour = DXFDefaultColor;
    for (;;) {
        if (r.AtEnd())
            throw Corrupted();
        const int code = Integer();
        if (code == 0)
            break;
        const std::string &v = Trimmed();
        const QByteArray bytes(v.data(), static_cast<qsizetype>(v.size()));
        switch (code) {
        case 2: block = fromCp1252(bytes); break;
        case 8:
            layer = fromCp1252(bytes);
            layerBytes = v;
            break;
        case 10:
            if (!ParseDouble(v, x))
                throw Corrupted();
            break;
        case 20:
            if (!ParseDouble(v, y))
                throw Corrupted();
            break;
        case 62: {
            int c = 0;
            if (!ParseInt(v, c))
                throw Corrupted();
            colour = AciToColor(c);
            break;
        }
        default: break;
        }
    }
    if (block.isEmpty() || layer.isEmpty() || x == kNotGiven || y == kNotGiven)
        return;
    inserts.Insert(m, block, Name(layerBytes), x, y, colour);
}

void DxfScanner::Point()
{
    m.DXF_Color = DXFDefaultColor;
    const QString layer = LayerName();
    Groups("10", {}, true);
    const double x = Float();
    Skip();
    const double y = Float();
    Add(std::make_unique<TDXFPoint>(&m, TFPoint{x, y}, m.DXF_Color, layer));
}

void DxfScanner::Circle()
{
    m.DXF_Color = DXFDefaultColor;
    const QString layer = LayerName();
    double x = 0, y = 0;
    Groups("40", {{"10", &x}, {"20", &y}}, true);
    const double radius = Float();
    Add(std::make_unique<TDXFCircle>(&m, TFPoint{x, y}, radius, m.DXF_Color, layer));
}

void DxfScanner::Solid()
{
    m.DXF_Color = DXFDefaultColor;
    const QString layer = LayerName();
    TFPoint c[4];
    Groups("23",
           {{"10", &c[0].X},
            {"20", &c[0].Y},
            {"11", &c[1].X},
            {"21", &c[1].Y},
            {"12", &c[2].X},
            {"22", &c[2].Y},
            {"13", &c[3].X}},
           true);
    c[3].Y = Float();
    // A solid's corners come in zig-zag order: its outline runs 1-2-4-3.
    auto pl = std::make_unique<TDXFPolyLine>(&m, m.DXF_Color, layer);
    for (int k : {0, 1, 3, 2, 0})
        pl->Add(c[k].X, c[k].Y);
    Count(5);
    Add(std::move(pl));
}

void DxfScanner::ArcEntity()
{
    const QString layer = LayerName();
    double x = 0, y = 0, radius = 0, st = 0;
    Groups("51", {{"10", &x}, {"20", &y}, {"40", &radius}, {"50", &st}}, false);
    const double en = Float();
    Add(std::make_unique<TDXFArc>(&m, TFPoint{x, y}, st, en, radius, 255, layer));
}

void DxfScanner::Text()
{
    m.DXF_Color = DXFDefaultColor;
    const QString layer = LayerName();
    double x = 0, y = 0, height = 1.0;
    Groups("1", {{"10", &x}, {"20", &y}, {"40", &height}}, true);
    const std::string &t = Next();
    const QString text = fromCp1252(QByteArray(t.data(), static_cast<qsizetype>(t.size())));
    double angle = 0;
    if (!r.AtEnd() && Trimmed() == "50")
        angle = Float();
    Add(std::make_unique<TDXFText>(&m, TFPoint{x, y}, height, angle, text, m.DXF_Color, layer));
}

void DxfScanner::LineEntity()
{
    m.DXF_Color = DXFDefaultColor;
    const QString layer = LayerName();
    TFPoint a, b;
    Groups("21", {{"10", &a.X}, {"20", &a.Y}, {"11", &b.X}}, true);
    b.Y = Float();
    Add(std::make_unique<TDXFLine>(&m, a, b, m.DXF_Color, layer));
}

} // namespace

std::unique_ptr<TXYDXF> TXYDXF::LoadFromDXFFile(TWGraph *painter, const QString &fileName)
{
    auto m = std::make_unique<TXYDXF>(painter, fileName);
    m->Layers = std::make_unique<TDXFLayers>(m.get());
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" not found!");
        return m;
    }
    if (f.size() == 0 && f.atEnd()) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" is blank!");
        return m;
    }
    try {
        DxfScanner(*m, f).Run();
    } catch (const Corrupted &) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" is corrupted!");
        return m;
    } catch (const std::bad_alloc &) {
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" is corrupted!");
        return m;
    }
    if (m->CDXF.empty())
        m->Messages << QStringLiteral("File ") + fileName + QStringLiteral(" is not DXF format!");
    f.close();
    m->ApplySideFile();
    return m;
}

} // namespace brv
