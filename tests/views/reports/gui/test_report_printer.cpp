// Printing report pages into PDF files read back page by page, and jobs that
// cannot be written, which must say so.
#include "views/reports/gui/report_printer.h"

#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "views/reports/report_tree.h"
#include "views/reports/report_view.h"
#include "solutions/method_catalogues.h"

#include "model/project_samples.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

QString examplePath(const char *name)
{
    return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(name);
}

// What the PDF file says of its pages: their count from the page objects
// and each page's media box in millimetres.
struct PdfPages {
    int count = 0;
    std::vector<QSizeF> sizes;
};

PdfPages readPdf(const QString &file)
{
    QFile f(file);
    PdfPages out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromLatin1(bytes);
    // "/Type /Page" but not "/Type /Pages".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    out.count = int(text.count(page));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const double w = m.captured(3).toDouble() - m.captured(1).toDouble();
        const double h = m.captured(4).toDouble() - m.captured(2).toDouble();
        out.sizes.push_back(QSizeF(w * 25.4 / 72, h * 25.4 / 72));
    }
    return out;
}

class ReportPrinter : public test::ProjectTest {
protected:
    void SetUp() override
    {
        test::ProjectTest::SetUp();
        InitializeMethods();
        ASSERT_TRUE(out.isValid());
    }
    std::unique_ptr<TProject> open(const char *name)
    {
        QString error;
        auto p = TProject::OpenFile(examplePath(name), error);
        EXPECT_NE(p, nullptr) << error.toStdString();
        return p;
    }
    // Every node of the report tree that prints on its own, in tree order.
    static void collect(const std::vector<TReportNode> &nodes, bool roots, std::vector<const TObject *> &objs)
    {
        for (const TReportNode &n : nodes) {
            if (NodePrints(n, roots))
                objs.push_back(n.Data);
            collect(n.Children, false, objs);
        }
    }
    QTemporaryDir out;
};

TEST_F(ReportPrinter, ExampleReportsAsA4PdfPages)
{
    struct Case {
        const char *project;
        int objects;
        int pages;
    };
    // Fetter: site plan, wells, the observation list, the analysis, the
    // analyses table. Lincoln County: site plan, wells, the slug test's
    // water levels (on two pages), its analysis (one sheet, although the
    // list before it left a page count of two), its table. Lugeon: site
    // plan, wells, the bore's summary and its one test.
    for (const Case &c :
         {Case{"fetter-theis.brv", 5, 5}, Case{"lincoln-county-slug.brv", 5, 6}, Case{"lugeon.brv", 4, 4}}) {
        auto p = open(c.project);
        ASSERT_NE(p, nullptr);
        TReportView view;
        view.SetProject(p.get());
        std::vector<const TObject *> objs;
        collect(BuildReportTree(*p), true, objs);
        ASSERT_EQ(int(objs.size()), c.objects) << c.project;
        const QString file = out.filePath(QString::fromLatin1(c.project) + QStringLiteral(".pdf"));
        const TPrintJobResult r = PrintReportToPdf(view, objs, file, QStringLiteral("Brivanto report"));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.objects, int(objs.size()));
        const PdfPages pdf = readPdf(file);
        EXPECT_EQ(pdf.count, c.pages) << c.project;
        ASSERT_EQ(int(pdf.sizes.size()), c.pages) << c.project;
        for (const QSizeF &s : pdf.sizes) {
            EXPECT_NEAR(s.width(), 210, 0.5);
            EXPECT_NEAR(s.height(), 297, 0.5);
        }
    }
}

TEST_F(ReportPrinter, AMultiPageListGivesOneSheetPerPage)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TPumptest *pt = p->ActivePT();
    TTimeWaterlevel *wl = pt->WaterlevelList->Items(1);
    for (int i = 0; i < 150; ++i)
        wl->Add(new TDatapoint(40000 + i, 4));
    wl->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);
    TReportView view;
    view.SetProject(p.get());
    const QString file = out.filePath(QStringLiteral("list.pdf"));
    const TPrintJobResult r = PrintReportToPdf(view, {wl, p->Wells.get()}, file, QString());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GE(view.PagesCount, 1);
    EXPECT_EQ(readPdf(file).count, 3 + 1); // 172 rows on three pages, then the wells
    EXPECT_EQ(view.CurrentPage, 1);
}

TEST_F(ReportPrinter, AFailingPrinterGivesTheError)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TReportView view;
    view.SetProject(p.get());
    const std::vector<const TObject *> objs{p->Wells.get()};

    // A folder that does not exist.
    const QString missing = out.filePath(QStringLiteral("no/such/folder/report.pdf"));
    TPrintJobResult r = PrintReportToPdf(view, objs, missing, QString());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A printer whose output cannot be opened.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(missing);
    r = PrintReportToPrinter(view, objs, printer);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());

    // Nothing to print is no success either.
    r = PrintReportToPdf(view, {}, out.filePath(QStringLiteral("empty.pdf")), QString());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("empty.pdf"))));
}

TEST_F(ReportPrinter, ReportTreeOfTheFetterProject)
{
    auto p = open("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    const std::vector<TReportNode> roots = BuildReportTree(*p);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0].Text, QStringLiteral("Site Plan"));
    EXPECT_EQ(roots[0].Data, p.get());
    EXPECT_EQ(roots[1].Data, p->Wells.get());
    const TReportNode &test = roots[2];
    EXPECT_EQ(test.Data, p->ActivePT());
    EXPECT_FALSE(NodePrints(test, true));
    ASSERT_EQ(test.Children.size(), 3u);
    EXPECT_EQ(test.Children[0].Text, QStringLiteral("Measurements"));
    // The pumping well's list has no readings; the observation well's has.
    ASSERT_EQ(test.Children[0].Children.size(), 1u);
    EXPECT_EQ(test.Children[0].Children[0].Text, QStringLiteral("Observation well 1"));
    EXPECT_EQ(test.Children[1].Text, QStringLiteral("Analysis Graphs"));
    ASSERT_EQ(test.Children[1].Children.size(), 1u);
    EXPECT_EQ(test.Children[2].Data, p->ActivePT()->AnalysisList());

    auto lugeon = open("lugeon.brv");
    ASSERT_NE(lugeon, nullptr);
    const std::vector<TReportNode> lroots = BuildReportTree(*lugeon);
    const TReportNode &bore = lroots.back();
    EXPECT_TRUE(bore.Text.startsWith(QStringLiteral("Lugeon Test - ")));
    EXPECT_FALSE(NodePrints(bore, true));
    ASSERT_EQ(bore.Children.size(), 2u);
    EXPECT_EQ(bore.Children[0].Text, QStringLiteral("Summary"));
    EXPECT_TRUE(NodePrints(bore.Children[0], false));
}

} // namespace
} // namespace brv
