#include "maps/mapfiles/dxf_import.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace brv {

// ---- map layer ------------------------------------------------------------

TMaps::TMaps(TWGraph *gr) : TLayer(gr, 0, 0) { Name = QStringLiteral("Maps"); }

TMaps::~TMaps() = default;

void TMaps::Load(const QString &fileName)
{
    auto m = TXYDXF::LoadFromDXFFile(Painter, fileName.left(255));
    m->SetColor(255);
    MapsList.push_back(std::move(m));
}

bool TMaps::Select(const QString &fileName, QString &message)
{
    if (fileName.isEmpty())
        return false;
    if (GetLayer(fileName)) {
        message = fileName + QStringLiteral(" already included");
        return false;
    }
    const QString ext = GetFileExtension(fileName);
    std::unique_ptr<TXYDXF> m;
    if (ext == QLatin1String("DXF"))
        m = TXYDXF::LoadFromDXFFile(Painter, fileName);
    else if (ext == QLatin1String("DIG"))
        m = TXYDXF::LoadFromDIGFile(Painter, fileName);
    else if (ext == QLatin1String("MIF"))
        m = TXYDXF::LoadFromMIFFile(Painter, fileName);
    else {
        message = QStringLiteral("Can't create map <") + fileName + QStringLiteral(">");
        return false;
    }
    message = m->Messages.join(QLatin1Char('\n'));
    m->SetColor(0);
    MapsList.push_back(std::move(m));
    return true;
}

void TMaps::Paint()
{
    for (const auto &m : MapsList) {
        m->SetMode(pmCopy);
        m->Paint(Painter);
    }
}

void TMaps::GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax)
{
    xmin = ymin = 1e38;
    xmax = ymax = -1e38;
    for (const auto &m : MapsList) {
        double x1, x2, y1, y2;
        m->GetMinMax(x1, x2, y1, y2);
        xmin = std::min(xmin, x1);
        xmax = std::max(xmax, x2);
        ymin = std::min(ymin, y1);
        ymax = std::max(ymax, y2);
    }
}

void TMaps::SetUnit()
{
    Saved = false;
    for (const auto &m : MapsList)
        m->SetUnit();
}

void TMaps::SetMonoColor(bool mono)
{
    FMonoColor = mono;
    for (const auto &m : MapsList)
        m->MonoColor = mono;
}

void TMaps::SetRPoint(const TFPoint &pt)
{
    FRPoint = pt;
    for (const auto &m : MapsList)
        m->RPoint = pt;
}

TXYDXF *TMaps::GetLayer(const QString &fileName) const
{
    for (const auto &m : MapsList)
        if (m->Layer.compare(fileName, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}

void TMaps::Delete(const QString &fileName)
{
    for (auto it = MapsList.begin(); it != MapsList.end(); ++it)
        if ((*it)->Layer.compare(fileName, Qt::CaseInsensitive) == 0) {
            MapsList.erase(it);
            return;
        }
}

void TMaps::Clear() { MapsList.clear(); }

bool FindExtensionDot(const QString &name, int &position)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    position = dot + 1; // 1-based, 0 without a dot
    if (dot < 0)
        return false;
    const QString after = name.mid(dot + 1, 64);
    // A dot that belongs to a folder name is no extension.
    return !after.contains(QLatin1Char('\\')) && !after.contains(QLatin1Char('/'));
}

QString GetFileExtension(const QString &name)
{
    int pos = 0;
    if (!FindExtensionDot(name, pos))
        return QString();
    return name.mid(pos, 3).toUpper();
}

// ---- rendering ------------------------------------------------------------

namespace {

// A side without extent gets the other side's size (a drawing of one
// vertical line becomes a square around it); a single point gets a square
// of a tenth of its distance from the origin, or of one unit at the origin.
void widen(double &mn, double &mx, double other)
{
    if (mx > mn)
        return;
    const double centre = mn;
    double span = other;
    if (!(span > 0))
        span = std::fabs(centre) > 0 ? std::fabs(centre) / 5 : 1;
    mn = centre - span / 2;
    mx = centre + span / 2;
}

} // namespace

TDXFImport::TDXFImport(const QString &DXFName, QSize initialSize)
{
    QImage start(initialSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    start.fill(Qt::white);
    Image = start;
    XYGraph = std::make_unique<TWGraph>(&Image);
    XYGraph->TopBottomSwitch = true;
    Map = new TMaps(XYGraph.get());
    Map->Load(DXFName);
    Map->Show();
    XYGraph->XAxis->SetVisible(false);
    XYGraph->YAxis->SetVisible(false);
    XYGraph->SetExaggerate(1);
    XYGraph->Add(Map);
    for (const auto &m : Map->MapsList)
        Messages << m->Messages;
    Map->GetMinMax(Xmin, Xmax, Ymin, Ymax);
    std::size_t entities = 0;
    for (const auto &m : Map->MapsList)
        entities += m->CDXF.size();
    // No entity (the file is no drawing), no extent, or one that is not
    // finite: nothing to draw, and the caller keeps the background it had.
    if (entities == 0 || !(Xmin <= Xmax && Ymin <= Ymax) || !std::isfinite(Xmax - Xmin) ||
        !std::isfinite(Ymax - Ymin)) {
        Image = QImage();
        return;
    }
    widen(Xmin, Xmax, Ymax - Ymin);
    widen(Ymin, Ymax, Xmax - Xmin);
    if (!(Xmax > Xmin && Ymax > Ymin)) { // values too large to widen
        Image = QImage();
        return;
    }
    XYGraph->Assign(XYGraph->LGRect());
    XYGraph->AssignWorld(FRect(Xmin, Ymin, Xmax, Ymax));
    // Six times the drawing's size on the starting image, at least one pixel
    // and at most six times the starting image each way (the world fitted to
    // the tick grid can reach far beyond a drawing that is tiny against its
    // distance from the origin).
    const QSize first = initialSize.expandedTo(QSize(1, 1));
    const auto six = [](long long from, long long to, int limit) {
        return static_cast<int>(std::clamp(6 * (to - from), 1LL, 6LL * limit));
    };
    const int w = six(XYGraph->W2LX(Xmin), XYGraph->W2LX(Xmax), first.width());
    const int h = six(XYGraph->W2LY(Ymax), XYGraph->W2LY(Ymin), first.height());
    XYGraph->Canvas().End();
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    Image = bitmap;
    // The bitmap shows exactly the returned extents: the world is not
    // fitted to the tick grid again, and it spans the bitmap from its first
    // to its last pixel in both directions.
    XYGraph->Auto = false;
    XYGraph->ExactFit = true;
    XYGraph->GW = FRect(Xmin, Ymin, Xmax, Ymax);
    XYGraph->Draw();
    Messages << XYGraph->Errors;
}

TDXFImport::~TDXFImport()
{
    if (XYGraph)
        XYGraph->Canvas().End();
}

} // namespace brv
