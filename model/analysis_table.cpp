// The two blocks an analysis draws on its report page: the results table
// (one row per data list with the fitted parameters and what is derived from
// them) and the comment.
#include "model/analysis.h"

#include "model/field_test.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/matrix.h"
#include "reports/report_header.h"
#include "reports/report_table.h"
#include "reports/report_text.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

namespace brv {

namespace {

QString AnalysisText(const char *source) { return QCoreApplication::translate("brv::TAnalysis", source); }

// Used for cells without a parameter mask of their own, such as the skin, leakage and distance
// columns.
const QString kDefaultMask = QStringLiteral("0.00E-0");

// The mean of the values that are numbers; NaN when none is.
double meanOfNumbers(const std::vector<double> &values)
{
    // NaN values count neither in the sum nor in the divisor: 2, NaN and 4 average to 6 / 2 = 3.
    double sum = 0;
    int n = 0;
    for (double v : values)
        if (!std::isnan(v)) {
            sum += v;
            ++n;
        }
    return n > 0 ? sum / n : NAN;
}

} // namespace

// Fills captions, row labels and values in one fixed column order: parameters, skin pair, leakage,
// distance, with the conductivity second. Captions and values are built in separate passes, so a
// new column has to go into both at the same place. The table keeps a pointer to data, which must
// outlive it.
bool TAnalysis::FillResultsTable(TResultsTable &table, TMtx &data) const
{
    if (Count() == 0 || !fTest)
        return false;
    const bool cj2 = FLegayMethodID == lmCooperJacobDistance;
    const TAnalysisDatalist *first = Items(0);
    const TObjectListOf<TMethodParam> &firstParams = *first->MethodParams();
    // The first list's parameters decide the columns for all rows. The distance method shows only
    // the first two, because its third is the point of time and goes into the row label.
    std::vector<int> paramCols;
    for (int i = 0; i < firstParams.Count(); ++i)
        if (firstParams[i]->Visible() && (!cj2 || i < 2))
            paramCols.push_back(i);

    const auto *pumptest = dynamic_cast<const TPumptest *>(fTest);
    // A radial distance is meaningful only with exactly one discharge series; otherwise this stays
    // null and the distance column is dropped.
    const TWell *pumpwell = pumptest && pumptest->DischargeList && pumptest->DischargeList->Count() == 1
                                ? pumptest->DischargeList->Items(0)->Well()
                                : nullptr;
    const bool papadopulos = dynamic_cast<const TPapadopulos *>(FMethod) != nullptr;
    const bool highK = dynamic_cast<const THighK *>(FMethod) != nullptr;
    const bool skinCols = papadopulos && FPapaShowInReport && FPapaCalculate != pcWellboreOnly;
    const bool leakageCol = dynamic_cast<const THantush *>(FMethod) || dynamic_cast<const THantushStorage *>(FMethod);
    // Needs a positive thickness to divide by and at least one parameter column to divide. A NaN
    // thickness fails the comparison too. The straight-line slug methods fit a conductivity
    // already.
    const bool conductivityCol = fTest->Thickness() > 0 && !IsStraightLineSlugMethod() && !paramCols.empty();
    const bool distanceCol = pumptest && pumpwell && !cj2;
    const bool withAverage = Count() > 1 && !cj2;

    table.HeaderRows = 2;
    table.Header.clear();
    table.Data.clear();

    // Captions, two per column.
    const auto caption = [&table](const QString &upper, const QString &lower) { table.Header << upper << lower; };
    if (cj2)
        caption(QString(), QString());
    else
        caption(AnalysisText("Observation Well"), QString());
    QString firstUnitCaption;
    for (std::size_t c = 0; c < paramCols.size(); ++c) {
        const TMethodParam *p = firstParams[paramCols[c]];
        const QString unit =
            p->ValueUnit() != 0 ? Format(QStringLiteral("[%s]"), {UnitDescription(p->ValueUnit())}) : QString();
        // The method's name of the parameter, which follows the interface
        // language; the analysis's own copy keeps the name it was made with.
        const int own = FMethod ? FMethod->FindParamIndex(p->ShortName()) : -1;
        // An index of zero or more is possible only with a method set, so FMethod needs no second
        // test here.
        caption(own >= 0 ? FMethod->Param(own)->Name() : p->Name(), unit);
        // The conductivity caption follows the first parameter's, matching the place where its
        // values are inserted further down.
        if (c == 0) {
            firstUnitCaption = unit;
            if (conductivityCol)
                caption(AnalysisText("Hydraulic Conductivity"),
                        highK ? UnitDescription(ConductivityUnitOfTransmissivity(fTest->Unit_Tra()))
                              : ToggleUnitSquare(firstUnitCaption));
        }
    }
    if (skinCols) {
        caption(AnalysisText("Skin factor"), QString());
        caption(QStringLiteral("CD(A)"), QString());
    }
    if (leakageCol)
        caption(AnalysisText("Leakage factor"), QStringLiteral("[") +
                                                    UnitDescription(LengthUnitOfTransmissivity(fTest->Unit_Tra())) +
                                                    QStringLiteral("]"));
    if (distanceCol)
        caption(AnalysisText("Radial Distance to PW"),
                QStringLiteral("[") + UnitDescription(fTest->Unit_LMap()) + QStringLiteral("]"));
    table.LastColIsDistance = distanceCol;

    // Row labels.
    if (cj2) {
        const double time = firstParams.Count() > 2 ? firstParams[2]->Value() : NAN;
        table.Data << AnalysisText("Point of time") + QStringLiteral(" [") + UnitDescription(fTest->Unit_T()) +
                          QStringLiteral("]: ") + FloatToStrF(time, ffGeneral, 8, 5);
    } else {
        for (int i = 0; i < Count(); ++i) {
            const TWell *well = Items(i)->Datalist() ? Items(i)->Datalist()->Well() : nullptr;
            table.Data << (well ? well->Name() : QString());
        }
        if (withAverage)
            table.Data << AnalysisText("Average");
    }

    // Values without the conductivity column, which is inserted at the end.
    const int dataRows = cj2 ? 1 : Count();
    const int rows = dataRows + (withAverage ? 1 : 0);
    // Has to add up to exactly the columns the row loop fills. The conductivity column is not
    // counted, as it is inserted later.
    const int cols =
        static_cast<int>(paramCols.size()) + (skinCols ? 2 : 0) + (leakageCol ? 1 : 0) + (distanceCol ? 1 : 0);
    std::vector<std::vector<double>> values(rows, std::vector<double>(cols, 0.0));
    std::vector<std::vector<QString>> masks(rows, std::vector<QString>(cols, kDefaultMask));
    const bool hideS =
        ForPumptest() && Preferences().HideStorativity && !papadopulos && !dynamic_cast<const TAgarwalSkin *>(FMethod);
    for (int r = 0; r < dataRows; ++r) {
        const TAnalysisDatalist *list = Items(r);
        const TObjectListOf<TMethodParam> &params = *list->MethodParams();
        const TWell *well = list->Datalist() ? list->Datalist()->Well() : nullptr;
        int c = 0;
        for (int index : paramCols) {
            // The columns come from the first list, and a list with fewer parameters shows NaN in
            // the rest.
            const TMethodParam *p = index < params.Count() ? params[index] : nullptr;
            values[r][c] = p ? p->Value() : NAN;
            if (p && !cj2)
                masks[r][c] = p->DisplayMask();
            // Parameter 1 is the storativity, which can be hidden for the pumping well itself. As
            // NaN it also stays out of the average.
            if (index == 1 && hideS && pumptest && pumptest->IsPumpwell(well))
                values[r][c] = NAN;
            ++c;
        }
        if (skinCols) {
            // One of the two quantities is the input and the other is worked out from it,
            // depending on what the analysis calculates; the column order is the same either way.
            if (FPapaCalculate == pcCalcSkin) {
                values[r][c] = GetAgarwalSigma(FPapaCDA);
                values[r][c + 1] = FPapaCDA;
            } else {
                values[r][c] = FPapaSF;
                values[r][c + 1] = GetAgarwalCD(FPapaSF);
            }
            c += 2;
        }
        if (leakageCol) {
            // The leakage factor is the square root of T times C, with parameter 4 as C. In m²/s
            // and seconds the root is in metres: T = 0.01 and C = 1000000 give √10000 = 100 m.
            const double T = params.Count() > 0 ? Convert(params[0]->Value(), fTest->Unit_Tra(), units::m2_s) : NAN;
            const double C = params.Count() > 4 ? Convert(params[4]->Value(), fTest->Unit_T(), units::s) : NAN;
            values[r][c++] = Convert(std::sqrt(T * C), units::m, LengthUnitOfTransmissivity(fTest->Unit_Tra()));
        }
        if (distanceCol) {
            const bool show = well && (well != pumpwell || Preferences().AnalysisPWDist);
            // Writes -1 where no distance is to be shown: for a list without a well, and for the
            // pumping well itself unless the preference asks for it.
            values[r][c++] = show ? Convert(pumpwell->GetWellDistance(well), units::m, fTest->Unit_LMap()) : -1;
        }
    }
    if (withAverage) {
        // The distance is the last column and is left out, since a mean distance says nothing
        // about the aquifer.
        const int averaged = cols - (distanceCol ? 1 : 0);
        for (int c = 0; c < averaged; ++c) {
            std::vector<double> column;
            for (int r = 0; r < dataRows; ++r)
                column.push_back(values[r][c]);
            values[dataRows][c] = meanOfNumbers(column);
            masks[dataRows][c] = masks[dataRows - 1][c];
        }
    }
    if (conductivityCol) {
        // Conductivity is proportional to transmissivity, so one factor worked out for a
        // transmissivity of 1 serves all rows, the average included. In matching units a thickness
        // of 20 gives 0.05, and 0.01 becomes 0.0005.
        const double perThickness =
            ConductivityFromTransmissivity(fTest->Unit_Tra(), fTest->Unit_L(), 1, fTest->Thickness());
        const double highKValue = highK ? GetHighKValue() : NAN;
        for (int r = 0; r < rows; ++r) {
            // Inserting earlier would shift the columns that the average loop counts from the end.
            // The new cell takes over the mask of the first parameter.
            values[r].insert(values[r].begin() + 1, highK ? highKValue : values[r][0] * perThickness);
            masks[r].insert(masks[r].begin() + 1, masks[r][0]);
        }
    }

    const int matrixCols = rows > 0 ? static_cast<int>(values[0].size()) : 0;
    data = TMtx(rows, matrixCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < matrixCols; ++c)
            data(r, c) = values[r][c];
    table.DataMtx = &data;
    if (!cj2)
        table.DisplayMasks = masks;
    table.AutosizeColWidth = true;
    table.LastRowIsAverage = withAverage;

    QString description;
    switch (FLegayMethodID) {
    case lmCooperJacobTime:
    case lmCooperJacobDistance:
    case lmCooperJacobComposite:
        description = Format(AnalysisText("Calculation using %s"), {QStringLiteral("COOPER & JACOB")});
        break;
    case lmTheisRecovery:
        description = Format(AnalysisText("Calculation using %s"), {QStringLiteral("THEIS & JACOB")});
        break;
    default: description = Format(AnalysisText("Calculation using %s"), {AnalysisMethodName()});
    }
    // A doubled ampersand is how interface captions write a literal one; the report prints the
    // text as it is and needs the single character.
    table.MethodDescription = description.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return true;
}

int TAnalysis::DrawTable(Canvas &ACanvas, int Top, int Left, int Width)
{
    TResultsTable table;
    // Declared beside the table because FillResultsTable stores its address there; it has to live
    // until Draw has finished.
    TMtx data;
    // Without lists or a test nothing is drawn and the block takes up no height.
    if (!FillResultsTable(table, data))
        return 0;
    table.SetTop(Top);
    table.SetWidth(Width);
    table.SetLeft(Left);
    return table.Draw(ACanvas);
}

int TAnalysis::DrawComment(Canvas &ACanvas, int Top, int Left, int Width)
{
    CommentFont->SetCanvasFont(&ACanvas);
    ACanvas.brush().style = BrushStyle::Clear;
    const int left = Left + 20, top = Top + 20, right = Left + Width - 20;
    const int height = DrawWrappedText(ACanvas, FComment, left, top, right, false, false);
    DrawWrappedText(ACanvas, FComment, left, top, right, false);
    // Adds the margins of 20 above and below, so a text height of 60 makes the block 100 high.
    return height + 40;
}

} // namespace brv
