// The analysis inspector of the main window: the panels beside the analysis
// chart (method, model assumptions, results of each observed well, time and
// drawdown axes, diagram, display), how they are filled from the active
// analysis and its chart, and what each edit does.
#include "ui/main_window/main_window.h"

#include "charts/gui/cm_chart_window.h"
#include "charts/gui/scatter_plot_window.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "platform/brivanto_error.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "model/gui/form_analysis_params.h"
#include "solutions/gui/frame_param.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "solutions/slugtest_methods.h"
#include "solutions/typecurve.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"
#include "ui/services/translation.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QLocale>

#include <cmath>

namespace brv {

namespace {

// Range of the chart's width and height in the inspector, in mm.
constexpr int kMinChartSizeMm = 10, kMaxChartSizeMm = 2000;
// Panel tags.
constexpr int kDiagram = 1, kTimeAxis = 2, kDrawdownAxis = 3, kDisplay = 4, kAssumptions = 5, kTypecurves = 6,
              kMethods = 8, kDischargeAxis = 9;
// Method items without a method.
constexpr int kTimeDrawdownItem = 17, kSlugTimeItem = 18;
// The straight-line evaluations of a pumping test: their items' tags are
// the analysis's legacy method ids.
constexpr int kFirstLineItem = 650, kLastLineItem = 653;
// The first item of the type-curve panel; the curves follow it.
constexpr int kAddTypecurveItem = 1;
// The aquifer choice of a Butler high-K result panel.
constexpr int kHighKItem = 34;
// Catalogue positions the inspector treats on their own.
constexpr int kHantush = 1, kMoench = 7, kHantushStorage = 8, kClontsRamey = 10, kPapadopulos = 4;
// Tag of the skin button in a result panel. Parameters in the same panel use their list index as
// tag, so a parameter list has to stay shorter than 33 entries for this tag and kHighKItem to
// remain distinct.
constexpr int kSkinButton = 33;

// Text of one axis limit: "Auto" when the chart chooses it, otherwise six significant digits in
// the user's locale, so 0.1234567 reads 0.123457 with a decimal point. IBarAnalysisEditUpdate
// parses the typed text with QLocale as well; the two have to agree.
QString axisLimit(const TCmAxis &axis, bool isMin)
{
    if (isMin ? axis.MinAuto() : axis.MaxAuto())
        return QObject::tr("Auto");
    return QLocale().toString(isMin ? axis.Min() : axis.Max(), 'g', 6);
}

// Position of the analysis's method in the pumping test catalogue, or -1 without an analysis or a
// catalogue. The result is compared with constants such as kMoench, so reordering the catalogue
// means changing those constants.
int pumpIndex(const TAnalysis *A) { return A && PumptestMethods ? PumptestMethods->IndexOf(A->Method()) : -1; }

// Method names carry the menu escape of the ampersand.
QString shownName(const QString &name) { return QString(name).replace(QStringLiteral("&&"), QStringLiteral("&")); }

// Builds captions such as "T [m²/s]" from the short name and the unit. ConvTypeToDescription
// throws for a parameter without a unit; the exception ends here and the caption is the short name
// alone.
QString paramCaption(const TMethodParam *p)
{
    QString unit;
    try {
        unit = ConvTypeToDescription(p->ValueUnit());
    } catch (const EBrivantoError &) {
        // A dimensionless parameter has no unit to show.
    }
    return unit.isEmpty() ? p->ShortName() : p->ShortName() + QStringLiteral(" [") + unit + QLatin1Char(']');
}

} // namespace

// Builds the fixed panels once, without values. FillChartInspector fills the items and
// IBarAnalysisEditUpdate and IBarAnalysisButtonClick act on them by the same panel and item tags,
// so a tag changed here has to change there too. The result panels depend on the analysis and come
// from BuildResultPanels.
void TFormMain::createInspector()
{
    Inspector = new TAnalysisInspector(IBarAnalysis->widget());
    IBarAnalysis->widget()->layout()->setContentsMargins(0, 0, 0, 0);
    IBarAnalysis->widget()->layout()->addWidget(Inspector);
    // Room for the longest captions and the choice lists beside them.
    Inspector->setMinimumWidth(270);
    TAnalysisInspector *I = Inspector;
    auto shown = shownName;

    // The order of the items in this panel matters: those for pumping tests come first, then the
    // slug test's time item, then the slug test methods. refreshMethodPanel takes everything from
    // kSlugTimeItem on as the slug part.
    I->AddPanel(kMethods, tr("Analysis method"));
    I->AddButton(kMethods, kTimeDrawdownItem, tr("Time-Drawdown"));
    // A method item carries its method as object, and that object identifies it. The tags from
    // 100, and from 200 for slug tests, only have to keep clear of 17, 18 and 650 to 653, which
    // have meanings of their own.
    for (int i = 0; PumptestMethods && i < PumptestMethods->Count(); ++i)
        I->AddButton(kMethods, 100 + i, shown(PumptestMethods->Items(i)->Name()), PumptestMethods->Items(i));
    // The order gives the tags: the first entry gets 650, the last 653. A click stores the tag as
    // the analysis's method id, and 651, the second entry, is treated as distance-drawdown by
    // BuildResultPanels. Do not reorder these lines.
    const QStringList lines{tr("Cooper && Jacob I"), tr("Cooper && Jacob II"), tr("Cooper && Jacob III"),
                            tr("Theis Recovery")};
    const QStringList lineHints{tr("Time-Drawdown"), tr("Distance-Drawdown"), tr("Time-Distance-Drawdown"),
                                tr("Recovery analysis")};
    for (int i = 0; i < lines.size(); ++i)
        I->AddButton(kMethods, kFirstLineItem + i, shown(lines[i]))->setToolTip(0, lineHints[i]);
    I->AddButton(kMethods, kSlugTimeItem, tr("Time vs. Change in WL"));
    for (int i = 0; SlugtestMethods && i < SlugtestMethods->Count(); ++i)
        I->AddButton(kMethods, 200 + i, shown(SlugtestMethods->Items(i)->Name()), SlugtestMethods->Items(i));

    // The choices of the lists below are read back by their position in
    // changeAssumptionFromInspector and cast to the enumerations. Texts and order therefore have
    // to match in three places: here, in FillChartInspector and there.
    I->AddPanel(kAssumptions, tr("Model Assumptions"));
    I->AddList(kAssumptions, 0, tr("Aquifer type"),
               {tr("Confined"), tr("Unconfined"), tr("Leaky"), tr("Fractured"), tr("Fracture Skin")});
    I->AddList(kAssumptions, 1, tr("Aquifer extent"), {tr("Infinite"), tr("Recharge boundary"), tr("Barrier boundary")});
    I->AddList(kAssumptions, 2, tr("Isotropy"), {tr("Isotropic"), tr("Anisotropic")});
    I->AddList(kAssumptions, 3, tr("Discharge"), {tr("Constant"), tr("Variable")});
    I->AddList(kAssumptions, 4, tr("Well Penetration"), {tr("Fully"), tr("Partially")});
    I->AddList(kAssumptions, 5, tr("Block-to-fissure flow model"), {tr("Transient"), tr("Pseudo-Steady State")});
    I->AddList(kAssumptions, 6, tr("Block geometry"), {tr("slab"), tr("sphere")});
    I->AddCheck(kAssumptions, 7, tr("Aquitard Storage"));

    // The three axis panels share the tags 0 to 9, which lets fillAxisItems and the edit handler
    // treat them alike. The discharge axis has no fonts and no choice of scale, so tags 1, 2 and 6
    // are missing there.
    for (int panel : {kTimeAxis, kDrawdownAxis, kDischargeAxis}) {
        const bool q = panel == kDischargeAxis;
        I->AddPanel(panel, panel == kTimeAxis ? tr("Time axis") : q ? tr("Discharge axis") : tr("Drawdown axis"));
        I->AddText(panel, 0, tr("Title"));
        if (!q) {
            I->AddFont(panel, 1, tr("Title Font"));
            I->AddList(panel, 2, tr("Scale"), {tr("Linear"), tr("Logarithm")});
        }
        I->AddText(panel, 3, tr("Minimum"));
        I->AddText(panel, 4, tr("Maximum"));
        I->AddCheck(panel, 5, tr("Show Values"));
        if (!q)
            I->AddFont(panel, 6, tr("Value Font"));
        I->AddText(panel, 7, tr("Value format"));
        I->AddSpin(panel, 8, tr("Major unit"), 1, 1000);
        I->AddCheck(panel, 9, tr("Gridlines"));
    }
    // From tag 10 on the meaning depends on the panel: on the drawdown axis 10 reverses the axis,
    // on the discharge axis it is the share of the height.
    I->AddCheck(kDrawdownAxis, 10, tr("Reverse"));
    I->AddText(kDischargeAxis, 10, tr("Percentage of height"));
    I->AddCheck(kDischargeAxis, 11, tr("Fill area"));
    I->AddColor(kDischargeAxis, 12, tr("Fill color"));

    I->AddPanel(kDiagram, tr("Diagram"));
    I->AddText(kDiagram, 0, tr("Width [mm]"));
    I->AddText(kDiagram, 1, tr("Height [mm]"));
    // The chart is laid out in 0.1 mm in whole numbers: a size beyond a few
    // metres would overflow there and is no chart anyone can look at.
    I->SetRange(kDiagram, 0, kMinChartSizeMm, kMaxChartSizeMm);
    I->SetRange(kDiagram, 1, kMinChartSizeMm, kMaxChartSizeMm);
    // Margins are entered in whole millimetres and multiplied by ten for the chart: 500 here is
    // 5000 in the chart's unit.
    I->AddSpin(kDiagram, 2, tr("Left margin [mm]"), 0, 500);
    I->AddSpin(kDiagram, 3, tr("Upper margin [mm]"), 0, 500);
    I->AddSpin(kDiagram, 4, tr("Right margin [mm]"), 0, 500);
    I->AddSpin(kDiagram, 5, tr("Lower margin [mm]"), 0, 500);
    I->AddList(kDiagram, 6, tr("Legend"), {tr("None"), tr("Right"), tr("Bottom")});
    I->AddFont(kDiagram, 7, tr("Legend font"));
    // The tag identifies an item, while the order of these calls sets its place in the panel. That
    // is why the data points, tag 11, can stand before the marker size, tag 8.
    I->AddCheck(kDiagram, 11, tr("Data points"));
    I->AddSpin(kDiagram, 8, tr("Marker Size"), 1, 100);
    I->AddCheck(kDiagram, 10, tr("Lines"));
    I->AddSpin(kDiagram, 9, tr("Line width"), 1, 100);

    I->AddPanel(kDisplay, tr("Display"));
    I->AddCheck(kDisplay, 0, tr("Data Series"));
    I->AddCheck(kDisplay, 1, tr("Type Curve"));
    I->AddCheck(kDisplay, 2, tr("Derivation of data points"));
    I->AddCheck(kDisplay, 3, tr("Derivation of type curve"));
    I->AddCheck(kDisplay, 7, tr("Measured data"));
    I->AddCheck(kDisplay, 5, tr("Discharge rate"));
    // The caption is taken from the command itself, so AnalysisDerivative has to exist before the
    // inspector is built.
    I->AddButton(kDisplay, 10, AnalysisDerivative->text());

    // The command that adds a curve is made with the template commands,
    // which give this item its caption.
    I->AddPanel(kTypecurves, tr("Type curves"));
    I->AddButton(kTypecurves, kAddTypecurveItem, tr("Add type curve..."));

    connect(I, &TAnalysisInspector::EditUpdate, this,
            [this](int panel, int tag, void *object, const QString &text) {
                IBarAnalysisEditUpdate(panel, tag, object, text);
            });
    connect(I, &TAnalysisInspector::ButtonClick, this,
            [this](int panel, int tag, void *object) { IBarAnalysisButtonClick(panel, tag, object); });
}

// Sets the captions of the method panel in the language now shown. Method names are read from the
// methods themselves, so RelocalizeMethods has to run first, as TranslateUI does. Without an
// inspector or this panel nothing happens.
void TFormMain::translateMethodPanel()
{
    QTreeWidgetItem *panel = Inspector ? Inspector->Panel(kMethods) : nullptr;
    if (!panel)
        return;
    for (int i = 0; i < panel->childCount(); ++i) {
        QTreeWidgetItem *item = panel->child(i);
        const int tag = Inspector->TagOf(item);
        if (tag == kTimeDrawdownItem) {
            item->setText(0, tr("Time-Drawdown"));
        } else if (tag == kSlugTimeItem) {
            item->setText(0, tr("Time vs. Change in WL"));
        } else if (tag < kFirstLineItem || tag > kLastLineItem) {
            // The straight-line evaluations keep their captions.
            const auto *method = static_cast<const TMethod *>(Inspector->ObjectOf(item));
            // The item's object is looked up in the catalogues by its address before its name is
            // read, so an item whose object is in neither keeps its caption.
            if (method && ((PumptestMethods && PumptestMethods->IndexOf(method) >= 0) ||
                           (SlugtestMethods && SlugtestMethods->IndexOf(method) >= 0)))
                item->setText(0, shownName(method->Name()));
        }
    }
}

// Shows the half of the method panel that suits the kind of test and marks the item in use. It
// needs both the inspector and an analysis, since neither pointer is checked here.
void TFormMain::refreshMethodPanel(TAnalysis *A)
{
    TAnalysisInspector *I = Inspector;
    I->SetPanelVisible(kMethods, A->HasModels());
    const bool slug = dynamic_cast<const TSlugtest *>(A->Test()) != nullptr;
    QTreeWidgetItem *panel = I->Panel(kMethods);
    bool slugPart = false;
    QTreeWidgetItem *pressed = nullptr;
    for (int i = 0; i < panel->childCount(); ++i) {
        QTreeWidgetItem *item = panel->child(i);
        const int tag = I->TagOf(item);
        if (tag == kSlugTimeItem)
            slugPart = true;
        // slugPart turns true at the slug test's time item and stays so. For a pumping test the
        // items before it are visible and the rest hidden; for a slug test it is the other way
        // round.
        item->setHidden(slugPart != slug);
        if (slugPart != slug)
            continue;
        // The time-drawdown view goes before a straight-line evaluation, and that before the
        // analysis's own method, so at most one of the three decides which item is marked.
        if (A->TimeDrawdown()) {
            if (tag == (slug ? kSlugTimeItem : kTimeDrawdownItem))
                pressed = item;
        } else if (A->IsLegacy()) {
            if (!slug && tag == A->LegayMethodID())
                pressed = item;
        } else if (auto *M = static_cast<TMethod *>(I->ObjectOf(item))) {
            // Compared by name, so the item is found even if the analysis's method is not the same
            // object as the catalogue's entry.
            if (!A->IsLegacy() && A->Method() && M->Name() == A->Method()->Name())
                pressed = item;
        }
    }
    I->SetPressed(pressed);
}

// Copies the state of the analysis and its chart into the fixed panels and hides the items that do
// not apply. It also runs after edits, so that a value which was not taken gives way to the one in
// force. The method panel and the result panels are not touched here.
void TFormMain::FillChartInspector(TAnalysis *A)
{
    if (!A || !Inspector)
        return;
    TAnalysisInspector *I = Inspector;
    TCmChart &C = AnalysisPage->CmChartAnalysis->Chart();
    const bool specCap = dynamic_cast<TSpecCap *>(A) != nullptr;
    const bool td = A->TimeDrawdown();

    // Diagram.
    I->SetText(kDiagram, 0, C.ChartWidthAuto() ? tr("Auto") : QString::number(C.ChartWidth() / 10));
    // The chart keeps its sizes and margins in 0.1 mm, the panel shows whole millimetres: 1500
    // reads 150. Edits multiply by ten again.
    I->SetText(kDiagram, 1, C.ChartHeightAuto() ? tr("Auto") : QString::number(C.ChartHeight() / 10));
    I->SetText(kDiagram, 2, QString::number(C.MarginLeft() / 10));
    I->SetText(kDiagram, 3, QString::number(C.MarginTop() / 10));
    I->SetText(kDiagram, 4, QString::number(C.MarginRight() / 10));
    I->SetText(kDiagram, 5, QString::number(C.MarginBottom() / 10));
    I->SetText(kDiagram, 6, !C.LegendVisible()                 ? tr("None")
                            : C.LegendPosition() == akRight ? tr("Right")
                                                            : tr("Bottom"));
    I->SetFontValue(kDiagram, 7, C.LegendFont());
    I->SetText(kDiagram, 8, QString::number(A->MarkerSize()));
    I->SetText(kDiagram, 9, QString::number(A->LineWidth()));
    // Lines and data points can be chosen only in the time-drawdown view. Elsewhere the points are
    // switched on, because the check that could bring them back is hidden.
    I->SetItemVisible(kDiagram, 10, td);
    I->SetItemVisible(kDiagram, 11, td);
    if (!td)
        A->SetDrawDatapoints(true);
    I->SetChecked(kDiagram, 10, A->DrawWaterlevelLine());
    I->SetChecked(kDiagram, 11, A->DrawDatapoints());

    // Axes.
    I->SetPanelCaption(kTimeAxis, A->ChartXAxisName());
    // Tells which of the two axes have a fixed scale for this analysis; the loop hides the scale
    // choice for those.
    const TFixedScales fixed = fixAxesScales(A, C);
    for (int panel : {kTimeAxis, kDrawdownAxis}) {
        // The time axis is the chart's top axis and the drawdown axis its left one.
        // IBarAnalysisEditUpdate uses the same assignment, and the two must stay together.
        TCmAxis &axis = panel == kTimeAxis ? static_cast<TCmAxis &>(*C.TopAxis()) : *C.LeftAxis();
        const bool scaleShown = !(panel == kTimeAxis ? fixed.time : fixed.drawdown);
        // As the chart shows it: in the language shown where the program gave it.
        I->SetText(panel, 0, InShownLanguage(panel == kTimeAxis ? A->TopAxisText() : A->LeftAxisCaption()));
        I->SetFontValue(panel, 1, axis.CaptionFont());
        I->SetItemVisible(panel, 2, scaleShown);
        I->SetText(panel, 2, axis.Log() ? tr("Logarithm") : tr("Linear"));
        I->SetFontValue(panel, 6, axis.Font());
        fillAxisItems(panel, axis);
    }
    I->SetChecked(kDrawdownAxis, 10, C.LeftAxis()->Invert());

    // Discharge axis: only under the drawdowns of a time-drawdown view.
    I->SetPanelVisible(kDischargeAxis, td && A->ViewDischarge());
    I->SetText(kDischargeAxis, 0, InShownLanguage(A->QAxisText()));
    fillAxisItems(kDischargeAxis, *C.QAxis());
    // SplitRatio is the part of the height left to the drawdowns, the panel shows the rest: 0.7
    // gives 30. Rounding removes the small remainder that 1 - 0.7 has in floating point.
    I->SetText(kDischargeAxis, 10, QString::number(std::lround((1 - C.SplitRatio()) * 100)));
    I->SetChecked(kDischargeAxis, 11, A->FillQ());
    I->SetColorValue(kDischargeAxis, 12, A->FillQColor());

    // Display.
    I->SetChecked(kDisplay, 0, A->ViewData());
    I->SetCaption(kDisplay, 1, A->AnalysisLineText());
    I->SetItemVisible(kDisplay, 1, A->HasAnalysisLine());
    I->SetChecked(kDisplay, 1, A->ViewTypecurve());
    I->SetItemVisible(kDisplay, 2, A->HasDerivation());
    I->SetChecked(kDisplay, 2, A->ViewDataDerivation());
    // The derivative of the type curve is offered only where the analysis's own method is shown:
    // not in the time-drawdown view, not for the straight-line evaluations and not for the
    // specific capacity kind.
    I->SetItemVisible(kDisplay, 3, A->HasDerivation() && !td && !A->IsLegacy() && !specCap);
    I->SetChecked(kDisplay, 3, A->ViewTypecurveDerivation());
    I->SetItemVisible(kDisplay, 7, td);
    I->SetChecked(kDisplay, 7, A->DrawMeasuredData());
    I->SetItemVisible(kDisplay, 5, td && dynamic_cast<const TPumptest *>(A->Test()));
    I->SetChecked(kDisplay, 5, A->ViewDischarge());
    I->SetItemVisible(kDisplay, 10, A->HasDerivation());

    // Model assumptions.
    I->SetPanelVisible(kAssumptions, A->HasAssumptions());
    // Without assumptions the items keep what they last showed; the panel's visibility was decided
    // just above.
    if (const TMethAssumption *as = A->MethAssumption()) {
        const int m = pumpIndex(A);
        const QStringList types{tr("Confined"), tr("Unconfined"), tr("Leaky"), tr("Fractured"), tr("Fracture Skin")};
        // The enumeration starts at 1, the list at 0, so Confined, 1, becomes index 0. A value
        // outside the list shows an empty text. changeAssumptionFromInspector adds the 1 again.
        const int type = static_cast<int>(as->AquiferType()) - 1;
        I->SetText(kAssumptions, 0, type >= 0 && type < types.size() ? types[type] : QString());
        const QStringList extents{tr("Infinite"), tr("Recharge boundary"), tr("Barrier boundary")};
        I->SetText(kAssumptions, 1, extents.value(as->AquiferExtent()));
        I->SetText(kAssumptions, 2, as->AquiferIsotropy() == aiIsotropic ? tr("Isotropic") : tr("Anisotropic"));
        I->SetText(kAssumptions, 3, as->Pumprate() == prConstant ? tr("Constant") : tr("Variable"));
        I->SetText(kAssumptions, 4, as->WellPenetrating() == wpPartial ? tr("Partially") : tr("Fully"));
        I->SetText(kAssumptions, 5, A->FlowState() == fsTransient ? tr("Transient") : tr("Pseudo-Steady State"));
        I->SetText(kAssumptions, 6, A->BlockGeometry() == bgSlab ? tr("slab") : tr("sphere"));
        // The storage of the aquitard is no separate flag here: the check is on exactly when the
        // method is the Hantush variant with storage. The item is visible for both variants, so
        // that the user can go from one to the other and back.
        I->SetChecked(kAssumptions, 7, m == kHantushStorage);
        // For the method at kClontsRamey only tag 3, the discharge, stays visible; 0, 1, 2 and 4
        // are hidden. For other methods the five items are shown.
        for (int tag = 0; tag <= 4; ++tag)
            I->SetItemVisible(kAssumptions, tag, m != kClontsRamey || tag == 3);
        I->SetItemVisible(kAssumptions, 5, m == kMoench);
        I->SetItemVisible(kAssumptions, 6, m == kMoench);
        I->SetItemVisible(kAssumptions, 7, m == kHantush || m == kHantushStorage);
    }

    // User type curves, after the item that adds one.
    I->SetPanelVisible(kTypecurves, A->HasTypecurves());
    if (QTreeWidgetItem *panel = I->Panel(kTypecurves)) {
        // Removes the curves from the end and keeps the first child, the item that adds a curve.
        // That item has to stay first in the panel. takeChild hands over ownership, so the removed
        // item is deleted here.
        while (panel->childCount() > 1)
            delete panel->takeChild(panel->childCount() - 1);
        for (int i = 0; A->TypecurveList && i < A->TypecurveList->Count(); ++i)
            showTypecurveItem(A->TypecurveList->Items(i));
    }
}

// Shows one curve in the type-curve panel. An item that already stands for the curve is reused and
// only gets a new caption, so calling this again after an edit makes no duplicate.
void TFormMain::showTypecurveItem(TTypecurve *curve)
{
    if (!curve || !Inspector || !Inspector->Panel(kTypecurves))
        return;
    const QList<QTreeWidgetItem *> items = Inspector->ItemsOf(curve, kTypecurves - 1);
    QTreeWidgetItem *item = items.isEmpty() ? nullptr : items.first();
    // The curves share one tag, 2; the object attached to the item tells them apart.
    if (!item)
        item = Inspector->AddButton(kTypecurves, kAddTypecurveItem + 1, QString(), curve);
    // A curve made from a method is named after it, any other by its own name.
    item->setText(0, curve->Method ? shownName(curve->Method->Name()) : curve->Name());
    item->setToolTip(0, item->text(0));
}

// Fills the items that the three axis panels have in common. Title, fonts and scale are left to
// FillChartInspector, because the discharge axis lacks some of them.
void TFormMain::fillAxisItems(int panel, const TCmAxis &axis)
{
    TAnalysisInspector *I = Inspector;
    I->SetText(panel, 3, axisLimit(axis, true));
    I->SetText(panel, 4, axisLimit(axis, false));
    I->SetChecked(panel, 5, axis.ShowLabels());
    I->SetText(panel, 7, axis.LabelFormat());
    I->SetText(panel, 8, QString::number(axis.SegmentCount()));
    I->SetChecked(panel, 9, axis.MainGrid());
}

// Builds the result panels anew for the analysis: one panel for the capacity kinds, otherwise one
// for each observed well. The old panels go first, even when A is null, so none is left without an
// analysis. The items hold plain pointers to parameters, which paramOf checks against the shown
// analysis before an edit uses them.
void TFormMain::BuildResultPanels(TAnalysis *A)
{
    if (!Inspector)
        return;
    TAnalysisInspector *I = Inspector;
    I->RemovePanelsAbove(20);
    if (!A)
        return;
    const int after = I->indexOfTopLevelItem(I->Panel(kMethods)) + 1;
    auto panelTag = [](const void *object) {
        // The panel's tag is the object it belongs to; only its being above
        // 20 matters to the inspector, the object itself is kept separately.
        return 21 + static_cast<int>(reinterpret_cast<quintptr>(object) % 0x3fffffff);
    };
    TTest *test = A->Test();
    const QString lengthUnit = test ? test->StrLength() : QString();
    const QString timeUnit = test ? test->StrTime() : QString();
    // The capacity kinds have one panel, named after the discharge-water
    // level list's well.
    const QString firstWell = A->Count() > 0 && A->Items(0)->Datalist() && A->Items(0)->Datalist()->Well()
                                  ? A->Items(0)->Datalist()->Well()->Name()
                                  : QString();
    // The items carry the analysis as their object, not a parameter. By that
    // IBarAnalysisEditUpdate knows that tag 0 is B and tag 1 is C.
    if (auto *wl = dynamic_cast<TWellLosses *>(A)) {
        const QString &well = firstWell;
        const int tag = panelTag(A);
        I->AddPanel(tag, tr("Results") + QStringLiteral(" - ") + well, after);
        I->SetResultStyle(tag);
        // The captions are put together from the test's units: with d and m they read "B [d/m²]"
        // and "C [d²/m^5]".
        I->AddText(tag, 0, QStringLiteral("B [%1/%2²]").arg(timeUnit, lengthUnit), A);
        I->AddText(tag, 1, QStringLiteral("C [%1²/%2^5]").arg(timeUnit, lengthUnit), A);
        I->SetText(tag, 0, FormatFloat(QStringLiteral("0.00E+0"), wl->GetB()));
        I->SetText(tag, 1, FormatFloat(QStringLiteral("0.00E+0"), wl->GetC()));
        return;
    }
    if (auto *sc = dynamic_cast<TSpecCap *>(A)) {
        const QString &well = firstWell;
        const int tag = panelTag(A);
        I->AddPanel(tag, tr("Results") + QStringLiteral(" - ") + well, after);
        I->SetResultStyle(tag);
        I->AddText(tag, 0, QStringLiteral("C [%1²/%2]").arg(lengthUnit, timeUnit), A);
        I->SetText(tag, 0, FormatFloat(QStringLiteral("0.00000"), sc->GetC()));
        return;
    }
    // Distance-drawdown gives one result for all wells together. Its panel therefore names no
    // well, and the panels after the first are hidden at the end of the loop.
    const bool distanceDrawdown = A->LegayMethodID() == 651;
    for (int k = 0; k < A->Count(); ++k) {
        TAnalysisDatalist *AL = A->Items(k);
        const QString well = AL->Datalist() && AL->Datalist()->Well() ? AL->Datalist()->Well()->Name() : QString();
        const int tag = panelTag(AL);
        QTreeWidgetItem *panel =
            I->AddPanel(tag, distanceDrawdown ? tr("Results") : tr("Results") + QStringLiteral(" - ") + well, after);
        I->SetResultStyle(tag);
        TMethodParamList *params = AL->MethodParams();
        for (int i = 0; params && i < params->Count(); ++i) {
            TMethodParam *p = params->Items(i);
            if (!p->Visible())
                continue;
            // The tag is the index in the full list, so invisible parameters leave gaps and the
            // others keep their numbers. The parameter goes along as the item's object.
            QTreeWidgetItem *item = I->AddText(tag, i, paramCaption(p), p);
            item->setToolTip(0, p->Name());
            I->SetText(item, p->ValueAsFormattedString());
        }
        if (pumpIndex(A) == kPapadopulos)
            I->AddButton(tag, kSkinButton, tr("Skin factor"), A);
        if (dynamic_cast<const THighK *>(A->Method()) && A->MethAssumption()) {
            // The conductivity depends on the aquifer being confined or not;
            // the item's caption shows it.
            TMethAssumption *as = A->MethAssumption();
            // This list offers two types only. Any type other than confined, for example leaky, is
            // set to unconfined in the analysis itself, so that the calculation and the choice
            // shown agree. It has to happen before GetHighK gives the caption.
            const bool confined = as->AquiferType() == atConfined;
            if (!confined)
                as->SetAquiferType(atUnconfined);
            I->AddList(tag, kHighKItem, A->GetHighK(), {tr("Confined"), tr("Unconfined")}, A);
            I->SetText(tag, kHighKItem, confined ? tr("Confined") : tr("Unconfined"));
            // The panel's caption column widens to that caption by itself.
        }
        // In the time-drawdown view the panels are made all the same and only hidden, so their
        // items exist and can be updated.
        panel->setHidden(A->TimeDrawdown() || (distanceDrawdown && k > 0));
    }
}

// Writes the values of the active analysis's parameters into the inspector again. After a rejected
// input this puts the valid value back in place of the typed text.
void TFormMain::RefreshParamValues()
{
    TAnalysis *A = ActiveAnalysis();
    for (int k = 0; A && k < A->Count(); ++k) {
        TMethodParamList *params = A->Items(k)->MethodParams();
        for (int i = 0; params && i < params->Count(); ++i)
            showParamValue(params->Items(i));
    }
}

// Shows a parameter's value both in the inspector and in the parameter form. It changes neither
// the value nor the chart; that is left to the caller.
void TFormMain::showParamValue(TMethodParam *Param)
{
    if (Inspector)
        for (QTreeWidgetItem *item : Inspector->ItemsOf(Param, kAssumptions))
            Inspector->SetText(item, Param->ValueAsFormattedString());
    NotifyParamsForm(Param);
}

void TFormMain::NotifyParamsForm(TMethodParam *Param)
{
    if (FormAnalysisParams && FormAnalysisParams->isVisible())
        FormAnalysisParams->ValueChanged(Param);
}

// Follows a changed parameter through to the chart. With a frame, the frame's value is applied
// first and its parameter replaces the argument; without one, Param has been changed already.
// Unlike showParamValue it does not notify the parameter form.
void TFormMain::OnParamChanged(TFrameParam *Frame, TMethodParam *Param)
{
    if (Frame) {
        ApplyFrameToParam(Frame);
        Param = Frame->Item();
    }
    TAnalysis *A = ActiveAnalysis();
    if (!Param || !A)
        return;
    if (Inspector)
        for (QTreeWidgetItem *item : Inspector->ItemsOf(Param, kAssumptions))
            Inspector->SetText(item, Param->ValueAsFormattedString());
    // The fitted line is calculated first, so that the scaling works with the new line; drawing
    // and storing the layout follow once the axes are settled.
    UpdateFitLine();
    AutoscaleAnalysisChart(A);
    AnalysisChartRefresh();
    storeChartLayout(A);
}

// Finds the parameter of A at the given address. The address is only compared, not followed, so a
// pointer that no longer belongs to the analysis gives null, as does a null analysis or object.
TMethodParam *TFormMain::paramOf(TAnalysis *A, const void *object) const
{
    for (int k = 0; A && object && k < A->Count(); ++k) {
        TMethodParamList *params = A->Items(k)->MethodParams();
        for (int i = 0; params && i < params->Count(); ++i)
            if (params->Items(i) == object)
                return params->Items(i);
    }
    return nullptr;
}

// Takes over one edit in the inspector. The panel and tag choose the setting in the analysis or
// its chart; most edits then go through the common end, which scales, recalculates, refills the
// panels, stores the layout and redraws. Branches that show the whole analysis again, or reject
// the input, return earlier.
void TFormMain::IBarAnalysisEditUpdate(int panel, int tag, void *object, const QString &text)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    TAnalysisInspector *I = Inspector;
    TCmChart &C = AnalysisPage->CmChartAnalysis->Chart();
    bool autoscale = false;
    bool ok = false;
    // The text is read both as a whole number and as a check state, "1" meaning on; the tag
    // decides which reading counts. When ok is false the number items leave their setting as it
    // was.
    int n = text.toInt(&ok);
    const bool on = text == QLatin1String("1");
    bool lineChanged = false;
    if (panel == kDiagram) {
        // A typed number outside the item's range takes the nearest value
        // in it, and the item shows what was taken.
        if (ok && ((tag != 0 && tag != 1) || n > 0)) {
            // A width of 5000 becomes 2000 and the item shows 2000. A width or height of 0 or less
            // does not get here, because it means "Auto" below and must not be raised to the
            // minimum.
            const int bounded = I->Bounded(panel, tag, n);
            if (bounded != n) {
                n = bounded;
                I->SetText(panel, tag, QString::number(n));
            }
        }
        switch (tag) {
        case 0:
        case 1: {
            const bool width = tag == 0;
            // A positive number fixes the size, so 150 sets 1500 in 0.1 mm and turns the automatic
            // size off. Any other input, such as an empty text or 0, goes back to automatic.
            if (ok && n > 0) {
                width ? C.SetChartWidth(n * 10) : C.SetChartHeight(n * 10);
                width ? C.SetChartWidthAuto(false) : C.SetChartHeightAuto(false);
            } else {
                width ? C.SetChartWidthAuto(true) : C.SetChartHeightAuto(true);
                I->SetText(panel, tag, tr("Auto"));
            }
            AnalysisPage->CmChartAnalysis->AutoSizeChart();
            break;
        }
        case 2: if (ok) C.SetMarginLeft(n * 10); break;
        case 3: if (ok) C.SetMarginTop(n * 10); break;
        case 4: if (ok) C.SetMarginRight(n * 10); break;
        case 5: if (ok) C.SetMarginBottom(n * 10); break;
        case 6: {
            // A text outside the list gives -1 and hides the legend, as "None" does. The position
            // changes only when the legend is shown, so hiding it does not lose the side it was
            // on.
            const int index = QStringList{tr("None"), tr("Right"), tr("Bottom")}.indexOf(text);
            C.SetLegendVisible(index == 1 || index == 2);
            if (index == 1)
                C.SetLegendPosition(akRight);
            else if (index == 2)
                C.SetLegendPosition(akBottom);
            break;
        }
        case 7: C.LegendFont().Assign(I->FontValue(panel, tag)); break;
        case 8: if (ok) A->SetMarkerSize(n); break;
        case 9: if (ok) A->SetLineWidth(n); break;
        case 10: A->SetDrawWaterlevelLine(on); break;
        case 11: A->SetDrawDatapoints(on); break;
        default: break;
        }
    } else if (panel == kTimeAxis || panel == kDrawdownAxis || panel == kDischargeAxis) {
        TCmAxis &axis = panel == kTimeAxis       ? static_cast<TCmAxis &>(*C.TopAxis())
                        : panel == kDrawdownAxis ? static_cast<TCmAxis &>(*C.LeftAxis())
                                                 : static_cast<TCmAxis &>(*C.QAxis());
        switch (tag) {
        case 0:
            // The analysis keeps the title without its unit; the unit is appended only to the
            // chart's caption. Storing the joined text would add the unit once more on the next
            // edit.
            if (panel == kTimeAxis) {
                A->SetTopAxisText(text);
                axis.SetCaption(text + A->TopAxisUnitText());
            } else if (panel == kDrawdownAxis) {
                A->SetLeftAxisText(text);
                axis.SetCaption(text + A->LeftAxisUnitText());
            } else {
                A->SetQAxisText(text);
                axis.SetCaption(text + A->QAxisUnitText());
            }
            break;
        case 1: axis.SetCaptionFont(I->FontValue(panel, tag)); break;
        // The limits in force may not suit the other scale, so a change of scale always leads to a
        // new scaling at the end.
        case 2:
            axis.SetLog(text == tr("Logarithm"));
            autoscale = true;
            break;
        case 3:
        case 4: {
            bool number = false;
            const double v = QLocale().toDouble(text, &number);
            const bool isMin = tag == 3;
            if (number && std::isfinite(v) && (!axis.Log() || v > 0)) {
                isMin ? axis.SetMin(v) : axis.SetMax(v);
                isMin ? axis.SetMinAuto(false) : axis.SetMaxAuto(false);
            } else {
                isMin ? axis.SetMinAuto(true) : axis.SetMaxAuto(true);
                I->SetText(panel, tag, tr("Auto"));
                autoscale = true;
            }
            break;
        }
        case 5: axis.SetShowLabels(on); break;
        case 6: axis.SetFont(I->FontValue(panel, tag)); break;
        case 7: axis.SetLabelFormat(text); break;
        case 8: if (ok && n >= 1) axis.SetSegmentCount(n); break;
        case 9:
            // One check switches the main and the minor grid together; the panel later shows the
            // state of the main grid.
            axis.SetMainGrid(on);
            axis.SetMinGrid(on);
            break;
        // The tag has two meanings, by panel. For the discharge axis 30 gives a split ratio of
        // 0.7. The bounds 0 and 100 are excluded, because one of the two diagrams would be left
        // without height.
        case 10:
            if (panel == kDrawdownAxis)
                axis.SetInvert(on);
            else if (ok && n > 0 && n < 100)
                C.SetSplitRatio(1 - n / 100.0);
            // Another whole number is put back by the refill below; other
            // text is ignored.
            break;
        case 11: A->SetFillQ(on); break;
        case 12: A->SetFillQColor(I->ColorValue(panel, tag)); break;
        default: break;
        }
    } else if (panel == kDisplay) {
        switch (tag) {
        case 0: A->SetViewData(on); break;
        case 1: A->SetViewTypecurve(on); break;
        case 2: A->SetViewDataDerivation(on); break;
        case 3: A->SetViewTypecurveDerivation(on); break;
        case 7: A->SetDrawMeasuredData(on); break;
        case 5:
            A->SetViewDischarge(on);
            C.SetQDiagram(on);
            // Switching the discharge on starts from a fixed layout: 30 percent of the height for
            // the discharge and a right margin of 20 mm. Earlier values of both are replaced.
            // Switching it off leaves them as they are.
            if (on) {
                C.SetSplitRatio(0.7);
                C.SetMarginRight(200);
            }
            // The layout is stored before ShowAnalysis builds the view again, and the common end
            // is skipped, since the whole analysis is shown anew here.
            storeChartLayout(A);
            IsChanged = true;
            ShowAnalysis(A, true);
            return;
        default: break;
        }
    } else if (panel == kAssumptions) {
        changeAssumptionFromInspector(A, tag);
        IsChanged = true;
        return;
    } else if (panel > 20 && object == A) {
        // Items whose object is the analysis itself: the aquifer choice of a high-K method, or the
        // coefficients of the capacity kinds. Parameters go to the next branch.
        if (tag == kHighKItem && dynamic_cast<const THighK *>(A->Method()) && A->MethAssumption()) {
            A->MethAssumption()->SetAquiferType(text == tr("Unconfined") ? atUnconfined : atConfined);
            // The caption names the quantity for the chosen aquifer type, so it is fetched again
            // after the type has changed.
            if (QTreeWidgetItem *item = I->Item(panel, tag))
                item->setText(0, A->GetHighK());
        } else {
            // Read as the values are written (the program's number format).
            double v = 0;
            if (TryStrToFloat(text, v)) {
                if (auto *wl = dynamic_cast<TWellLosses *>(A))
                    tag == 0 ? wl->SetB(v) : wl->SetC(v);
                else if (auto *sc = dynamic_cast<TSpecCap *>(A))
                    sc->SetC(v);
                lineChanged = true;
            }
        }
    } else if (TMethodParam *p = panel > 20 ? paramOf(A, object) : nullptr) {
        double v = 0;
        // A text that is no number leaves the parameter untouched: after the message the old
        // values are written back, and the return skips recalculating and redrawing.
        if (!TryStrToFloat(text, v)) {
            ui().ShowMessage(tr("'%1' is not a valid floating point value").arg(text), mtError);
            RefreshParamValues();
            return;
        }
        p->SetValue(v);
        // Shows the value as the parameter formats it, which may differ from what was typed, and
        // passes it to the open parameter form.
        showParamValue(p);
        if (FormScatterPlot && FormScatterPlot->isVisible())
            FormScatterPlot->Refresh();
        lineChanged = A->HasFitLine();
    }
    // autoscale is set by a change of scale or by a limit that went back to automatic. After other
    // edits of the time or discharge axis only the tick values are set again, so that typed limits
    // stay.
    if (autoscale)
        AutoscaleAnalysisChart(A);
    else if (panel == kTimeAxis || panel == kDischargeAxis)
        showTickValues(A, C);
    if (lineChanged)
        UpdateFitLine();
    // Comes after the changes, so the panels show what was really taken: a major unit of "abc",
    // for instance, is replaced by the count still in force.
    FillChartInspector(A);
    storeChartLayout(A);
    AnalysisChartRefresh();
}

// Applies a changed assumption. The choices are read from the inspector's items, not from the
// edited text, because ChangeAssumption takes the full set at once. The caller marks the project
// as changed.
void TFormMain::changeAssumptionFromInspector(TAnalysis *A, int tag)
{
    TAnalysisInspector *I = Inspector;
    // Flow model and block geometry are settings of the analysis itself and do not take part in
    // the set of assumptions passed below.
    if (tag == 5 || tag == 6) {
        if (tag == 5)
            A->SetFlowState(I->Text(kAssumptions, 5) == tr("Transient") ? fsTransient : fsSteady);
        else
            A->SetBlockGeometry(I->Text(kAssumptions, 6) == tr("slab") ? bgSlab : bgSphere);
        ShowAnalysis(A, true);
        return;
    }
    const int type = QStringList{tr("Confined"), tr("Unconfined"), tr("Leaky"), tr("Fractured"), tr("Fracture Skin")}
                         .indexOf(I->Text(kAssumptions, 0));
    const int extent =
        QStringList{tr("Infinite"), tr("Recharge boundary"), tr("Barrier boundary")}.indexOf(I->Text(kAssumptions, 1));
    const int isotropy = QStringList{tr("Isotropic"), tr("Anisotropic")}.indexOf(I->Text(kAssumptions, 2));
    const int rate = QStringList{tr("Constant"), tr("Variable")}.indexOf(I->Text(kAssumptions, 3));
    int penetration = QStringList{tr("Fully"), tr("Partially")}.indexOf(I->Text(kAssumptions, 4));
    // Partial penetration needs suitable well data. If the check fails, the reason is shown and
    // the choice falls back to "Fully", but the other assumptions are still applied. The test runs
    // for an edit of any item below while "Partially" is chosen.
    if (penetration == 1) {
        QString message;
        if (!A->CheckWellBValues(message)) {
            ui().ShowMessage(message, mtError);
            I->SetText(kAssumptions, 4, tr("Fully"));
            penetration = 0;
        }
    }
    // These two are filled only when the aquitard storage check was the item edited; for other
    // edits an empty list and 0 are passed.
    std::vector<int> keep;
    int option = 0;
    if (tag == 7) {
        keep = {4};
        option = I->Checked(kAssumptions, 7) ? 1 : 0;
    }
    // List positions become enumeration values here. The aquifer type counts from 1, so Leaky at
    // index 2 becomes 3. A text that was not found, -1, is raised to 0 and so takes the first
    // choice.
    A->ChangeAssumption(static_cast<TAquiferType>(std::max(0, type) + 1), static_cast<TAquiferExtent>(std::max(0, extent)),
                        static_cast<TAquiferIsotropy>(std::max(0, isotropy)), static_cast<TPumprate>(std::max(0, rate)),
                        static_cast<TWellPenetrating>(std::max(0, penetration)), keep, option);
    ShowAnalysis(A, true);
}

// Carries out a click on a button item of the inspector: the derivative settings, the choice of a
// method, the type curves or the skin factor. Without an active analysis nothing happens.
void TFormMain::IBarAnalysisButtonClick(int panel, int tag, void *object)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    if (panel == kDisplay && tag == 10) {
        AnalysisDerivativeExecute();
        return;
    }
    if (panel == kMethods) {
        // Both states are set on every click, so choosing one kind of evaluation ends the other.
        // Tag 651 gives no time-drawdown view and the id 651; a catalogue method, say tag 101,
        // gives neither view nor id.
        A->SetTimeDrawdown(tag == kTimeDrawdownItem || tag == kSlugTimeItem);
        A->SetLegayMethodID(tag >= 650 && tag <= 653 ? tag : 0);
        if (A->TimeDrawdown() || A->IsLegacy()) {
            // These views plot plain quantities, so the dimensionless display is turned off and
            // the axis titles return to the defaults that fit the new view. Titles typed by the
            // user are replaced.
            A->SetDimless(false);
            A->SetLeftAxisText(A->DefaultLeftAxisCaption());
            if (A->IsLegacy())
                A->SetTopAxisText(A->DefaultTopAxisCaption());
            storeChartLayout(A);
        }
        // Back from the time-drawdown view to the analysis's own method, the
        // fitted values stay: only another method starts from its defaults.
        if (object && !A->TimeDrawdown() && !A->IsLegacy() && static_cast<TMethod *>(object) != A->Method())
            ChangeAnalysisMethod(static_cast<TMethod *>(object));
        IsChanged = true;
        // The data are brought up to date before the analysis is shown; the method panel follows,
        // because the item to mark depends on the state just set.
        A->UpdateDataForTimeLimits();
        ShowAnalysis(A, false);
        refreshMethodPanel(A);
        // The straight-line methods of slug tests are fitted at once when chosen, except in the
        // time view, which has no line to fit.
        if (IsSlugLineMethod(A) && !A->TimeDrawdown())
            AnalysisFitDataExecute();
        UpdateCommandStates();
        return;
    }
    if (panel == kTypecurves) {
        if (tag == kAddTypecurveItem) {
            AnalysisAddTypecurveExecute();
        } else if (A->TypecurveList && A->TypecurveList->IndexOf(static_cast<TTypecurve *>(object)) >= 0) {
            // Reached only when the object was found in the analysis's list, so an item left from
            // a removed curve does nothing. The editor reports its changes through
            // TypeCurveUpdateAdd.
            static_cast<TTypecurve *>(object)->Edit([this](TObject *Sender) { TypeCurveUpdateAdd(Sender); });
        }
        return;
    }
    // Result panels have computed tags, so their button is recognized by its own tag alone; the
    // method and type-curve panels have returned before this.
    if (tag == kSkinButton)
        AnalysisShowMoreParamsExecute();
}

// ShowMoreParams returns true when something was changed; only then is the project marked as
// changed.
void TFormMain::AnalysisShowMoreParamsExecute()
{
    if (TAnalysis *A = ActiveAnalysis(); A && A->ShowMoreParams())
        IsChanged = true;
}

// Makes the context menu of the parameters and connects the inspector to it. It has to run after
// createInspector, and after the type-curve command exists if that item is to take over the
// command's caption.
void TFormMain::createInspectorMenus()
{
    if (!Inspector)
        return;
    Range1 = new QAction(tr("Range..."), this);
    Range1->setObjectName(QStringLiteral("Range1"));
    connect(Range1, &QAction::triggered, this, &TFormMain::Range1Click);
    Displayformat2 = new QAction(tr("Display format..."), this);
    Displayformat2->setObjectName(QStringLiteral("Displayformat2"));
    connect(Displayformat2, &QAction::triggered, this, &TFormMain::Displayformat2Click);
    PopupMenuParams = new QMenu(this);
    PopupMenuParams->setObjectName(QStringLiteral("PopupMenuParams"));
    PopupMenuParams->addAction(Range1);
    PopupMenuParams->addAction(Displayformat2);
    // The item that adds a type curve carries the command's caption.
    if (AnalysisAddTypecurve)
        Inspector->SetCaption(kTypecurves, kAddTypecurveItem, AnalysisAddTypecurve->text());

    Inspector->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position refers to the viewport, as itemAt expects, so the menu's place is mapped from
    // the viewport and not from the inspector. A click on empty space passes a null item.
    connect(Inspector, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QMenu *menu = IBarAnalysisMouseDown(Inspector->itemAt(pos)))
            menu->popup(Inspector->viewport()->mapToGlobal(pos));
    });
}

// Chooses the menu for the clicked item and remembers its parameter for Range1Click and
// Displayformat2Click. TheMethParam is set on each call and is null when the item stands for no
// parameter, so an earlier choice does not linger.
QMenu *TFormMain::IBarAnalysisMouseDown(QTreeWidgetItem *Item)
{
    TheMethParam = Item ? paramOf(ActiveAnalysis(), Inspector->ObjectOf(Item)) : nullptr;
    // An item without a parent is a panel itself, so a click on a panel's heading gets the same
    // menu as one on its items.
    QTreeWidgetItem *panel = Item ? (Item->parent() ? Item->parent() : Item) : nullptr;
    if (panel && Inspector->PanelTag(panel) > 20) {
        // The result panels have the parameter menu; it acts only on a
        // parameter's item.
        Range1->setEnabled(TheMethParam != nullptr);
        Displayformat2->setEnabled(TheMethParam != nullptr);
        return PopupMenuParams;
    }
    IBarAnalysisItemRightClick(Item);
    return PopupMenuAnalysisBar;
}

void TFormMain::Range1Click()
{
    // The parameter must still belong to the shown analysis.
    if (TMethodParam *p = paramOf(ActiveAnalysis(), TheMethParam))
        p->EditRange();
}

void TFormMain::Displayformat2Click()
{
    // The parameter is looked up again, as it may have gone since the menu opened. Once a new
    // format is accepted, OnParamChanged writes the value into the inspector in that format; the
    // null frame says that there is no input field to read first.
    if (TMethodParam *p = paramOf(ActiveAnalysis(), TheMethParam); p && p->EditDisplayMask())
        OnParamChanged(nullptr, p);
}

} // namespace brv
