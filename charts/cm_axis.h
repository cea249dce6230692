#pragma once
// One axis of the chart component: a value range with its scale (linear or
// logarithmic), ticks, labels, grid and caption, drawn along one edge of the
// plot area in chart units (0.1 mm). The owner of the chart sets the ranges;
// an axis never computes limits itself. Axes persist inside the chart layout
// stream.
#include "foundation/persist/stream_font.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

namespace brv {

class BinaryStream;
class Canvas;

// Largest segment count and tick length a stored layout may carry; anything
// beyond is damage. The setters take any such value a user types, so the
// bounds sit far above use (a 10 m tick) and only keep a damaged count from
// stalling the drawing.
constexpr int kMaxAxisSegments = 100000;
constexpr int kMaxTickLen = 100000;

class TCmAxis {
public:
    TCmAxis();
    virtual ~TCmAxis() = default;
    TCmAxis(const TCmAxis &) = default;
    TCmAxis &operator=(const TCmAxis &) = default;

    // (X, Y) is the start of the axis line: its left end (horizontal) or its
    // upper end (vertical); Width is the extent of the plot across the axis.
    // A linear axis draws at most one main tick per millimetre of Length
    // (every n-th segment of a larger count) and none for a segment count of
    // 0, which a stored layout can carry; drawing never throws for either.
    virtual void Draw(Canvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) = 0;
    virtual void WriteToStream(BinaryStream &S) const;
    // Both readers refuse a damaged record with StreamError and then leave
    // the axis as it was.
    virtual void LoadFromStream(BinaryStream &S);
    virtual void LoadLegacy(BinaryStream &S);
    // n + 1 values from Min to Max, n = Length div Accuracy.
    void RangeValues(std::vector<double> *TheValues, int Length, int Accuracy) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    double Min() const { return FMin; }
    void SetMin(double v) { FMin = v; }
    double Max() const { return FMax; }
    void SetMax(double v) { FMax = v; }
    bool MinAuto() const { return FMinAuto; }
    void SetMinAuto(bool v) { FMinAuto = v; }
    bool MaxAuto() const { return FMaxAuto; }
    void SetMaxAuto(bool v) { FMaxAuto = v; }
    int SegmentCount() const { return FSegmentCount; }
    void SetSegmentCount(int v)
    {
        if (v > 0)
            FSegmentCount = v;
    }
    int TickLen() const { return FTickLen; }
    void SetTickLen(int v) { FTickLen = v; }
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool v) { FShowLabels = v; }
    bool LabelsMinMaxOnly() const { return FLabelsMinMaxOnly; }
    void SetLabelsMinMaxOnly(bool v) { FLabelsMinMaxOnly = v; }
    // A linear axis labels every n-th main tick from Min only, for an owner
    // whose labels have no room at each tick but wants the ticks; set in
    // code, not kept with the layout.
    int LabelEvery() const { return FLabelEvery; }
    void SetLabelEvery(int v)
    {
        if (v > 0)
            FLabelEvery = v;
    }
    const QString &LabelFormat() const { return FLabelFormat; }
    void SetLabelFormat(const QString &v) { FLabelFormat = v; }
    TStreamFont &Font() { return FFont; }
    const TStreamFont &Font() const { return FFont; }
    void SetFont(const TStreamFont &v) { FFont.Assign(v); }
    bool Log() const { return FLog; }
    void SetLog(bool v);
    bool MainGrid() const { return FMainGrid; }
    void SetMainGrid(bool v) { FMainGrid = v; }
    bool MinGrid() const { return FMinGrid; }
    void SetMinGrid(bool v) { FMinGrid = v; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &v) { FCaption = v; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool v) { FShowCaption = v; }
    TStreamFont &CaptionFont() { return FCaptionFont; }
    const TStreamFont &CaptionFont() const { return FCaptionFont; }
    void SetCaptionFont(const TStreamFont &v) { FCaptionFont.Assign(v); }
    bool Invert() const { return FInvert; }
    void SetInvert(bool v) { FInvert = v; }

protected:
    // The fields of the record up to the label format; the horizontal axis
    // appends its label side.
    void writeRecord(BinaryStream &S) const;
    void readRecord(BinaryStream &S, bool legacy);
    // True when a logarithmic axis can be drawn at all: 0 < Min < Max, both finite.
    bool logRangeDrawable() const;
    QString labelText(double value) const;
    // Whether main tick i of a linear axis carries its label.
    bool labelShown(int i) const
    {
        return FShowLabels && i % FLabelEvery == 0 && (!FLabelsMinMaxOnly || i == 0 || i == FSegmentCount);
    }
    /// A label of a logarithmic axis: the mask's text, unless the mask has
    /// too few decimals for the value.
    QString logLabelText(double value) const;
    // Common start of both Draw operations: false when nothing is drawn.
    bool beginDraw(Canvas &ACanvas, int Length) const;
    // Half-length tick of a logarithmic axis with its optional grey grid line.
    void minorTick(Canvas &ACanvas, QPoint tickEnd, QPoint onAxis, QPoint gridEnd) const;

    bool FVisible = false;
    double FMin = 0;
    double FMax = 10;
    int FSegmentCount = 5;
    int FTickLen = 15;
    bool FShowLabels = false;
    TStreamFont FFont;
    bool FLog = false;
    bool FMinGrid = false;
    bool FMainGrid = false;
    QString FCaption;
    bool FShowCaption = true;
    TStreamFont FCaptionFont;
    bool FInvert = false;
    bool FLabelsMinMaxOnly = false;
    int FLabelEvery = 1;
    QString FLabelFormat = QStringLiteral("0.#");
    bool FMinAuto = true;
    bool FMaxAuto = true;
};

/// The mask for the labels of a linear axis whose ticks lie at Min + i *
/// Step: a mask of optional decimals only ("0.#", the default, or "0.##"
/// that this rule made of it for another range) gets as many decimals as
/// the ticks need (at least 1, at most 9), so that each label reads its
/// tick's value (a quarter of 15 is "3.75", not "3.8") whatever range the
/// axis had before; any other mask is a choice kept as it is, and so is
/// the mask where Min or Step cannot be drawn.
QString TickLabelFormat(const QString &Mask, double Min, double Step);
/// That mask set on a linear axis for its own range and segment count.
void ShowTickDigits(TCmAxis &Axis);

enum THorzLabelPos { lpUp, lpdown };

class TCmHorzAxis : public TCmAxis {
public:
    TCmHorzAxis();
    void Draw(Canvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) override;
    void WriteToStream(BinaryStream &S) const override;
    void LoadFromStream(BinaryStream &S) override;
    void LoadLegacy(BinaryStream &S) override;

    THorzLabelPos LabelPos() const { return FLabelPos; }
    void SetLabelPos(THorzLabelPos v) { FLabelPos = v; }

private:
    void load(BinaryStream &S, bool legacy);
    THorzLabelPos FLabelPos = lpUp;
};

// Label text of a linear vertical axis value instead of the format mask.
using TOnGetDepthString = std::function<QString(const QString &Mask, double Depth)>;

class TCmVertAxis : public TCmAxis {
public:
    TCmVertAxis();
    void Draw(Canvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) override;

    bool Leftside() const { return FLeftside; }
    void SetLeftside(bool v) { FLeftside = v; }
    const TOnGetDepthString &OnGetDepthString() const { return FOnGetDepthString; }
    void SetOnGetDepthString(TOnGetDepthString v) { FOnGetDepthString = std::move(v); }

private:
    bool FLeftside = true;
    TOnGetDepthString FOnGetDepthString;
};

} // namespace brv
