// Drawing the site plan: the visible part of the background image, the
// contour map with its legend, the axes and the wells, in map units (0.1 mm
// on paper) with y pointing up, on any canvas.
#include "model/project.h"

#include "model/field_test.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/canvas.h"
#include "platform/format.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// Map coordinates handed to a canvas stay far inside int and inside what a
// painter draws reliably; a well kilometres off the plan is clamped, not
// overflowed.
constexpr double MapCoordinateLimit = 1 << 22;

int toCanvas(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::nearbyint(std::clamp(v, -MapCoordinateLimit, MapCoordinateLimit)));
}

} // namespace

void TProject::DrawMap(Canvas &ACanvas) const
{
    // A plan without scale or extent (only a damaged file has one) maps
    // nothing anywhere.
    if (FMapScale <= 0 || FMapWidth <= 0 || FMapHeight <= 0)
        return;
    drawMapImage(ACanvas);
    FContourMap->Draw(ACanvas);
    const QString problem = ContourProblem();
    if (!problem.isEmpty())
        drawContourProblem(ACanvas, problem);
    else if (const TTest *T = ActiveTest())
        FContourMap->DrawLegend(ACanvas, QStringLiteral("Drawdown [%1]").arg(T->StrLength()),
                                Convert(1, units::m, T->Unit_L()));
    DrawMapAxes(ACanvas);
    // The well names are drawn in MapFont, whatever was drawn before them.
    for (int i = 0; i < Count(); ++i) {
        const TTest *T = Items(i);
        if (!T->ShowInMap())
            continue;
        for (int w = 0; Wells && w < Wells->Count(); ++w)
            if (T->WellIsUsed(Wells->Items(w)))
                DrawWellSymbol(ACanvas, Wells->Items(w));
    }
}

void TProject::drawMapImage(Canvas &ACanvas) const
{
    // With colour shading on, the contour map carries the image itself
    // (unless it has no drawdowns to shade).
    QRect source, target;
    if ((FContourMap->ShowColors && ContourProblem().isEmpty()) || !MapImageCutOut(source, target))
        return;
    const QPointF a = ACanvas.lpToDpF(target.left(), target.top());
    const QPointF b = ACanvas.lpToDpF(target.left() + target.width(), target.top() + target.height());
    const QSize device(int(std::lround(std::abs(b.x() - a.x()))), int(std::lround(std::abs(b.y() - a.y()))));
    ACanvas.stretchDraw(target, fMapBackdrop.Cutout(fMapBMP, source, device));
}

void TProject::drawContourProblem(Canvas &ACanvas, const QString &AText) const
{
    // In the upper left corner of the map, in the font of the contour
    // labels and legend (which it stands in for), in red on white, wrapped
    // to the map's width so that print and bitmap show it whole.
    FContourMap->LineLabelFont.SetCanvasFont(&ACanvas);
    CanvasFont font = ACanvas.font();
    font.color = clRed;
    ACanvas.setFont(font);
    const int margin = 50;
    const int width = std::max(FMapWidth - 2 * margin, 1);
    QStringList lines;
    QString line;
    for (const QString &word : AText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && ACanvas.textWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    ACanvas.brush() = CanvasBrush{clWhite, BrushStyle::Solid};
    int top = FMapHeight - margin;
    for (const QString &l : lines) {
        ACanvas.textOut(margin, top, l);
        top -= ACanvas.textHeight(l);
    }
}

QImage TProject::MapToBitmap() const
{
    if (FMapWidth <= 0 || FMapHeight <= 0)
        return QImage();
    QImage image(FMapWidth, FMapHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&painter);
    // One pixel per map unit, y up, the map's lower-left corner at the
    // bitmap's lower-left.
    canvas.setWindowExt(FMapWidth, FMapHeight);
    canvas.setViewportExt(FMapWidth, -FMapHeight);
    canvas.setWindowOrg(0, FMapHeight);
    DrawMap(canvas);
    return image;
}

void TProject::DrawMapAxes(Canvas &ACanvas) const
{
    if (!FContourMap->AxisLabels)
        return;
    const TTest *T = ActiveTest();
    // Without an active test the labels are in metres.
    const double f = T ? Convert(1, units::m, T->Unit_LMap()) : 1.0;
    FMapFont.SetCanvasFont(&ACanvas);
    ACanvas.pen() = CanvasPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    ACanvas.brush().style = BrushStyle::Clear;
    const QString mask = QStringLiteral("####0.##");
    ACanvas.line(0, 0, FMapWidth, 0);
    for (int o = 0; o < FMapWidth; o += 250) {
        ACanvas.line(o, 0, o, -10);
        const QString label = FormatFloat(mask, f * (double(o) * FMapScale / 10000 + FMapXOrigin));
        ACanvas.textOut(o - ACanvas.textWidth(label) / 2, -10, label);
    }
    if (T)
        ACanvas.textOut(FMapWidth + 30, -10, QStringLiteral("[") + T->StrLengthMap() + QStringLiteral("]"));
    ACanvas.line(FMapWidth, 0, FMapWidth, FMapHeight);
    for (int o = 0; o < FMapHeight; o += 250) {
        ACanvas.line(FMapWidth, o, FMapWidth + 10, o);
        const QString label = FormatFloat(mask, f * (double(o) * FMapScale / 10000 + FMapYOrigin));
        ACanvas.textOut(FMapWidth + 20, o + ACanvas.textHeight(label) / 2, label);
    }
}

void TProject::DrawWellSymbol(Canvas &ACanvas, const TWell *AWell) const
{
    if (!AWell || std::isnan(AWell->X()) || std::isnan(AWell->Y()))
        return;
    const int S = FMapSymbolSize;
    FMapFont.SetCanvasFont(&ACanvas);
    // The cull is done on the unrounded position: rounding a far-off well
    // to int first would overflow.
    const double qd = std::nearbyint(WorldToMapXF(AWell->X()));
    const double rd = std::nearbyint(WorldToMapYF(AWell->Y()));
    const int q = toCanvas(qd);
    const int r = toCanvas(rd);
    const auto symbol = [&] {
        ACanvas.pen().width = 3;
        ACanvas.ellipse(q - S, r - S, q + S, r + S);
        ACanvas.line(q - S - 10, r, q + S + 10, r);
        ACanvas.line(q, r - S - 10, q, r + S + 10);
        ACanvas.brush() = CanvasBrush{clWhite, FMapDeleteBackground ? BrushStyle::Solid : BrushStyle::Clear};
    };
    const bool horizontal =
        AWell->Trivadel() && std::isfinite(AWell->Direction()) && std::isfinite(AWell->ScreenLength());
    if (!horizontal) {
        if (qd < 0 || qd > FMapWidth || rd < 0 || rd > FMapHeight)
            return;
        ACanvas.brush() = CanvasBrush{FMapSymbolColor, BrushStyle::Solid};
        ACanvas.pen() = CanvasPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
        symbol();
        ACanvas.textOut(q + S + 5, r + S + 5, AWell->Name());
        return;
    }
    const double d = AWell->Direction() * M_PI / 180;
    const double L = AWell->ScreenLength();
    const int e1x = toCanvas(std::nearbyint(WorldToMapXF(AWell->X() + L * std::sin(d))));
    const int e1y = toCanvas(std::nearbyint(WorldToMapYF(AWell->Y() + L * std::cos(d))));
    const int e2x = toCanvas(std::nearbyint(WorldToMapXF(AWell->X() + L * std::sin(d + M_PI))));
    const int e2y = toCanvas(std::nearbyint(WorldToMapYF(AWell->Y() + L * std::cos(d + M_PI))));
    const int a = int(std::nearbyint(S * std::cos(d)));
    const int b = int(std::nearbyint(S * std::sin(d)));
    ACanvas.brush() = CanvasBrush{FMapSymbolColor, BrushStyle::Solid};
    ACanvas.pen() = CanvasPen{clBlack, 2, PenStyle::Solid, PenMode::Copy};
    ACanvas.polygon(
        {QPoint(e1x - a, e1y + b), QPoint(e1x + a, e1y - b), QPoint(e2x + a, e2y - b), QPoint(e2x - a, e2y + b)});
    symbol();
    if (std::cos(d) > 0)
        ACanvas.textOut(q + S + 5, r - S - 5, AWell->Name());
    else
        ACanvas.textOut(q + S + 5, r + ACanvas.textHeight(AWell->Name()) + S + 5, AWell->Name());
}

} // namespace brv
