/*
 * Shows one report page as a widget in a scroll area, with controls for zoom, page and font size.
 * Current page, page count and zoom mode live in the TReportView, so the controls change the view
 * and then ask for a new size or a repaint. Refresh sizes the sheet from the view's mapping; a
 * paint event on the sheet goes to paintPage, which applies the same mapping and lets the view
 * draw. The page label and arrows are brought up to date at the end of each paint.
 */
#include "views/reports/gui/report_preview.h"

#include "foundation/settings/settings.h"
#include "platform/canvas.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "views/reports/report_view.h"

#include <QComboBox>
#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {

// The sheet itself: its size is the page's at the zoom; painting goes
// through the preview.
class TReportPaintBox : public QWidget {
public:
    TReportPaintBox(TReportPreview *preview, QWidget *parent) : QWidget(parent), m_preview(preview)
    {
        setObjectName(QStringLiteral("PBReport"));
        // paintPage fills the whole rectangle itself, so Qt can skip erasing the background, which
        // would cost time and flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The user fields react to the mouse without a button pressed.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override { m_preview->paintPage(this); }
    void mouseMoveEvent(QMouseEvent *event) override { m_preview->PBReportMouseMove(event); }
    void mousePressEvent(QMouseEvent *event) override { m_preview->PBReportMouseDown(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_preview->PBReportMouseUp(event); }

private:
    // Not owned: this box is itself a descendant of the preview, inside its scroll area.
    TReportPreview *m_preview;
};

TReportPreview::TReportPreview(TReportView *View, QWidget *parent) : QWidget(parent), m_view(View)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    ReportZoom = new QComboBox(this);
    ReportZoom->setObjectName(QStringLiteral("ReportZoom"));
    ReportZoom->setEditable(true);
    // Positions 7 and 8 are used by number in the zoom handler below and in changeEvent, so an
    // entry inserted before them means changing those numbers too.
    ReportZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("125%"), QStringLiteral("100%"),
                          QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"), tr("Page"),
                          tr("Page width")});
    // Selected before the signal is connected, so the handler does not run yet; it would call
    // Refresh, which needs the scroll area and sheet created further down.
    ReportZoom->setCurrentIndex(7);
    BtnPrevPage = new QToolButton(this);
    BtnPrevPage->setObjectName(QStringLiteral("BtnPrevPage"));
    BtnPrevPage->setArrowType(Qt::LeftArrow);
    BtnPrevPage->setToolTip(tr("Previous page"));
    BtnNextPage = new QToolButton(this);
    BtnNextPage->setObjectName(QStringLiteral("BtnNextPage"));
    BtnNextPage->setArrowType(Qt::RightArrow);
    BtnNextPage->setToolTip(tr("Next page"));
    LblPage = new QLabel(this);
    LblPage->setAlignment(Qt::AlignCenter);
    // Reserves room for three-digit page numbers, so the arrows keep their place as the text
    // changes.
    LblPage->setMinimumWidth(LblPage->fontMetrics().horizontalAdvance(tr("Page %1 of %2").arg(999).arg(999)) + 12);
    bar->addWidget(new QLabel(tr("Zoom:"), this));
    bar->addWidget(ReportZoom);
    bar->addSpacing(12);
    bar->addWidget(BtnPrevPage);
    bar->addWidget(LblPage);
    bar->addWidget(BtnNextPage);
    BtnFontSizeDecrease = new QToolButton(this);
    BtnFontSizeDecrease->setObjectName(QStringLiteral("BtnFontSizeDecrease"));
    BtnFontSizeDecrease->setText(QStringLiteral("A-"));
    BtnFontSizeDecrease->setToolTip(tr("Smaller report font"));
    BtnFontSizeIncrease = new QToolButton(this);
    BtnFontSizeIncrease->setObjectName(QStringLiteral("BtnFontSizeIncrease"));
    BtnFontSizeIncrease->setText(QStringLiteral("A+"));
    BtnFontSizeIncrease->setToolTip(tr("Larger report font"));
    bar->addSpacing(12);
    bar->addWidget(BtnFontSizeDecrease);
    bar->addWidget(BtnFontSizeIncrease);
    createLayoutMenu();
    bar->addSpacing(12);
    bar->addWidget(MenuButtonReports);
    bar->addStretch(1);
    layout->addLayout(bar);

    ScrollBoxReport = new QScrollArea(this);
    ScrollBoxReport->setObjectName(QStringLiteral("ScrollBoxReport"));
    ScrollBoxReport->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBoxReport->setBackgroundRole(QPalette::Dark);
    PBReport = new TReportPaintBox(this, ScrollBoxReport);
    ScrollBoxReport->setWidget(PBReport);
    // The sheet must keep the size that Refresh gives it; a resizable one would be stretched to
    // the viewport.
    ScrollBoxReport->setWidgetResizable(false);
    layout->addWidget(ScrollBoxReport, 1);

    // Fires while the user types as well as on a pick. Looking up the text instead of the current
    // index handles both: the text of entry 8 selects page width, while a typed 80% is not in the
    // list, gives -1 and goes to SetZoomText.
    connect(ReportZoom, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const int index = ReportZoom->findText(text);
        if (index == 7)
            m_view->ZoomMode = TReportZoom::Page;
        else if (index == 8)
            m_view->ZoomMode = TReportZoom::PageWidth;
        else
            m_view->SetZoomText(text);
        Refresh();
    });
    // The view may outlive the preview (or go first, when the page that
    // owns both is destroyed): the hook checks that the preview is there.
    m_view->OnInvalidateReportRect = [self = QPointer<TReportPreview>(this)](const QRect &r) {
        if (self)
            self->invalidatePageRect(r);
    };
    connect(BtnNextPage, &QToolButton::clicked, this, &TReportPreview::NextPage);
    connect(BtnPrevPage, &QToolButton::clicked, this, &TReportPreview::PrevPage);
    connect(BtnFontSizeIncrease, &QToolButton::clicked, this, [this] { ChangeFontSize(1); });
    connect(BtnFontSizeDecrease, &QToolButton::clicked, this, [this] { ChangeFontSize(-1); });
    updatePageControls();
}

void TReportPreview::changeEvent(QEvent *event)
{
    // The percentages need no translation, so just the two word entries are renamed. The count
    // check makes sure that rows 7 and 8 exist.
    if (event->type() == QEvent::LanguageChange && ReportZoom->count() > 8) {
        // The selection stays by position; the zoom mode does not change.
        const QSignalBlocker block(ReportZoom);
        const int current = ReportZoom->currentIndex();
        ReportZoom->setItemText(7, tr("Page"));
        ReportZoom->setItemText(8, tr("Page width"));
        if (current == 7 || current == 8)
            ReportZoom->setEditText(ReportZoom->itemText(current));
    }
    QWidget::changeEvent(event);
}

// Keeps the bare pointer and uses it at each repaint, so the object must live until another call
// replaces it. Null is allowed and leaves a blank sheet with the arrows disabled.
void TReportPreview::SetObject(const TObject *AObject)
{
    m_object = AObject;
    // The previous object's page number may not exist in the new one.
    m_view->CurrentPage = 1;
    // Another page: no field stays selected or half dragged.
    m_view->UnselectUserFields();
    m_view->DraggedUserField = nullptr;
    m_view->DraggingField = false;
    PBReport->unsetCursor();
    Refresh();
}

// Maps a throwaway canvas just to learn the page's pixel size at the present zoom and viewport.
// The explicit update() is needed because setting an unchanged size causes no repaint.
void TReportPreview::Refresh()
{
    MappingCanvas mapping;
    const QSize view = ScrollBoxReport->viewport()->size();
    const QSize page = m_view->SetReportMapping(mapping, DeviceCaps::fromDevice(PBReport), view, QPoint(0, 0));
    PBReport->setFixedSize(page);
    PBReport->update();
}

// Does nothing on the last page. Label and arrows follow when the queued repaint reaches
// updatePageControls.
void TReportPreview::NextPage()
{
    if (m_view->CurrentPage < m_view->PagesCount) {
        ++m_view->CurrentPage;
        PBReport->update();
    }
}

void TReportPreview::PrevPage()
{
    if (m_view->CurrentPage > 1) {
        --m_view->CurrentPage;
        PBReport->update();
    }
}

void TReportPreview::ChangeFontSize(int Step)
{
    int &size = Preferences().Fontsize;
    // Keeps the size within 6 to 14: at 14, a further step of 1 gives 15 and is cut back to 14.
    size = std::clamp(size + Step, 6, 14);
    // Draws at once instead of queuing, so the new size is visible before a failed save brings up
    // its message.
    PBReport->repaint();
    try {
        SaveReportFontSize();
    } catch (const SettingsError &e) {
        // The size holds for this run even when it cannot be stored.
        ui().ShowMessage(e.message(), mtError);
    }
}

void TReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Page and page width depend on the viewport, a fixed percentage does not. The zero timer puts
    // Refresh off until control is back in the event loop, when the layout has resized the scroll
    // area; measuring here would use the old size.
    if (m_view->ZoomMode != TReportZoom::Percent)
        QTimer::singleShot(0, this, &TReportPreview::Refresh);
}

void TReportPreview::paintPage(QWidget *box)
{
    QPainter painter(box);
    painter.fillRect(box->rect(), palette().color(QPalette::Dark));
    QPainterCanvas canvas(&painter);
    mapSheet(canvas);
    m_view->DrawPaperSheet(canvas);
    if (m_object) {
        try {
            m_view->DrawPage(m_object, canvas, false);
        } catch (const std::exception &) {
            // A page that cannot be drawn leaves the sheet as far as it got.
        }
        // Comes after the page so that the outline lies on top, and outside the try so that it is
        // drawn even if the page failed.
        m_view->DrawDraggingOutline(canvas);
    }
    painter.end();
    // Runs after the drawing, so label and arrows show the page numbers as DrawPage left them.
    updatePageControls();
}

// Device, viewport and offset must match those in Refresh, or the page would be drawn at another
// scale than the widget was sized for.
void TReportPreview::mapSheet(Canvas &ACanvas) const
{
    // The sheet widget is the whole page; the scroll box moves it, so the
    // page is mapped without a scroll offset.
    m_view->SetReportMapping(ACanvas, DeviceCaps::fromDevice(PBReport), ScrollBoxReport->viewport()->size(),
                             QPoint(0, 0));
}

void TReportPreview::updatePageControls()
{
    // With three pages, page 1 enables the next arrow alone, page 2 both, and page 3 the previous
    // arrow alone.
    const bool multi = m_object && m_view->PagesCount > 1;
    BtnPrevPage->setEnabled(multi && m_view->CurrentPage > 1);
    BtnNextPage->setEnabled(multi && m_view->CurrentPage < m_view->PagesCount);
    // A page count of 0 is shown as 1, so the label does not read "of 0".
    LblPage->setText(m_object ? tr("Page %1 of %2").arg(m_view->CurrentPage).arg(std::max(1, m_view->PagesCount))
                              : QString());
}

} // namespace brv
