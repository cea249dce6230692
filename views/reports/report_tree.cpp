// The report tree's nodes are rebuilt from the project whenever the report
// page is shown, so they hold plain pointers into the project.
#include "views/reports/report_tree.h"

#include "model/data_correction.h"
#include "model/datalist.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "model/well.h"

#include <QCoreApplication>

namespace brv {

namespace {

QString TreeText(const char *source) { return QCoreApplication::translate("TReportTree", source); }

QString wellName(const TDatalist *L) { return L->Well() ? L->Well()->Name() : QString(); }

// Builds the root of a pumping or slug test. Its three children "Measurements", "Analysis Graphs"
// and "Analysis Table" are added even when there is nothing below them, so the first two can end
// up as leaves.
TReportNode testNode(TTest *T)
{
    TReportNode node{T->Name(), T, {}};
    TReportNode measurements{TreeText("Measurements"), nullptr, {}};
    if (auto *P = dynamic_cast<TPumptest *>(T)) {
        for (int i = 0; P->WaterlevelList && i < P->WaterlevelList->Count(); ++i) {
            const TTimeWaterlevel *wl = P->WaterlevelList->Items(i);
            if (wl->Count() < 1)
                continue;
            QString text = wellName(wl);
            if (wl->Well() && P->GetWellType(wl->Well()) == wtPumpwell)
                text += QStringLiteral(" (") + TreeText("Pumping Well") + QLatin1Char(')');
            measurements.Children.push_back({text, wl, {}});
        }
        for (int i = 0; P->DischargeList && i < P->DischargeList->Count(); ++i) {
            const TTimeDischarge *q = P->DischargeList->Items(i);
            // A constant rate gets no node of its own, nor does a variable one without any
            // entries.
            if (q->Constant() || q->Count() < 1)
                continue;
            measurements.Children.push_back(
                {wellName(q) + QStringLiteral(" (") + TreeText("Discharge") + QLatin1Char(')'), q, {}});
        }
    } else {
        // A slug test has one water level list, so the "Measurements" node itself previews it
        // instead of a child. Without a list the pointer is null and the node only groups.
        measurements.Data = T->SingleWaterlevel();
    }
    // One value makes no trend page: the node appears from two entries on. The barometric data
    // below follow the same rule.
    if (const TTrendCorrection *c = T->TrendCorrection(); c && c->TrendData().Count() > 1)
        measurements.Children.push_back({TreeText("Trend Analysis"), c, {}});
    if (const TBarometricCorrection *c = T->BarometricCorrection(); c && c->AtmData().Count() > 1)
        measurements.Children.push_back({TreeText("Barometric Data"), c, {}});
    // Moved only now, when the corrections have been added; measurements must not be used after
    // this.
    node.Children.push_back(std::move(measurements));

    TReportNode graphs{TreeText("Analysis Graphs"), nullptr, {}};
    for (int i = 0; T->AnalysisList() && i < T->AnalysisList()->Count(); ++i)
        graphs.Children.push_back({T->AnalysisList()->Items(i)->Name(), T->AnalysisList()->Items(i), {}});
    node.Children.push_back(std::move(graphs));
    // The table's node holds the list itself, the graph nodes above hold its items, which lets the
    // report view tell the two kinds of page apart.
    node.Children.push_back({TreeText("Analysis Table"), T->AnalysisList(), {}});
    return node;
}

} // namespace

std::vector<TReportNode> BuildReportTree(const TProject &AProject)
{
    std::vector<TReportNode> roots;
    roots.push_back({TreeText("Site Plan"), &AProject, {}});
    roots.push_back({TreeText("Wells"), AProject.Wells.get(), {}});
    for (int i = 0; i < AProject.Count(); ++i) {
        TTest *T = AProject.Items(i);
        // Lugeon tests are skipped here and gathered under their bores by the next loop.
        if (!dynamic_cast<TLugeonTest *>(T))
            roots.push_back(testNode(T));
    }
    for (int i = 0; AProject.Wells && i < AProject.Wells->Count(); ++i) {
        const TWell *W = AProject.Wells->Items(i);
        TObjectList tests(false, 20);
        AProject.FillWDList(&tests, W);
        if (tests.Count() == 0)
            continue;
        // The root and its "Summary" child share the well. NodePrints refuses the root, so
        // checking the whole branch prints the summary once.
        TReportNode bore{TreeText("Lugeon Test") + QStringLiteral(" - ") + W->Name(), W, {}};
        bore.Children.push_back({TreeText("Summary"), W, {}});
        for (int k = 0; k < tests.Count(); ++k)
            bore.Children.push_back({static_cast<const TTest *>(tests.Items(k))->Name(), tests.Items(k), {}});
        roots.push_back(std::move(bore));
    }
    return roots;
}

bool NodePrints(const TReportNode &Node, bool IsRoot)
{
    if (!Node.Data)
        return false;
    // A Lugeon test is a TTest as well but has a page of its own, hence the second cast.
    if (auto *T = dynamic_cast<const TTest *>(Node.Data); T && !dynamic_cast<const TLugeonTest *>(T))
        return false;
    // The same well object prints as the "Summary" child and not as the root; only the position
    // tells them apart.
    if (IsRoot && dynamic_cast<const TWell *>(Node.Data))
        return false;
    return true;
}

} // namespace brv
