#pragma once
// Rectangular blocks of a report page: the title block with company lines
// and logo, and the text headers of the data, analysis, analyses-summary and
// site-plan pages. The page renderers keep one object of each kind, fill its
// texts (already formatted, units included), place it and call Draw on the
// page canvas, whose logical unit is 0.1 mm.
#include "foundation/persist/stream_font.h"

#include "platform/canvas.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace brv {

class TUserField;

// Draws Text broken into lines at spaces (and at line breaks) so that each
// line fits between Left and Right where it can; a single word wider than
// the box stands on its own line. Nothing is clipped. Lines follow each
// other by the height of "Xy". With Draw false only the height is measured.
// Returns the height of all lines.
int DrawWrappedText(Canvas &ACanvas, const QString &Text, int Left, int Top, int Right, bool Centred, bool Draw = true);

// Makes the canvas font smaller a step at a time, down to MinRatio of its
// height, while TooLarge() says the text still does not fit; returns the font
// it started with, for the caller to give back.
CanvasFont ShrinkFontWhile(Canvas &ACanvas, double MinRatio, const std::function<bool()> &TooLarge);

// Draws Text at (X, Y) so that it ends within Width: in the canvas's font
// when it fits, else in a smaller one (down to two thirds of it, centred on
// the same line), else shortened with an ellipsis. The canvas font is given
// back.
void TextOutFitted(Canvas &ACanvas, int X, int Y, int Width, const QString &Text);

// The pen of the grid lines of headers and tables.
void SetGridPen(Canvas &ACanvas, int Width);

class TAbstractHeader {
public:
    TAbstractHeader();
    virtual ~TAbstractHeader() = default;
    TAbstractHeader(const TAbstractHeader &) = delete;
    TAbstractHeader &operator=(const TAbstractHeader &) = delete;

    // Draws the block at (Left, Top) and returns the height it used.
    virtual int Draw(Canvas &ACanvas);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    TStreamFont &DefaultFont() { return FDefaultFont; }
    const TStreamFont &DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const TStreamFont &Value) { FDefaultFont = Value; }

    // Text insets: tx is fixed, ty is worked out again by every Draw.
    int tx = 15;
    int ty = 10;

protected:
    // The report font size can change between pages; every Draw takes it anew.
    void ApplyReportFontSize();

    bool FVisible = true;
    int FTop = 0;
    int FHeight = 250;
    int FLeft = 0;
    int FWidth = 1800;
    TStreamFont FDefaultFont;
};

enum THeaderLayout { hlOrvanne, hlCastemir };

// One line of the company block with the font object that belongs to it.
struct TCompanyLine {
    QString Text;
    TStreamFont Font;
};

class TPageHeader : public TAbstractHeader {
public:
    TPageHeader();

    int Draw(Canvas &ACanvas) override;
    virtual void DrawTitleBlock(Canvas &ACanvas);

    QString Client, ProjectNo, Project, Title;
    TStreamFont &TitleFont() { return FTitleFont; }
    THeaderLayout Layout = hlOrvanne;
    QString LblClient, LblProjectNo, LblProject;
    QList<TCompanyLine> CompanyName;
    bool UseLogo = false;
    bool SmallLogo = true;
    const QImage &Logo() const { return FLogo; }
    const QString &LogoFilename() const { return FLogoFilename; }
    // Loads the picture; a file that cannot be read leaves it empty.
    void SetLogoFilename(const QString &Value);
    QString Enclosure;
    QString PageText;

private:
    TStreamFont FTitleFont;
    QImage FLogo;
    QString FLogoFilename;
};

// Placement of a row of report user fields, shared by the text headers.
struct THeaderUserItem {
    TUserField *Field;
    QString Text;
};

// Common row layout of the text headers.
class TTextHeader : public TAbstractHeader {
public:
    // Writes the user fields that stand at a place of their own on the page.
    // The page calls it after its content: a chart or table fills its area
    // and would hide a field written with the header.
    void DrawMovedUserFields(Canvas &ACanvas);
    void ForgetMovedUserFields() { FMovedFields.clear(); }

protected:
    // Writes Field at (X, Y) when it stands in the header; a field at a
    // place of its own waits for DrawMovedUserFields.
    void DrawUserField(Canvas &ACanvas, TUserField *Field, const QString &Text, int X, int Y);
    struct Layout {
        int rh, x0, x1, x2;
    };
    // Sets the font and ty for n rows and returns the row layout.
    Layout BeginRows(Canvas &ACanvas, int Rows);
    // Divider of the column starting at x (a tx left of it) in row Row.
    void Divider(Canvas &ACanvas, const Layout &L, int Row, int X);
    void LineAcross(Canvas &ACanvas, int Y);
    void TextAt(Canvas &ACanvas, const Layout &L, int Row, int X, const QString &Text);
    // The visible fields of Items in the user row Row, placed by count, with
    // the row's dividers.
    void DrawUserRow(Canvas &ACanvas, const Layout &L, int Row, const QList<THeaderUserItem> &Items);

private:
    QList<THeaderUserItem> FMovedFields;
};

class TDataHeader : public TTextHeader {
public:
    int Draw(Canvas &ACanvas) override;

    QString Location, PerformedBy, DistancePW, WellName, Date, PumpwellName, StaticWaterlevel, Testname,
        LengthMapStr, LengthStr, Discharge;
    bool ShowTTest = false;
    QString TTestText, UserStrTest, UserStrDischarge, UserStrWaterlevel;
};

class TAnalysisHeader : public TTextHeader {
public:
    int Draw(Canvas &ACanvas) override;

    QString Testname, AnalysisCreatedBy, Date, AnalysisDate, Location, PumpwellName, LengthMapStr, DistancePW,
        AnalysisName, PerformedBy, LengthStr, Thickness, Discharge, UserStrDischarge, UserStrTest, UserStrAnalysis,
        Lithology;
    bool ShowLithology = false;

protected:
    // Rows 0 and 1, shared with the summary header.
    void DrawTestRows(Canvas &ACanvas, const Layout &L);
    QString ThicknessText() const;
};

class TAnalysisSumHeader : public TAnalysisHeader {
public:
    int Draw(Canvas &ACanvas) override;
};

// Size of the well legend picture of the site plan, 0.1 mm.
inline constexpr int WellImageWidth = 400;
inline constexpr int WellImageHeight = 600;
// The well legend picture (casing, screen, water level, ground) stretched
// into the rectangle.
void DrawWellImage(Canvas &ACanvas, int Left, int Top, int Right, int Bottom);

class TMapHeader : public TAbstractHeader {
public:
    int Draw(Canvas &ACanvas) override;

    QString Scale, Location, LengthMapStr, Y1, X1;
    bool DrawLocationOnly = false;
};

} // namespace brv
