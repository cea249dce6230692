#include "model/well_capacity.h"

#include "model/field_test.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "reports/report_text.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace brv {

namespace {

QString SpecCapText(const char *source) { return QCoreApplication::translate("brv::TSpecCap", source); }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The report block's font: Arial, 4 mm, over a clear background.
void tableFont(Canvas &ACanvas)
{
    ACanvas.font().name = QStringLiteral("Arial");
    ACanvas.font().height = 40;
    ACanvas.brush().style = BrushStyle::Clear;
}

} // namespace

// ---------------------------------------------------------------- TSpecCap

void TSpecCap::ReadData(BinaryStream &S)
{
    FAX = S.readDouble();
    FBX = S.readDouble();
    TAnalysis::ReadData(S);
}

void TSpecCap::WriteData(BinaryStream &S) const
{
    S.writeDouble(FAX);
    S.writeDouble(FBX);
    TAnalysis::WriteData(S);
}

const TDatalist *TSpecCap::StepSeries() const
{
    const auto *pump = dynamic_cast<const TPumptest *>(Test());
    return pump ? pump->DischargeWaterlevel() : nullptr;
}

QString TSpecCap::AnalysisLineText() const { return SpecCapText("Fitted straight line"); }
QString TSpecCap::ChartXAxisName() const { return SpecCapText("Discharge axis"); }
QString TSpecCap::DefaultTopAxisCaption() const { return SpecCapText("Discharge"); }

QString TSpecCap::TopAxisUnitText() const
{
    if (!Preferences().UnitLabels || !Test())
        return QString();
    return QStringLiteral(" [") + Test()->StrDischarge() + QLatin1Char(']');
}

QString TSpecCap::MethodDescription() const
{
    return SpecCapText("<FONT face=\"Tahoma\">The <B>specific capacity C</B> is calculated using the drawdown at "
                       "steady-state flow of different discharge rates.</FONT>");
}

double TSpecCap::MaxDrawdown() const
{
    const TDatalist *series = StepSeries();
    return series ? series->MaxY() : NaN;
}

double TSpecCap::MaxTime() const
{
    const TDatalist *series = StepSeries();
    return series ? series->MaxX() : NaN;
}

void TSpecCap::ConvertLength(TConvType NewLength)
{
    TAnalysis::ConvertLength(NewLength);
    if (!Test())
        return;
    const double f = Convert(1.0, Test()->Unit_L(), NewLength);
    FAX *= f;
    FBX *= f;
}

void TSpecCap::ConvertDischarge(TConvType NewDischarge)
{
    if (Test())
        FAX /= Convert(1.0, Test()->Unit_Dis(), NewDischarge);
}

double TSpecCap::GetC() const
{
    if (FAX == 0 || std::isnan(FAX) || !Test())
        return 0;
    const TTest &t = *Test();
    const double metresPerLength = Convert(1.0, t.Unit_L(), units::m);
    const double lengthPerMetre = Convert(1.0, units::m, t.Unit_L());
    const double timePerSecond = Convert(1.0, units::s, t.Unit_T());
    return Convert(1 / FAX, t.Unit_Dis(), units::m3_s) / metresPerLength * lengthPerMetre * lengthPerMetre /
           timePerSecond;
}

void TSpecCap::SetC(double Value)
{
    if (!Test())
        return;
    const TTest &t = *Test();
    const double metresPerLength = Convert(1.0, t.Unit_L(), units::m);
    const double lengthPerMetre = Convert(1.0, units::m, t.Unit_L());
    const double secondsPerTime = Convert(1.0, t.Unit_T(), units::s);
    const double x = Convert(Value / secondsPerTime * metresPerLength * metresPerLength / lengthPerMetre, units::m3_s,
                             t.Unit_Dis());
    FAX = x > 0 ? 1 / x : 0;
}

int TSpecCap::DrawTable(Canvas &ACanvas, int Top, int Left, int)
{
    tableFont(ACanvas);
    const QString unit = Test() ? Test()->StrLength() + QStringLiteral("²/") + Test()->StrTime() : QString();
    const QString text =
        Format(SpecCapText("C [%s]: "), {unit}) + FormatFloat(QStringLiteral("0.00000"), GetC());
    ACanvas.textOut(Left + 100, Top + 20, text);
    return ACanvas.textHeight(text) + 50;
}

// ---------------------------------------------------------------- TWellLosses

QString TWellLosses::DefaultLeftAxisCaption() const { return SpecCapText("Specific drawdown"); }

QString TWellLosses::LeftAxisUnitText() const
{
    if (!Preferences().UnitLabels || !Test())
        return QString();
    return QStringLiteral(" [") + Test()->StrTime() + QLatin1Char('/') + Test()->StrLength() + QStringLiteral("²]");
}

QString TWellLosses::MethodDescription() const
{
    return SpecCapText("<FONT face=\"Tahoma\">The <B>linear head losses B and non-linear well losses C</B> are "
                       "calculated using the drawdown data of a step-drawdown test.</FONT>");
}

TVec TWellLosses::specificDrawdowns() const
{
    const auto *pump = dynamic_cast<const TPumptest *>(Test());
    if (!pump)
        return TVec();
    TMtx plot;
    pump->WellLossesFromSeries(plot, nullptr);
    return plot.Rows() > 0 ? plot.Col(1) : TVec();
}

double TWellLosses::MaxDrawdown() const
{
    const TVec v = specificDrawdowns();
    return v.IsEmpty() ? 1 : v.Max();
}

double TWellLosses::MinDrawdown(bool) const
{
    const TVec v = specificDrawdowns();
    return v.IsEmpty() ? 0 : v.Min();
}

void TWellLosses::ConvertLength(TConvType NewLength)
{
    if (!Test())
        return;
    const double f = Convert(1.0, Test()->Unit_L(), NewLength);
    FAX /= f * f;
    FBX /= f * f;
}

void TWellLosses::ConvertDischarge(TConvType NewDischarge) { TSpecCap::ConvertDischarge(NewDischarge); }

void TWellLosses::ConvertTime(TConvType NewTime)
{
    if (!Test())
        return;
    const double f = Convert(1.0, Test()->Unit_T(), NewTime);
    FAX *= f;
    FBX *= f;
}

namespace {

// Turns a discharge in the test's unit into its length unit cubed per time
// unit.
double dischargeToVolumeRate(const TTest &t)
{
    const double lengthPerMetre = Convert(1.0, units::m, t.Unit_L());
    const double timePerSecond = Convert(1.0, units::s, t.Unit_T());
    return Convert(1.0, t.Unit_Dis(), units::m3_s) * lengthPerMetre * lengthPerMetre * lengthPerMetre / timePerSecond;
}

} // namespace

double TWellLosses::GetC() const { return Test() ? FAX / dischargeToVolumeRate(*Test()) : 0; }

void TWellLosses::SetC(double Value)
{
    if (Test())
        FAX = Value * dischargeToVolumeRate(*Test());
}

int TWellLosses::DrawTable(Canvas &ACanvas, int Top, int Left, int)
{
    tableFont(ACanvas);
    const QString length = Test() ? Test()->StrLength() : QString();
    const QString time = Test() ? Test()->StrTime() : QString();
    const int x0 = Left + 100;

    const QString heading = SpecCapText("Calculation after Hantush & Bierschenk");
    ACanvas.textOut(x0, Top + 20, heading);
    const int h1 = ACanvas.textHeight(heading);

    const int y1 = Top + h1 + 32;
    const QString bLabel = Format(SpecCapText("B [%s]: "), {time + QLatin1Char('/') + length + QStringLiteral("²")});
    ACanvas.textOut(x0, y1, bLabel);
    DrawScientificNumber(ACanvas, Left + ACanvas.textWidth(bLabel) + 110, y1, QStringLiteral("0.00E-0"), GetB());
    const int h2 = ACanvas.textHeight(bLabel);

    const int y2 = Top + h1 + h2 + 44;
    const QString cLabel = Format(SpecCapText("C [%s"), {time + QStringLiteral("²/") + length});
    ACanvas.textOut(x0, y2, cLabel);
    const int labelWidth = ACanvas.textWidth(cLabel);
    const int w = TextOutSuperscript(ACanvas, Left + labelWidth + 100, y2, false, 1, 1, QStringLiteral("5]: "));
    DrawScientificNumber(ACanvas, Left + labelWidth + w + 110, y2, QStringLiteral("0.00E-0"), GetC());
    const int h3 = ACanvas.textHeight(cLabel);
    return h1 + h2 + h3 + 72;
}

} // namespace brv
