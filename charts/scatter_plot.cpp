#include "charts/scatter_plot.h"

#include "drawing/chart_tools.h"

#include <QPainter>

#include <cmath>

namespace brv {

void SetupScatterChart(TCmChart &Chart)
{
    Chart.TopAxis()->SetVisible(false);
    Chart.BottomAxis()->SetCaption(QStringLiteral("s (observed)"));
    Chart.BottomAxis()->SetShowCaption(true);
    Chart.LeftAxis()->SetCaption(QStringLiteral("s (calculated)"));
    Chart.LeftAxis()->SetShowCaption(true);
    Chart.LeftAxis()->SetInvert(true);
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Chart.SetMarginTop(40);
    Chart.SetMarginRight(40);
    Chart.SetMarginLeft(150);
    Chart.SetMarginBottom(100);
}

void DrawTheLine(TCmChart &Chart, Canvas &ACanvas)
{
    Chart.DrawStraightLine(ACanvas, 1, 0, *Chart.BottomAxis(), *Chart.LeftAxis(), clBlue, 4);
}

void DrawScatterPicture(TCmChart &Chart, Canvas &ACanvas, const TDrawCanvasEvent &DrawthePoint)
{
    Chart.MapModeMM10(ACanvas);
    Chart.Draw(ACanvas);
    DrawTheLine(Chart, ACanvas);
    if (DrawthePoint)
        DrawthePoint(ACanvas);
}

void PrepareStatisticsScatter(TCmChart &Chart, double MaxObservedMetres, TConvType LengthUnit,
                              const QString &UnitText)
{
    Chart.SetChartWidth(1500);
    Chart.SetChartHeight(1500);
    const double top =
        RoundUpToNiceValue({1, 2, 3, 5, 7}, ConvertUnit(MaxObservedMetres, units::m, LengthUnit));
    Chart.BottomAxis()->SetMax(top);
    Chart.LeftAxis()->SetMax(top);
    Chart.SetMarginBottom(150);
    Chart.BottomAxis()->SetCaption(QStringLiteral("s (observed)") + "[" + UnitText + "]");
    Chart.LeftAxis()->SetCaption(QStringLiteral("s (calculated)") + "[" + UnitText + "]");
}

QImage RenderStatisticsScatter(TCmChart &Chart, const TDrawCanvasEvent &DrawScatterData, int Dpi)
{
    // Chart units are 0.1 mm; the image is the chart's size at Dpi.
    auto px = [Dpi](int units) {
        return std::max(1, static_cast<int>(std::lround(units / 254.0 * Dpi)));
    };
    const int w = px(std::clamp(Chart.ChartWidth(), 1, kMaxChartSize));
    const int h = px(std::clamp(Chart.ChartHeight(), 1, kMaxChartSize));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(&painter, DeviceCaps::forResolution(w, h, Dpi, Dpi));
    Chart.MapModeMM10(canvas);
    Chart.Draw(canvas);
    if (DrawScatterData)
        DrawScatterData(canvas);
    painter.end();
    return image;
}

} // namespace brv
