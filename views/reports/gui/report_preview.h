#pragma once
// The preview of report pages: the zoom box, the page buttons, the
// "Layout..." menu and the paper sheet in a scroll box. It draws the page of
// one object through the report view, which it does not own, and lets the
// user drag the report user fields that stand at places of their own.
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMouseEvent;
class QScrollArea;
class QToolButton;

namespace brv {

class Canvas;
class TObject;
class TReportView;

class TReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit TReportPreview(TReportView *View, QWidget *parent = nullptr);

    /// Shows AObject's first page (nothing beyond the paper for null).
    void SetObject(const TObject *AObject);
    const TObject *Object() const { return m_object; }
    /// Lays the sheet out again for the zoom and the view's size, repaints.
    void Refresh();
    void NextPage();
    void PrevPage();
    /// Report font size one point larger (at most 14) or smaller (at least
    /// 6); the setting is stored at once.
    void ChangeFontSize(int Step);

    QComboBox *ReportZoom = nullptr;
    QToolButton *BtnPrevPage = nullptr;
    QToolButton *BtnNextPage = nullptr;
    QLabel *LblPage = nullptr;
    QToolButton *BtnFontSizeIncrease = nullptr;
    QToolButton *BtnFontSizeDecrease = nullptr;
    QScrollArea *ScrollBoxReport = nullptr;
    QWidget *PBReport = nullptr;

    // --- the "Layout..." menu ----------------------------------------------
    QToolButton *MenuButtonReports = nullptr;
    QMenu *PopupMenuReports = nullptr;
    /// "Page Header...": enabled once something opens the options for it.
    QAction *PageHeader1 = nullptr;
    QAction *Wells1 = nullptr;
    QAction *TrendAnalysis1 = nullptr;
    QAction *Barometriceffects1 = nullptr;
    QAction *Analyses1 = nullptr;
    QAction *Analysis3 = nullptr;
    QAction *LugeonTestsSummary1 = nullptr;
    QAction *ChangeAnalysisReportTitle = nullptr;
    QAction *ChangeWLReportTitle = nullptr;
    QAction *ChangeDischargeReportTitle = nullptr;
    /// Item states as the menu drops down: "Discharge Data..." only for a
    /// pumping test.
    void MenuButtonReportsDropDown();
    void ChangeAnalysisReportTitleExecute();
    void ChangeWLReportTitleExecute();
    void ChangeDischargeReportTitleExecute();

    // --- the mouse on the sheet ----------------------------------------------
    void PBReportMouseMove(QMouseEvent *event);
    void PBReportMouseDown(QMouseEvent *event);
    void PBReportMouseUp(QMouseEvent *event);
    /// Page point of a pixel of the sheet.
    QPoint ReportDeviceToPage(QPoint Device) const;

signals:
    /// A title command changed the project.
    void projectChanged();
    /// A user field was dragged and its place stored in the settings.
    void userFieldStored();

protected:
    void resizeEvent(QResizeEvent *event) override;
    /// The zoom box is editable, so the language switch leaves its items
    /// alone: the two named zoom items are set again here.
    void changeEvent(QEvent *event) override;

private:
    friend class TReportPaintBox;
    void paintPage(QWidget *box);
    void updatePageControls();
    void createLayoutMenu();
    // After a title editor: the project changed and the sheet shows it.
    void titleEdited(bool Confirmed);
    // Maps ACanvas to page units exactly as the sheet is painted.
    void mapSheet(Canvas &ACanvas) const;
    // Runs Use with a canvas mapped like the sheet that measures text as the
    // sheet's painting does.
    void withSheetCanvas(const std::function<void(Canvas &)> &Use) const;
    void invalidatePageRect(const QRect &R);

    TReportView *m_view;
    const TObject *m_object = nullptr;
};

} // namespace brv
