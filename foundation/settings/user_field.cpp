/*
 * Keeps a captioned text line in the settings and paints it on a report page. Saving and loading
 * build the same keys from the field's name, so a field renamed in between no longer finds its
 * values. Drawing uses either the caller's position or the field's own, while the selection frame
 * and the page rectangle share one measuring helper and therefore agree. The canvas font, pen and
 * brush are shared with whoever draws next, so each method that changes them sets them again
 * before returning.
 */
#include "foundation/settings/user_field.h"

#include "foundation/settings_read.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdint>

namespace brv {

namespace {
const QString kUserSection = QStringLiteral("User");
const QString kUserFontsSection = QStringLiteral("User\\Fonts");
const QString kSeparator = QStringLiteral(": ");

// Positions come from the settings, where any integer may stand; no page
// reaches this far (about 27 km in 0.1 mm), and keeping coordinates and
// extents within it lets their sums stay inside int.
constexpr std::int64_t kPageLimit = std::int64_t{1} << 28;

// The clamp comes before the narrowing to int: a stored 2147483647 mm becomes 21474836470 units in
// 64 bits and ends as 268435456. Two such limits add up to 2^29, well inside int.
int clampToPage(std::int64_t v) { return static_cast<int>(std::clamp(v, -kPageLimit, kPageLimit)); }

// Page units of 0.1 mm of a position in whole millimetres.
int pageUnits(int mm) { return clampToPage(std::int64_t{mm} * 10); }
} // namespace

TUserField::TUserField(const QString &AName) : FName(AName) {}

void TUserField::WriteToReg(IniAccess &R) const
{
    R.WriteBool(kUserSection, FName + QStringLiteral("Visible"), FVisible);
    R.WriteString(kUserSection, FName + QStringLiteral("Caption"), FCaption);
    R.WriteBool(kUserSection, FName + QStringLiteral("DefFont"), FDefaultFont);
    R.WriteBool(kUserSection, FName + QStringLiteral("DefPos"), FDefaultPos);
    R.WriteInteger(kUserSection, FName + QStringLiteral("PosX"), FX);
    R.WriteInteger(kUserSection, FName + QStringLiteral("PosY"), FY);
    FFont.WriteToIniFile(&R, kUserFontsSection, FName);
}

void TUserField::ReadFromReg(const IniAccess &R)
{
    // The locals start from the current fields because ReadSetting leaves its argument alone on
    // failure; each value then survives independently of the others.
    bool visible = FVisible, defFont = FDefaultFont, defPos = FDefaultPos;
    QString caption = FCaption;
    int x = FX, y = FY;
    ReadSetting(R, kUserSection, FName + QStringLiteral("Visible"), visible);
    ReadSetting(R, kUserSection, FName + QStringLiteral("Caption"), caption);
    ReadSetting(R, kUserSection, FName + QStringLiteral("DefFont"), defFont);
    ReadSetting(R, kUserSection, FName + QStringLiteral("DefPos"), defPos);
    ReadSetting(R, kUserSection, FName + QStringLiteral("PosX"), x);
    ReadSetting(R, kUserSection, FName + QStringLiteral("PosY"), y);
    SetVisible(visible);
    SetCaption(caption);
    SetDefaultFont(defFont);
    SetDefaultPos(defPos);
    SetX(x);
    SetY(y);
    FFont.ReadFromIniFile(&R, kUserFontsSection, FName);
}

void TUserField::Draw(Canvas *ACanvas, const QString &AText, const TStreamFont &TheDefaultFont, int xPos,
                      int yPos) const
{
    if (!ACanvas || !FVisible)
        return;
    const QString text = AText.startsWith(kSeparator) ? AText.mid(kSeparator.size()) : AText;
    // With the default font chosen nothing is set here, so the caller must already have put that
    // font on the canvas.
    if (!FDefaultFont)
        FFont.SetCanvasFont(ACanvas);
    if (FDefaultPos)
        ACanvas->textOut(xPos, yPos, text);
    else
        ACanvas->textOut(pageUnits(FX), pageUnits(FY), text);
    // Puts the default font back, or the next field that relies on it would print in this field's
    // font.
    if (!FDefaultFont)
        TheDefaultFont.SetCanvasFont(ACanvas);
}

QRect TUserField::selectionRect(Canvas *ACanvas, const QString &AText) const
{
    // Measuring needs the field's own font on the canvas. There is no null check here; both
    // callers make it first.
    const CanvasFont saved = ACanvas->font();
    if (!FDefaultFont)
        FFont.SetCanvasFont(ACanvas);
    const QSize extent = ACanvas->textExtent(FCaption + kSeparator + AText);
    ACanvas->setFont(saved);
    return QRect(pageUnits(FX), pageUnits(FY), clampToPage(extent.width()), clampToPage(extent.height()));
}

void TUserField::DrawSelected(Canvas *ACanvas, const QString &AText, const TStreamFont &) const
{
    if (!ACanvas || !FVisible || !FSelected || FDefaultPos)
        return;
    const QRect r = selectionRect(ACanvas, AText);
    const CanvasPen savedPen = ACanvas->pen();
    const CanvasBrush savedBrush = ACanvas->brush();
    ACanvas->setPen(CanvasPen{static_cast<CanvasColor>(clBlue), 0, PenStyle::Dash, PenMode::Copy});
    // A frame only: the text under it must stay readable.
    ACanvas->brush().style = BrushStyle::Clear;
    // The far corner is computed from the width and height because QRect::right() and bottom()
    // would fall one unit short.
    ACanvas->rectangle(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    ACanvas->setPen(savedPen);
    ACanvas->setBrush(savedBrush);
}

QRect TUserField::GetDrawRect(Canvas *ACanvas, const QString &AText, const TStreamFont &) const
{
    if (!ACanvas || !FVisible || FDefaultPos)
        return QRect(0, 0, 0, 0);
    return selectionRect(ACanvas, AText);
}

} // namespace brv
