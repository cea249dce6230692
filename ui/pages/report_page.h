#pragma once
// The report page of the main window: the report tree beside the preview,
// with the report view, its analysis chart and renderer of its own.
#include <QWidget>

#include <memory>
#include <vector>

class QPrinter;

namespace brv {

class TAnalysisChartRenderer;
class TCmChart;
class TObject;
class TProject;
class TReportPreview;
class TReportTreeWidget;
class TReportView;
struct TPrintJobResult;

class TReportPage : public QWidget {
    Q_OBJECT
public:
    explicit TReportPage(QWidget *parent = nullptr);
    ~TReportPage() override;

    /// A new or another project: the tree is rebuilt, the preview emptied.
    void SetProject(TProject *AProject);
    /// Rebuilds the tree and keeps the node shown before selected.
    void FillReportTree();
    /// The settings were read again: margins and user fields as stored.
    void ApplySettings();

    TReportView &View() { return *m_view; }
    /// The chart the analysis pages are drawn on (not the analysis page's).
    TCmChart &AnalysisChart() { return *m_chart; }
    TReportTreeWidget *ReportTree = nullptr;
    TReportPreview *Preview = nullptr;

    /// The checked printouts, in tree order.
    std::vector<const TObject *> CheckedObjects() const;
    TPrintJobResult PrintPdf(const std::vector<const TObject *> &Objects, const QString &FileName);
    TPrintJobResult Print(const std::vector<const TObject *> &Objects, QPrinter &Printer);

protected:
    void changeEvent(QEvent *event) override;

private:
    TProject *m_project = nullptr;
    std::unique_ptr<TCmChart> m_chart;
    std::unique_ptr<TAnalysisChartRenderer> m_renderer;
    std::unique_ptr<TReportView> m_view;
};

} // namespace brv
