#include "reports/report_header.h"

#include "drawing/chart_tools.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "reports/report_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace brv {

namespace {

const QString kXy = QStringLiteral("Xy");

// Breaks one paragraph into lines that fit Width where the words allow.
QStringList wrapParagraph(Canvas &ACanvas, const QString &Paragraph, int Width)
{
    QStringList lines;
    QString current;
    for (const QString &word : Paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && ACanvas.textWidth(candidate) > Width) {
            lines.append(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    lines.append(current);
    return lines;
}

} // namespace

int DrawWrappedText(Canvas &ACanvas, const QString &Text, int Left, int Top, int Right, bool Centred, bool Draw)
{
    if (Text.isEmpty())
        return 0;
    const int lineHeight = ACanvas.textHeight(kXy);
    const int width = Right - Left;
    int y = Top;
    const QStringList paragraphs = Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &paragraph : paragraphs) {
        for (const QString &line : wrapParagraph(ACanvas, paragraph, width)) {
            if (Draw) {
                const int x = Centred ? Left + (width - ACanvas.textWidth(line)) / 2 : Left;
                ACanvas.textOut(x, y, line);
            }
            y += lineHeight;
        }
    }
    return y - Top;
}

CanvasFont ShrinkFontWhile(Canvas &ACanvas, double MinRatio, const std::function<bool()> &TooLarge)
{
    const CanvasFont font = ACanvas.font();
    // Heights of either sign (cell or character height): the magnitude
    // shrinks by one logical unit a step.
    const int smallest = static_cast<int>(std::lround(std::abs(font.height) * MinRatio));
    CanvasFont smaller = font;
    while (std::abs(smaller.height) > std::max(smallest, 1) && TooLarge()) {
        smaller.height += smaller.height < 0 ? 1 : -1;
        ACanvas.setFont(smaller);
    }
    return font;
}

void TextOutFitted(Canvas &ACanvas, int X, int Y, int Width, const QString &Text)
{
    if (Text.isEmpty())
        return;
    if (Width <= 0 || ACanvas.textWidth(Text) <= Width) {
        ACanvas.textOut(X, Y, Text);
        return;
    }
    const int lineHeight = ACanvas.textHeight(kXy);
    const CanvasFont font =
        ShrinkFontWhile(ACanvas, 2.0 / 3.0, [&] { return ACanvas.textWidth(Text) > Width; });
    QString shown = Text;
    if (ACanvas.textWidth(shown) > Width) {
        const QString ellipsis = QStringLiteral("\u2026");
        while (!shown.isEmpty() && ACanvas.textWidth(shown + ellipsis) > Width)
            shown.chop(1);
        shown += ellipsis;
    }
    ACanvas.textOut(X, Y + (lineHeight - ACanvas.textHeight(kXy)) / 2, shown);
    ACanvas.setFont(font);
}

void SetGridPen(Canvas &ACanvas, int Width) { ACanvas.setPen(CanvasPen{clBlack, Width, PenStyle::Solid, PenMode::Copy}); }

// --- TAbstractHeader ---------------------------------------------------------

TAbstractHeader::TAbstractHeader() { ApplyReportFontSize(); }

int TAbstractHeader::Draw(Canvas &) { return 0; }

void TAbstractHeader::ApplyReportFontSize() { FDefaultFont.SetSize(Preferences().Fontsize); }

// --- TPageHeader -------------------------------------------------------------

TPageHeader::TPageHeader()
{
    FTitleFont.SetBold(true);
    for (const QString &line : DefaultCompanyLines())
        CompanyName.append(TCompanyLine{line, TStreamFont()});
}

void TPageHeader::SetLogoFilename(const QString &Value)
{
    FLogoFilename = Value;
    FLogo = QImage();
    if (!Value.isEmpty() && !FLogo.load(Value))
        FLogo = QImage();
}

int TPageHeader::Draw(Canvas &ACanvas)
{
    ApplyReportFontSize();
    ACanvas.brush().color = clWhite;
    ACanvas.brush().style = BrushStyle::Clear;
    LblProject = ReportText("Project:");
    LblProjectNo = ReportText("Number:");
    LblClient = ReportText("Client:");
    if (Layout == hlOrvanne)
        DrawTitleBlock(ACanvas);
    return FHeight;
}

void TPageHeader::DrawTitleBlock(Canvas &ACanvas)
{
    const int right = FLeft + FWidth;
    const int bottom = FTop + FHeight;
    const CanvasBrush savedBrush = ACanvas.brush();
    ACanvas.brush().style = BrushStyle::Clear;
    SetGridPen(ACanvas, 4);
    ACanvas.rectangle(FLeft, FTop, right, bottom);

    SetGridPen(ACanvas, 2);
    const int xm = FLeft + FWidth / 2;
    const int s = FHeight / 4;
    ACanvas.line(xm, FTop, xm, bottom);
    for (int y : {FTop + s, FTop + FHeight / 2, bottom - s})
        ACanvas.line(xm, y, right, y);

    FTitleFont.SetCanvasFont(&ACanvas);
    const int ht = static_cast<int>(std::nearbyint((FHeight / 4.0 - ACanvas.textHeight(Title)) / 2.0));
    ACanvas.textOut(xm + tx, FTop + ht, Title);

    FDefaultFont.SetCanvasFont(&ACanvas);
    const int hd = static_cast<int>(std::nearbyint((FHeight / 4.0 - ACanvas.textHeight(kXy)) / 2.0));
    QString enclosure = Enclosure;
    if (!PageText.isEmpty())
        enclosure += QLatin1Char(' ') + PageText;
    TextOutAligned(ACanvas, enclosure, right - tx, 1, FTop + hd);

    const int w = std::max({ACanvas.textWidth(LblProject), ACanvas.textWidth(LblProjectNo),
                            ACanvas.textWidth(LblClient)});
    const struct {
        const QString &label, &value;
        int rowTop;
    } rows[] = {{LblProject, Project, FTop + s}, {LblProjectNo, ProjectNo, FTop + FHeight / 2},
                {LblClient, Client, bottom - s}};
    for (const auto &row : rows) {
        ACanvas.textOut(xm + tx, row.rowTop + hd, row.label);
        ACanvas.textOut(xm + tx + w + 10, row.rowTop + hd, row.value);
    }

    if (UseLogo && !FLogo.isNull() && FLogo.width() > 0 && FLogo.height() > 0) {
        const int l = FLeft + 2, t = FTop + 2;
        const int r = SmallLogo ? FLeft + FHeight - 3 : xm - 3;
        const int b = bottom - 3;
        const qint64 tw = r - l, th = b - t, pw = FLogo.width(), ph = FLogo.height();
        int bl = l, bt = t, br = r, bb = b;
        if (tw * ph > th * pw) { // the target is relatively wider: strips left and right
            const int strip = static_cast<int>((tw - th * pw / ph) / 2);
            bl += strip;
            br -= strip;
        } else if (tw * ph < th * pw) {
            const int strip = static_cast<int>((th - tw * ph / pw) / 2);
            bt += strip;
            bb -= strip;
        }
        ACanvas.stretchDraw(QRect(bl, bt, br - bl, bb - bt), FLogo);
    }

    if (!UseLogo || SmallLogo) {
        const int o = UseLogo ? FHeight : 0;
        CompanyFont().SetCanvasFont(&ACanvas);
        int y = FTop + ty;
        for (const TCompanyLine &line : CompanyName) {
            ACanvas.textOut(FLeft + tx + o, y, line.Text);
            y += ACanvas.textHeight(line.Text);
        }
        FDefaultFont.SetCanvasFont(&ACanvas);
    }
    ACanvas.setBrush(savedBrush);
}

// --- common text-header rows -------------------------------------------------

TTextHeader::Layout TTextHeader::BeginRows(Canvas &ACanvas, int Rows)
{
    FMovedFields.clear(); // of a page drawn before that did not get to write them
    ApplyReportFontSize();
    FDefaultFont.SetCanvasFont(&ACanvas);
    ACanvas.brush().style = BrushStyle::Clear;
    SetGridPen(ACanvas, 2);
    Layout L;
    L.rh = FHeight / Rows;
    ty = (L.rh - ACanvas.textHeight(kXy)) / 2;
    L.x0 = FLeft + tx;
    L.x1 = L.x0 + FWidth / 3;
    L.x2 = L.x0 + 2 * FWidth / 3;
    return L;
}

void TTextHeader::Divider(Canvas &ACanvas, const Layout &L, int Row, int X)
{
    ACanvas.line(X - tx, FTop + Row * L.rh, X - tx, FTop + (Row + 1) * L.rh);
}

void TTextHeader::LineAcross(Canvas &ACanvas, int Y) { ACanvas.line(FLeft, Y, FLeft + FWidth, Y); }

void TTextHeader::TextAt(Canvas &ACanvas, const Layout &L, int Row, int X, const QString &Text)
{
    // A text too long for its cell gets a smaller font or an ellipsis
    // instead of running into the next cell: in the first row each of the
    // three cells has a text; the right-hand cell ends at the frame in
    // every row.
    // A cell's divider is a tx left of the next column's text.
    int right = 0;
    if (Row == 0 && X == L.x0)
        right = L.x1 - 2 * tx;
    else if (Row == 0 && X == L.x1)
        right = L.x2 - 2 * tx;
    else if (X == L.x2)
        right = FLeft + FWidth - tx;
    TextOutFitted(ACanvas, X, FTop + Row * L.rh + ty, right - X, Text);
}

void TTextHeader::DrawUserField(Canvas &ACanvas, TUserField *Field, const QString &Text, int X, int Y)
{
    if (!Field || !Field->Visible())
        return;
    if (Field->DefaultPos())
        Field->Draw(&ACanvas, Field->Caption() + QStringLiteral(": ") + Text, FDefaultFont, X, Y);
    else
        FMovedFields.append({Field, Text});
}

void TTextHeader::DrawMovedUserFields(Canvas &ACanvas)
{
    if (FMovedFields.isEmpty())
        return;
    const CanvasFont savedFont = ACanvas.font();
    const CanvasBrush savedBrush = ACanvas.brush();
    // The page's content may have left a solid brush or its own font.
    ACanvas.brush().style = BrushStyle::Clear;
    FDefaultFont.SetCanvasFont(&ACanvas);
    for (const THeaderUserItem &item : std::as_const(FMovedFields))
        item.Field->Draw(&ACanvas, item.Field->Caption() + QStringLiteral(": ") + item.Text, FDefaultFont, 0, 0);
    FMovedFields.clear();
    ACanvas.setFont(savedFont);
    ACanvas.setBrush(savedBrush);
}

void TTextHeader::DrawUserRow(Canvas &ACanvas, const Layout &L, int Row, const QList<THeaderUserItem> &Items)
{
    QList<THeaderUserItem> visible;
    for (const THeaderUserItem &item : Items)
        if (item.Field && item.Field->Visible())
            visible.append(item);
    const int half = FLeft + FWidth / 2;
    const int y = FTop + Row * L.rh + ty;
    const int xs[3] = {L.x0, visible.size() == 2 ? half : L.x1, L.x2};
    for (qsizetype i = 0; i < visible.size() && i < 3; ++i)
        DrawUserField(ACanvas, visible[i].Field, visible[i].Text, xs[i], y);
    FDefaultFont.SetCanvasFont(&ACanvas); // a field with its own font may have changed it
    const int top = FTop + Row * L.rh, bottom = top + L.rh;
    if (visible.size() == 2) {
        ACanvas.line(half, top, half, bottom);
    } else if (visible.size() >= 3) {
        Divider(ACanvas, L, Row, L.x1);
        Divider(ACanvas, L, Row, L.x2);
    }
}

namespace {

bool anyVisible(std::initializer_list<const TUserField *> fields)
{
    for (const TUserField *f : fields)
        if (f && f->Visible())
            return true;
    return false;
}

} // namespace

// --- TDataHeader -------------------------------------------------------------

int TDataHeader::Draw(Canvas &ACanvas)
{
    const bool userRow = anyVisible({TestField, DischargeField, WaterlevelField});
    const int rows = 3 + (userRow ? 1 : 0) + (ShowTTest ? 3 : 0);
    const Layout L = BeginRows(ACanvas, rows);

    TextAt(ACanvas, L, 0, L.x0, ReportText("Location:") + QLatin1Char(' ') + Location);
    TextAt(ACanvas, L, 0, L.x1, Testname);
    TextAt(ACanvas, L, 0, L.x2, PumpwellName);
    TextAt(ACanvas, L, 1, L.x0, ReportText("Test Conducted by:") + QLatin1Char(' ') + PerformedBy);
    TextAt(ACanvas, L, 1, L.x1, ReportText("Test Date:") + QLatin1Char(' ') + Date);
    TextAt(ACanvas, L, 1, L.x2, Discharge);
    TextAt(ACanvas, L, 2, L.x0, WellName);
    TextAt(ACanvas, L, 2, L.x1, StaticWaterlevel);
    TextAt(ACanvas, L, 2, L.x2, DistancePW);

    for (int row = 1; row <= 3; ++row)
        LineAcross(ACanvas, FTop + row * L.rh);
    Divider(ACanvas, L, 0, L.x1);
    Divider(ACanvas, L, 0, L.x2);
    Divider(ACanvas, L, 1, L.x2);
    Divider(ACanvas, L, 2, L.x1);
    Divider(ACanvas, L, 2, L.x2);

    int nextRow = 3;
    if (userRow) {
        DrawUserRow(ACanvas, L, 3,
                    {{TestField, UserStrTest}, {WaterlevelField, UserStrWaterlevel}, {DischargeField, UserStrDischarge}});
        LineAcross(ACanvas, FTop + 4 * L.rh);
        nextRow = 4;
    }
    if (ShowTTest) {
        const int top = FTop + nextRow * L.rh + ty / 2;
        DrawWrappedText(ACanvas, TTestText, L.x0, top, FLeft + FWidth - tx, false);
        LineAcross(ACanvas, FTop + FHeight);
    }
    return FHeight;
}

// --- TAnalysisHeader ---------------------------------------------------------

void TAnalysisHeader::DrawTestRows(Canvas &ACanvas, const Layout &L)
{
    TextAt(ACanvas, L, 0, L.x0, ReportText("Location:") + QLatin1Char(' ') + Location);
    TextAt(ACanvas, L, 0, L.x1, Testname);
    TextAt(ACanvas, L, 0, L.x2, PumpwellName);
    TextAt(ACanvas, L, 1, L.x0, ReportText("Test Conducted by:") + QLatin1Char(' ') + PerformedBy);
    TextAt(ACanvas, L, 1, L.x2, ReportText("Test Date:") + QLatin1Char(' ') + Date);
}

QString TAnalysisHeader::ThicknessText() const
{
    if (Thickness.isEmpty())
        return ReportText("Aquifer Thickness") + QLatin1Char(':');
    return ReportText("Aquifer Thickness") + QStringLiteral(": ") + Thickness + QLatin1Char(' ') + LengthStr;
}

int TAnalysisHeader::Draw(Canvas &ACanvas)
{
    const bool userRow = anyVisible({TestField, DischargeField, AnalysisField});
    const int rows = userRow ? 5 : 4;
    const Layout L = BeginRows(ACanvas, rows);

    DrawTestRows(ACanvas, L);
    TextAt(ACanvas, L, 2, L.x0, ReportText("Analysis Performed by") + QStringLiteral(": ") + AnalysisCreatedBy);
    TextAt(ACanvas, L, 2, L.x1, AnalysisName);
    TextAt(ACanvas, L, 2, L.x2, ReportText("Analysis Date") + QStringLiteral(": ") + AnalysisDate);
    TextAt(ACanvas, L, 3, L.x0,
           ShowLithology ? ReportText("Lithology") + QStringLiteral(": ") + Lithology : ThicknessText());
    if (!Discharge.isEmpty())
        TextAt(ACanvas, L, 3, L.x1, Discharge);
    if (userRow)
        DrawUserRow(ACanvas, L, 4,
                    {{TestField, UserStrTest}, {AnalysisField, UserStrAnalysis}, {DischargeField, UserStrDischarge}});

    for (int row = 1; row < rows; ++row)
        LineAcross(ACanvas, FTop + row * L.rh);
    LineAcross(ACanvas, FTop + FHeight);
    for (int row : {0, 2})
        Divider(ACanvas, L, row, L.x1);
    if (!Discharge.isEmpty())
        Divider(ACanvas, L, 3, L.x1);
    for (int row = 0; row <= 2; ++row)
        Divider(ACanvas, L, row, L.x2);
    return FHeight;
}

// --- TAnalysisSumHeader ------------------------------------------------------

int TAnalysisSumHeader::Draw(Canvas &ACanvas)
{
    const bool testVisible = TestField && TestField->Visible();
    const bool dischargeVisible = DischargeField && DischargeField->Visible();
    const int rows = testVisible || dischargeVisible ? 4 : 3;
    const Layout L = BeginRows(ACanvas, rows);

    DrawTestRows(ACanvas, L);
    TextAt(ACanvas, L, 2, L.x0, ThicknessText());
    if (!Discharge.isEmpty())
        TextAt(ACanvas, L, 2, L.x1, Discharge);
    const int y = FTop + 3 * L.rh + ty;
    if (testVisible)
        DrawUserField(ACanvas, TestField, UserStrTest, L.x0, y);
    if (dischargeVisible)
        DrawUserField(ACanvas, DischargeField, UserStrDischarge, testVisible ? L.x1 : L.x0, y);
    FDefaultFont.SetCanvasFont(&ACanvas);

    for (int row = 1; row <= rows; ++row)
        LineAcross(ACanvas, FTop + row * L.rh);
    Divider(ACanvas, L, 0, L.x1);
    Divider(ACanvas, L, 0, L.x2);
    Divider(ACanvas, L, 1, L.x2);
    if (!Discharge.isEmpty())
        Divider(ACanvas, L, 2, L.x1);
    if (testVisible && dischargeVisible)
        Divider(ACanvas, L, 3, L.x1);
    return FHeight;
}

// --- TMapHeader --------------------------------------------------------------

void DrawWellImage(Canvas &ACanvas, int Left, int Top, int Right, int Bottom)
{
    // Drawn on a 40 x 60 grid and scaled into the rectangle.
    const auto X = [&](int gx) { return Left + (Right - Left) * gx / 40; };
    const auto Y = [&](int gy) { return Top + (Bottom - Top) * gy / 60; };
    const CanvasPen savedPen = ACanvas.pen();
    const CanvasBrush savedBrush = ACanvas.brush();
    SetGridPen(ACanvas, 2);
    // ground surface
    ACanvas.line(X(0), Y(10), X(40), Y(10));
    for (int gx = 2; gx < 40; gx += 4)
        ACanvas.line(X(gx), Y(10), X(gx - 2), Y(12));
    // casing above the screen
    ACanvas.brush() = CanvasBrush{clWhite, BrushStyle::Clear};
    ACanvas.rectangle(X(16), Y(4), X(24), Y(36));
    // screen: a slotted section down to the bottom of the well
    ACanvas.rectangle(X(16), Y(36), X(24), Y(56));
    for (int gy = 38; gy < 56; gy += 2) {
        ACanvas.line(X(17), Y(gy), X(19), Y(gy));
        ACanvas.line(X(21), Y(gy), X(23), Y(gy));
    }
    // static water level with its triangle
    ACanvas.line(X(4), Y(22), X(36), Y(22));
    ACanvas.brush() = CanvasBrush{clBlack, BrushStyle::Solid};
    ACanvas.polygon({QPoint(X(28), Y(19)), QPoint(X(32), Y(19)), QPoint(X(30), Y(22))});
    ACanvas.setPen(savedPen);
    ACanvas.setBrush(savedBrush);
}

int TMapHeader::Draw(Canvas &ACanvas)
{
    ApplyReportFontSize();
    FDefaultFont.SetCanvasFont(&ACanvas);
    ty = (50 - ACanvas.textHeight(kXy)) / 2;
    SetGridPen(ACanvas, 2);
    const int x0 = FLeft + tx;
    const int x1 = x0 + FWidth / 3;
    const int x2 = x0 + 2 * FWidth / 3;
    // Beside the scale and origin the location keeps to its third.
    const QString location = ReportText("Location:") + QLatin1Char(' ') + Location;
    if (DrawLocationOnly)
        TextOutFitted(ACanvas, x0, FTop + ty, FLeft + FWidth - tx - x0, location);
    else
        TextOutFitted(ACanvas, x0, FTop + ty, x1 - 2 * tx - x0, location);
    if (!DrawLocationOnly) {
        TextOutFitted(ACanvas, x1, FTop + ty, x2 - 2 * tx - x1, ReportText("Scale 1:") + Scale);
        TextOutFitted(ACanvas, x2, FTop + ty, FLeft + FWidth - tx - x2,
                      Format(ReportText("Map Origin [%s] X: %s   Y: %s"), {LengthMapStr, X1, Y1}));
        for (int x : {x1, x2})
            ACanvas.line(x - tx, FTop, x - tx, FTop + FHeight);
    }
    ACanvas.brush().style = BrushStyle::Clear;
    ACanvas.rectangle(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    if (Preferences().WellImage && DrawLocationOnly)
        DrawWellImage(ACanvas, FLeft + 200, FTop + 100, FLeft + 200 + WellImageWidth, FTop + 100 + WellImageHeight);
    return FHeight;
}

} // namespace brv
