#pragma once
// The preview of report pages: the zoom box, the page buttons and the paper
// sheet in a scroll box. It draws the page of one object through the report
// view, which it does not own.
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace brv {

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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TReportPaintBox;
    void paintPage(QWidget *box);
    void updatePageControls();

    TReportView *m_view;
    const TObject *m_object = nullptr;
};

} // namespace brv
