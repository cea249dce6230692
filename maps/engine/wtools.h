#pragma once
// Base types and small routines of the world-coordinate plotting engine:
// world points and rectangles, the base of every drawable engine object, the
// 16-colour palette, the aspect fit of a pixel rectangle to a world
// rectangle, rotation about a centre and the number texts of the axes.
//
// The engine draws with QPainter on an offscreen image and never dispatches
// window messages while it draws, so there is no message pump here; it has no
// printer or metafile output either (the engine draws only DXF backgrounds
// into images).
#include "platform/color.h"

#include <QString>

namespace brv {

/// A world point.
struct TFPoint {
    double X = 0;
    double Y = 0;
};

/// A world rectangle or segment, fields in the order Left, Bottom, Top,
/// Right. As a rectangle x runs from Left to Right and y from Bottom to Top;
/// as a segment it runs from (Left, Bottom) to (Right, Top).
struct TFRect {
    double Left = 0;
    double Bottom = 0;
    double Top = 0;
    double Right = 0;
    TFPoint A() const { return {Left, Bottom}; }
    TFPoint B() const { return {Top, Right}; }
};

/// A pixel rectangle as the drawing routines use it: Right and Bottom are
/// the far edges.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPixelRect &) const = default;
};

struct TPixelPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPixelPoint &) const = default;
};

/// Base of every drawable engine object (layers of data, map entities, axes,
/// legend items). A new object has size 0, colour black and is not visible.
class TAbstract {
public:
    virtual ~TAbstract() = default;
    virtual void SetColor(TColor value) { FColor = value; }
    virtual TColor GetColor() const { return FColor; }
    virtual void Draw() {}

    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TColor Color() const { return GetColor(); }

protected:
    int FSize = 0;
    TColor FColor = 0;
    bool FVisible = false;
};

/// One clip flag for every canvas of the engine (set and cleared by the clip
/// operations of the graph and of the drawing tools).
extern bool ClipActive;

TFRect FRect(double x1, double y1, double x2, double y2);
TFPoint FPoint(double x, double y);
void SwapInt(int &a, int &b);
/// Left -= dx, Right += dx, Top -= dy, Bottom += dy.
void GrowRect(TPixelRect &r, int dx, int dy);
/// Shrinks r at its top-left corner to the aspect of w, y exaggerated by
/// `exaggerate`; 0 leaves r as it is. A world without width or height, or
/// one that is not finite, leaves r unchanged too.
void FitRectToWorld(TPixelRect &r, const TFRect &w, double exaggerate);
/// Palette colour 0..15, black for any other index.
TColor ColorFromIndex(int index);
/// First palette index of the colour, 0 when it is not in the palette.
int IndexFromColor(TColor color);
/// p rotated about centre by -angle (radians): clockwise for a positive
/// angle when y grows upwards.
TFPoint RotatePoint(const TFPoint &p, const TFPoint &centre, double angle);

/// Number texts of the engine ("." as decimal separator, no thousands
/// separator). The count of leading blanks removed by the last TrimNumberText
/// is shared with FormatFixedWidth, as in the tick normalisation.
void TrimNumberText(QString &s, int mode);
QString FormatSignificant(int digits, int mode, double x);
QString FormatFixedWidth(int width, int mode, double x);
/// The leading blanks that the last TrimNumberText removed.
int TrimmedBlankCount();

/// Reads an engine number text back ("." as separator, C locale whatever the
/// process's locale). False for anything that is not a finite number.
bool EngineTextToFloat(const QString &text, double &value);

} // namespace brv
