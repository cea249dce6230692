#include "charts/cm_axis.h"

#include "drawing/chart_tools.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/color.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace brv {

namespace {

struct TickMark {
    int offset; // from the start of the axis line, 0..Length
    bool main;
    double value; // 10^k at a main tick, j x 10^k at a minor one
};

// Main and minor ticks of a logarithmic axis, decade by decade from the one
// that holds Min; the last decade is the one whose 9 x 10^k tick reaches the
// end. The caller has made sure 0 < Min < Max and both are finite, so the
// number of decades is bounded.
std::vector<TickMark> logTicks(double Min, double Max, int Length)
{
    std::vector<TickMark> ticks;
    const double lmin = std::log10(Min);
    const double scale = Length / (std::log10(Max) - lmin);
    const int first = static_cast<int>(std::floor(lmin));
    for (int k = first; k <= first + 700; ++k) { // more decades than a double has
        const int x = RoundUnits((k - lmin) * scale);
        if (x >= 0 && x <= Length)
            ticks.push_back({x, true, std::pow(10.0, k)});
        int xj = 0;
        for (int j = 2; j <= 9; ++j) {
            xj = RoundUnits((std::log10(j * std::pow(10.0, k)) - lmin) * scale);
            if (xj >= 0 && xj <= Length)
                ticks.push_back({xj, false, j * std::pow(10.0, k)});
        }
        if (xj >= Length)
            break;
    }
    return ticks;
}

// Which ticks of a logarithmic axis carry a label: every decade, as
// always. Zoomed into one decade such an axis would show one label or none,
// and no value could be read off it; then the minor ticks are labelled as
// well, each that keeps clear of the labels taken before (extent: a label's
// size along the axis).
std::vector<bool> logLabelled(const std::vector<TickMark> &ticks, const std::function<int(const TickMark &)> &extent)
{
    std::vector<bool> labelled(ticks.size(), false);
    std::vector<std::pair<int, int>> taken;
    auto span = [&](const TickMark &t) {
        const int e = extent(t);
        return std::make_pair(t.offset - e / 2 - e / 4, t.offset + e / 2 + e / 4);
    };
    for (size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i].main) {
            labelled[i] = true;
            taken.push_back(span(ticks[i]));
        }
    if (taken.size() >= 2)
        return labelled;
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i].main)
            continue;
        const auto s = span(ticks[i]);
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const auto &o) { return s.first < o.second && o.first < s.second; })) {
            labelled[i] = true;
            taken.push_back(s);
        }
    }
    return labelled;
}

int linearOffset(int i, int Length, int SegmentCount) { return RoundUnits(double(i) * Length / SegmentCount); }

// Closest main ticks an axis draws, in chart units (1 mm).
constexpr int kMinTickSpacing = 10;

// The main ticks 0..last of a linear axis of SegmentCount segments that are
// drawn. A stored count beyond what the length can show (up to 100,000)
// would draw every tick on top of the others and freeze each repaint, so
// then every n-th is drawn, and the one at Max when it is within last. A
// count of 0 (a stream can carry it) draws none. With labels at every
// LabelEvery-th tick only, n divides that step or is a multiple of it, so
// that every label keeps its tick.
std::vector<int> linearTicks(int SegmentCount, int Length, int last, int LabelEvery)
{
    std::vector<int> ticks;
    if (SegmentCount <= 0)
        return ticks;
    const int maxTicks = std::max(1, Length / kMinTickSpacing);
    int stride = (SegmentCount + maxTicks - 1) / maxTicks;
    if (stride >= LabelEvery)
        stride = (stride + LabelEvery - 1) / LabelEvery * LabelEvery;
    else
        while (LabelEvery % stride != 0)
            ++stride;
    for (int i = 0; i <= last; i += stride)
        ticks.push_back(i);
    if (last == SegmentCount && ticks.back() != last)
        ticks.push_back(last);
    return ticks;
}

struct AxisRecord {
    bool visible, minAuto, maxAuto, showLabels, log, minGrid, mainGrid, showCaption, invert, minMaxOnly;
    double min, max;
    int segments, tickLen;
    TStreamFont font, captionFont;
    QString caption, labelFormat;
};

} // namespace

TCmAxis::TCmAxis()
{
    FFont.SetFontName(QStringLiteral("Arial"));
    FFont.SetSize(8);
    FCaptionFont.SetFontName(QStringLiteral("Arial"));
    FCaptionFont.SetSize(9);
    FCaptionFont.SetBold(true);
}

void TCmAxis::SetLog(bool v)
{
    FLog = v;
    if (!v || (FMin > 0 && FMax > 0))
        return;
    FMin = (FMin > 0 || FMax <= 0) ? 0.01 : FMax / 100;
    if (FMax <= 0 || FMax <= FMin)
        FMax = FMin * 10;
}

bool TCmAxis::logRangeDrawable() const
{
    return std::isfinite(FMin) && std::isfinite(FMax) && FMin > 0 && FMin < FMax;
}

bool TCmAxis::beginDraw(Canvas &ACanvas, int Length) const
{
    if (!FVisible || Length <= 0)
        return false;
    if (FLog && !logRangeDrawable())
        return false;
    ACanvas.brush().style = BrushStyle::Clear;
    if (FShowLabels)
        FFont.SetCanvasFont(&ACanvas);
    return true;
}

void TCmAxis::minorTick(Canvas &ACanvas, QPoint tickEnd, QPoint onAxis, QPoint gridEnd) const
{
    ACanvas.moveTo(tickEnd.x(), tickEnd.y());
    ACanvas.lineTo(onAxis.x(), onAxis.y());
    if (FMinGrid) {
        ACanvas.pen().color = clGray;
        ACanvas.line(onAxis.x(), onAxis.y(), gridEnd.x(), gridEnd.y());
        ACanvas.pen().color = clBlack;
    }
}

QString TCmAxis::labelText(double value) const { return FormatFloat(FLabelFormat, value); }

QString TCmAxis::logLabelText(double value) const
{
    const QString text = labelText(value);
    // A mask made for values around 1 ("0.#", "0.00") would print the small
    // decades of a logarithmic axis as "0" or "0.00", so every label below
    // 1 would read the same; such a label gets the decimals its decade needs.
    double shown = 0;
    if (!(value > 0 && value < 1) || (TryStrToFloat(text, shown) && std::fabs(shown - value) <= 1e-9 * value))
        return text;
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(value) + 1e-9)), 1, 20);
    return FormatFloat(QStringLiteral("0.") + QString(decimals, QLatin1Char('#')), value);
}

QString TickLabelFormat(const QString &Mask, double Min, double Step)
{
    constexpr int kMostDecimals = 9;
    const int given = static_cast<int>(Mask.size()) - 2;
    const bool optional = Mask.startsWith(QLatin1String("0.")) && given >= 1 && given <= kMostDecimals &&
                          Mask.count(QLatin1Char('#')) == given;
    if (!optional || !std::isfinite(Step) || !(Step > 0) || !std::isfinite(Min))
        return Mask;
    int decimals = 1;
    for (; decimals < kMostDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const auto whole = [scale](double v) {
            const double scaled = v * scale;
            return std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled));
        };
        if (whole(Step) && whole(Min))
            break;
    }
    return QStringLiteral("0.") + QString(decimals, QLatin1Char('#'));
}

void ShowTickDigits(TCmAxis &Axis)
{
    if (Axis.Log() || Axis.SegmentCount() <= 0)
        return;
    Axis.SetLabelFormat(
        TickLabelFormat(Axis.LabelFormat(), Axis.Min(), (Axis.Max() - Axis.Min()) / Axis.SegmentCount()));
}

void TCmAxis::RangeValues(std::vector<double> *TheValues, int Length, int Accuracy) const
{
    if (!TheValues || Length <= 0 || Accuracy <= 0)
        return;
    const int n = Length / Accuracy;
    TheValues->assign(n + 1, 0.0);
    (*TheValues)[0] = FMin;
    if (n == 0)
        return;
    if (!FLog) {
        const double step = AxisStepWidth(n, FMin, FMax);
        for (int i = 1; i <= n; ++i)
            (*TheValues)[i] = (*TheValues)[i - 1] + step;
    } else {
        const double lmin = std::log10(FMin);
        const double lmax = std::log10(FMax);
        for (int i = 1; i <= n; ++i)
            (*TheValues)[i] = std::pow(10.0, lmin + i * (lmax - lmin) / n);
    }
}

void TCmAxis::writeRecord(BinaryStream &S) const
{
    S.writeBool(FVisible);
    S.writeDouble(FMin);
    S.writeDouble(FMax);
    S.writeBool(FMinAuto);
    S.writeBool(FMaxAuto);
    S.writeI32(FSegmentCount);
    S.writeI32(FTickLen);
    S.writeBool(FShowLabels);
    S.writeBool(FLog);
    S.writeBool(FMinGrid);
    S.writeBool(FMainGrid);
    S.writeBool(FShowCaption);
    S.writeBool(FInvert);
    S.writeBool(FLabelsMinMaxOnly);
    FFont.Store(S);
    FCaptionFont.Store(S);
    WriteStreamText(S, FCaption);
    WriteStreamText(S, FLabelFormat);
}

void TCmAxis::readRecord(BinaryStream &S, bool legacy)
{
    AxisRecord r;
    r.visible = S.readBool();
    r.min = S.readDouble();
    r.max = S.readDouble();
    r.minAuto = S.readBool();
    r.maxAuto = S.readBool();
    r.segments = S.readI32();
    if (r.segments < 0 || r.segments > kMaxAxisSegments)
        throw StreamError(QStringLiteral("Damaged chart layout: axis segment count %1").arg(r.segments));
    r.tickLen = S.readI32();
    if (r.tickLen < -kMaxTickLen || r.tickLen > kMaxTickLen)
        throw StreamError(QStringLiteral("Damaged chart layout: axis tick length %1").arg(r.tickLen));
    r.showLabels = S.readBool();
    r.log = S.readBool();
    r.minGrid = S.readBool();
    r.mainGrid = S.readBool();
    r.showCaption = S.readBool();
    r.invert = S.readBool();
    r.minMaxOnly = S.readBool();
    if (legacy) {
        r.font.LoadShortString(S);
        r.captionFont.LoadShortString(S);
        r.caption = fromCp1252(ReadLegacyAnsiString(S));
        r.labelFormat = fromCp1252(ReadLegacyAnsiString(S));
    } else {
        r.font.Load(S);
        r.captionFont.Load(S);
        r.caption = ReadStreamText(S);
        r.labelFormat = ReadStreamText(S);
    }
    // Stored fields go in as they are, without the setters' repairs.
    FVisible = r.visible;
    FMin = r.min;
    FMax = r.max;
    FMinAuto = r.minAuto;
    FMaxAuto = r.maxAuto;
    FSegmentCount = r.segments;
    FTickLen = r.tickLen;
    FShowLabels = r.showLabels;
    FLog = r.log;
    FMinGrid = r.minGrid;
    FMainGrid = r.mainGrid;
    FShowCaption = r.showCaption;
    FInvert = r.invert;
    FLabelsMinMaxOnly = r.minMaxOnly;
    FFont = r.font;
    FCaptionFont = r.captionFont;
    FCaption = r.caption;
    FLabelFormat = r.labelFormat;
}

void TCmAxis::WriteToStream(BinaryStream &S) const { writeRecord(S); }
void TCmAxis::LoadFromStream(BinaryStream &S) { readRecord(S, false); }
void TCmAxis::LoadLegacy(BinaryStream &S) { readRecord(S, true); }

// --- horizontal axis ---------------------------------------------------------

TCmHorzAxis::TCmHorzAxis() { FLabelPos = lpUp; }

void TCmHorzAxis::WriteToStream(BinaryStream &S) const
{
    writeRecord(S);
    WriteEnum(S, FLabelPos);
}

void TCmHorzAxis::load(BinaryStream &S, bool legacy)
{
    // The label side comes last; read the record into a copy so that a
    // damaged side byte leaves this axis untouched.
    TCmHorzAxis copy(*this);
    copy.readRecord(S, legacy);
    copy.FLabelPos = ReadEnum(S, lpdown);
    *this = copy;
}

void TCmHorzAxis::LoadFromStream(BinaryStream &S) { load(S, false); }
void TCmHorzAxis::LoadLegacy(BinaryStream &S) { load(S, true); }

void TCmHorzAxis::Draw(Canvas &ACanvas, int X, int Y, int Length, int Width, bool)
{
    if (!beginDraw(ACanvas, Length))
        return;
    const int side = FLabelPos == lpUp ? -1 : 1; // where ticks and labels lie
    auto mainTick = [&](int x) {
        ACanvas.moveTo(x, Y + side * FTickLen);
        ACanvas.lineTo(x, Y);
        if (FMainGrid)
            ACanvas.lineTo(x, Y - side * Width);
    };
    auto label = [&](int x, double value, bool log) {
        const QString text = log ? logLabelText(value) : labelText(value);
        const int top = FLabelPos == lpdown ? Y + FTickLen + 5 : Y - FTickLen - ACanvas.textHeight(text) - 5;
        TextOutAligned(ACanvas, text, x, 2, top);
    };
    if (!FLog) {
        const double step = FSegmentCount > 0 ? AxisStepWidth(FSegmentCount, FMin, FMax) : 0;
        for (const int i : linearTicks(FSegmentCount, Length, FSegmentCount, FLabelEvery)) {
            const int x = X + linearOffset(i, Length, FSegmentCount);
            mainTick(x);
            if (labelShown(i))
                label(x, FMin + i * step, false);
        }
    } else {
        const std::vector<TickMark> ticks = logTicks(FMin, FMax, Length);
        const std::vector<bool> labelled =
            logLabelled(ticks, [&](const TickMark &t) { return ACanvas.textWidth(logLabelText(t.value)); });
        for (size_t i = 0; i < ticks.size(); ++i) {
            const TickMark &t = ticks[i];
            const int x = X + t.offset;
            if (t.main)
                mainTick(x);
            else
                minorTick(ACanvas, QPoint(x, Y + side * (FTickLen / 2)), QPoint(x, Y), QPoint(x, Y - side * Width));
            if (FShowLabels && labelled[i])
                label(x, t.value, true);
        }
    }
    if (FShowCaption && !FCaption.isEmpty()) {
        FCaptionFont.SetCanvasFont(&ACanvas);
        const int h = ACanvas.textHeight(FCaption);
        int top;
        if (FLabelPos == lpdown)
            top = Y + FTickLen + 5 + (FShowLabels ? h : 0);
        else
            top = Y - FTickLen - 5 - (FShowLabels ? 2 * h : h);
        TextOutAligned(ACanvas, FCaption, X + Length / 2, 2, top);
    }
}

// --- vertical axis -------------------------------------------------------------

TCmVertAxis::TCmVertAxis() { FLeftside = true; }

void TCmVertAxis::Draw(Canvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast)
{
    if (!beginDraw(ACanvas, Length))
        return;
    const int side = FLeftside ? -1 : 1;
    auto place = [&](int offset) { return FInvert ? Y + Length - offset : Y + offset; };
    int widest = 0;
    auto mainTick = [&](int y) {
        ACanvas.moveTo(X + side * FTickLen, y);
        ACanvas.lineTo(X, y);
        if (FMainGrid)
            ACanvas.lineTo(X - side * Width, y);
    };
    auto label = [&](int y, const QString &text) {
        widest = std::max(widest, ACanvas.textWidth(text));
        const int top = y - ACanvas.textHeight(text) / 2;
        if (FLeftside)
            TextOutAligned(ACanvas, text, X - FTickLen - 5, 1, top);
        else
            TextOutAligned(ACanvas, text, X + FTickLen + 5, 0, top);
    };
    if (!FLog) {
        const double step = FSegmentCount > 0 ? AxisStepWidth(FSegmentCount, FMin, FMax) : 0;
        const int last = DrawLast ? FSegmentCount : FSegmentCount - 1;
        for (const int i : linearTicks(FSegmentCount, Length, last, FLabelEvery)) {
            const int y = place(linearOffset(i, Length, FSegmentCount));
            mainTick(y);
            if (labelShown(i)) {
                const double value = FMin + i * step;
                label(y, FOnGetDepthString ? FOnGetDepthString(FLabelFormat, value) : labelText(value));
            }
        }
    } else {
        const std::vector<TickMark> ticks = logTicks(FMin, FMax, Length);
        const std::vector<bool> labelled =
            logLabelled(ticks, [&](const TickMark &t) { return ACanvas.textHeight(logLabelText(t.value)); });
        for (size_t i = 0; i < ticks.size(); ++i) {
            const TickMark &t = ticks[i];
            const int y = place(t.offset);
            if (t.main)
                mainTick(y);
            else
                minorTick(ACanvas, QPoint(X + side * (FTickLen / 2), y), QPoint(X, y), QPoint(X - side * Width, y));
            if (FShowLabels && labelled[i])
                label(y, logLabelText(t.value));
        }
    }
    if (FShowCaption && !FCaption.isEmpty()) {
        FCaptionFont.SetCanvasFont(&ACanvas);
        const QSize extent = ACanvas.textExtent(FCaption);
        const int y = Y + Length / 2 + extent.width() / 2;
        const int x = FLeftside ? X - FTickLen - widest - extent.height() - 30 : X + FTickLen + widest + 15;
        TextOutRotated(ACanvas, ACanvas.font(), x, FCaption, 90, y);
    }
}

} // namespace brv
