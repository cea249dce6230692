#include "ui/pages/lugeon_page.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "views/charts/lugeon_charts.h"
#include "model/gui/point_grid_dlg.h"
#include "model/lugeon_test.h"
#include "model/well.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/services/splitter_sizes.h"
#include "ui/pages/data_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTableWidget>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace brv {

namespace {

QString PageText(const char *source) { return QCoreApplication::translate("brv::TLugeonPage", source); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number in an edit, or the present value when the text is none.
double numberOr(const QLineEdit *edit, double present)
{
    double v;
    return TryStrToFloat(edit->text().trimmed(), v) ? v : present;
}

// Marked, so that the translation tools find the texts handed on by index.
const char *const kRegimes[] = {QT_TRANSLATE_NOOP("brv::TLugeonPage", "Laminar"),
                                QT_TRANSLATE_NOOP("brv::TLugeonPage", "Turbulent"),
                                QT_TRANSLATE_NOOP("brv::TLugeonPage", "Dilation"),
                                QT_TRANSLATE_NOOP("brv::TLugeonPage", "Wash-out"),
                                QT_TRANSLATE_NOOP("brv::TLugeonPage", "Void Filling")};

// A diagram's title on one line: in a panel narrower than the title it ends
// in an ellipsis and shows whole in its tool tip, so that the panel neither
// widens the page nor takes a second line from the diagram's height.
class PanelTitle : public QLabel {
public:
    PanelTitle(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setToolTip(text);
    }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = contentsRect();
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// A group box that folds to its title: closed, it is the check box and its
// text alone. A plain group box would keep its frame and margins below the
// title, an empty bar across the page.
class FoldingPanel : public QGroupBox {
public:
    FoldingPanel(const QString &title, QWidget *parent) : QGroupBox(title, parent)
    {
        setCheckable(true);
        connect(this, &QGroupBox::toggled, this, [this] {
            updateGeometry();
            update();
        });
    }
    QSize sizeHint() const override { return isChecked() ? QGroupBox::sizeHint() : titleSize(); }
    QSize minimumSizeHint() const override { return isChecked() ? QGroupBox::minimumSizeHint() : titleSize(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (isChecked()) {
            QGroupBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }

private:
    QSize titleSize() const
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QStyle *s = style();
        const QRect title =
            s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this)
                .united(s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this));
        // Room for the focus frame around the title.
        return QSize(title.right() + 3, title.bottom() + 3);
    }
};

// Header texts wrap as the item view wraps them: the lines a text takes in
// width, and whether each line ends at a blank (none inside a word, after
// the slash of a unit such as "[m³/h]") and fits.
int HeaderTextLines(const QFont &font, const QString &text, int width, bool *whole = nullptr)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    bool words = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        const int end = line.textStart() + line.textLength();
        if (line.naturalTextWidth() > width || (end < text.size() && !text.at(end - 1).isSpace()))
            words = false;
    }
    layout.endLayout();
    if (whole)
        *whole = words;
    return std::max(lines, 1);
}

// The least width, from at least, in which the text takes at most the given
// number of lines with every word whole. A line holds a run of words: the
// width is that of one of the runs, or the least.
int HeaderTextWidth(const QFont &font, const QString &text, int lines, int least = 0)
{
    const QFontMetricsF fm(font);
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> widths{least};
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i; j < words.size(); ++j)
            widths.push_back(int(std::ceil(fm.horizontalAdvance(words.mid(i, j - i + 1).join(QLatin1Char(' '))))));
    std::sort(widths.begin(), widths.end());
    for (int width : widths) {
        bool whole = false;
        if (width >= least && HeaderTextLines(font, text, width, &whole) <= lines && whole)
            return width;
    }
    return std::max(least, widths.back());
}

} // namespace

// ------------------------------------------------------------ the picture

TLugeonGeometryPicture::TLugeonGeometryPicture(QWidget *parent) : QWidget(parent)
{
    // A narrow sketch still shows the bore, the packers and the sensor; the
    // room goes to the texts beside it, which are longer in German, and to
    // the data grid beside the geometry.
    setMinimumSize(60, 160);
}

void TLugeonGeometryPicture::SetTransducer(bool v)
{
    m_transducer = v;
    update();
}

void TLugeonGeometryPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width(), h = height();
    const int ground = h / 5, cx = w / 2, bw = std::max(12, w / 8);
    p.fillRect(0, ground, w, h - ground, QColor(222, 205, 170));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, ground, w, ground);
    // Groundwater table.
    const int gw = ground + (h - ground) / 4;
    p.setPen(QPen(QColor(30, 90, 200), 1, Qt::DashLine));
    p.drawLine(0, gw, w, gw);
    // Borehole with the two packers around the test interval.
    const int top = ground + (h - ground) / 2, bottom = h - 12;
    p.fillRect(cx - bw / 2, ground, bw, h - ground - 4, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(cx - bw / 2, ground, bw, h - ground - 4);
    p.fillRect(cx - bw / 2, top - 8, bw, 8, Qt::darkGray);
    p.fillRect(cx - bw / 2, bottom, bw, 8, Qt::darkGray);
    p.fillRect(cx - bw / 2 + 2, top, bw - 4, bottom - top, QColor(150, 190, 240));
    p.drawLine(cx, 8, cx, top); // the rod
    if (m_transducer) {
        p.setBrush(QColor(255, 140, 0));
        p.drawEllipse(QPoint(cx, (top + bottom) / 2), bw / 3, bw / 3);
    } else {
        p.setBrush(QColor(255, 140, 0));
        p.drawEllipse(QPoint(cx, ground - 14), 9, 9);
    }
}

// ------------------------------------------------------------ geometry

TLugeonGeometryBox::TLugeonGeometryBox(QWidget *parent) : QWidget(parent)
{
    GroupBoxLugeonGeometry = new QGroupBox(PageText("Geometry"), this);
    LblIntervalLength = new QLabel(GroupBoxLugeonGeometry);
    // Texts are translated where they are written, so that the translation
    // tools see them.
    auto line = [this](QLabel *&label, QLineEdit *&edit, const QString &hint) {
        label = new QLabel(GroupBoxLugeonGeometry);
        edit = new QLineEdit(GroupBoxLugeonGeometry);
        edit->setToolTip(hint);
        label->setBuddy(edit);
        connect(edit, &QLineEdit::editingFinished, this, &TLugeonGeometryBox::edited);
    };
    line(LblTop, EdtTop, PageText("Top of Test Interval\n(below datum)"));
    line(LblBottom, EdtBottom, PageText("Bottom of Test Interval\n(below datum)"));
    line(LblGW, EdtGW, PageText("Depth to Groundwater\n(below datum)"));
    line(LblGauge, EdtGauge, QString());
    auto *lblReading = new QLabel(PageText("Pressure reading:"), GroupBoxLugeonGeometry);
    RBGauge = new QRadioButton(PageText("Surface Gauge"), GroupBoxLugeonGeometry);
    RBGauge->setToolTip(PageText("Pressure is measured on surface"));
    RBTransducer = new QRadioButton(PageText("Borehole Transducer"), GroupBoxLugeonGeometry);
    RBTransducer->setToolTip(PageText("Pressure is measured in the borehole"));
    ImageWDGeometry = new TLugeonGeometryPicture(GroupBoxLugeonGeometry);

    GBoxRadiusOfTest = new QGroupBox(this);
    CBoxUseBoreR = new QCheckBox(PageText("Use Borehole Radius"), GBoxRadiusOfTest);
    CBoxUseBoreR->setToolTip(PageText("use the B value from the table below"));
    EdtRTest = new QLineEdit(GBoxRadiusOfTest);
    GBoxRadiusOfInfluence = new QGroupBox(this);
    CBoxUseLength = new QCheckBox(PageText("Use Test Interval Length"), GBoxRadiusOfInfluence);
    CBoxUseLength->setToolTip(PageText("use test section length as radius of influence"));
    EdtRInfluence = new QLineEdit(GBoxRadiusOfInfluence);
    for (auto [box, check, edit] : {std::tuple{GBoxRadiusOfTest, CBoxUseBoreR, EdtRTest},
                                    std::tuple{GBoxRadiusOfInfluence, CBoxUseLength, EdtRInfluence}}) {
        auto *form = new QFormLayout(box);
        form->addRow(check);
        form->addRow(PageText("Value"), edit);
        connect(edit, &QLineEdit::editingFinished, this, &TLugeonGeometryBox::edited);
        connect(check, &QCheckBox::toggled, this, &TLugeonGeometryBox::edited);
    }
    GBoxFlowMeterType = new QGroupBox(PageText("Flow meter type"), this);
    RBfmVol = new QRadioButton(PageText("Volume"), GBoxFlowMeterType);
    RBfmFlux = new QRadioButton(PageText("Flux"), GBoxFlowMeterType);
    auto *fm = new QHBoxLayout(GBoxFlowMeterType);
    fm->addWidget(RBfmVol);
    fm->addWidget(RBfmFlux);
    fm->addStretch();
    GBoxLithology = new QGroupBox(PageText("Lithology"), this);
    EdtLithology = new QLineEdit(GBoxLithology);
    (new QVBoxLayout(GBoxLithology))->addWidget(EdtLithology);
    connect(EdtLithology, &QLineEdit::editingFinished, this, &TLugeonGeometryBox::edited);
    for (QRadioButton *rb : {RBGauge, RBTransducer, RBfmVol, RBfmFlux})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                edited();
        });

    auto *grid = new QGridLayout(GroupBoxLugeonGeometry);
    grid->addWidget(LblIntervalLength, 0, 0, 1, 2);
    grid->addWidget(LblTop, 1, 0);
    grid->addWidget(EdtTop, 1, 1);
    grid->addWidget(LblBottom, 2, 0);
    grid->addWidget(EdtBottom, 2, 1);
    grid->addWidget(LblGW, 3, 0);
    grid->addWidget(EdtGW, 3, 1);
    grid->addWidget(lblReading, 4, 0, 1, 2);
    grid->addWidget(RBGauge, 5, 0, 1, 2);
    grid->addWidget(RBTransducer, 6, 0, 1, 2);
    grid->addWidget(LblGauge, 7, 0);
    grid->addWidget(EdtGauge, 7, 1);
    grid->addWidget(ImageWDGeometry, 0, 2, 8, 1);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupBoxLugeonGeometry);
    layout->addWidget(GBoxRadiusOfTest);
    layout->addWidget(GBoxRadiusOfInfluence);
    layout->addWidget(GBoxFlowMeterType);
    layout->addWidget(GBoxLithology);
    layout->addStretch();
    SetTest(nullptr);
}

QString TLugeonGeometryBox::lengthText(double v) const { return FormatValueText(v, shown()->DigitsLength(), false); }

double TLugeonGeometryBox::entered(const QLineEdit *edit, double present) const
{
    // Every field is read back at each entry of the box: one that still
    // shows the present value keeps it whole, not rounded to the decimals
    // shown, so that ticking a box changes no length.
    if (edit->text().trimmed() == lengthText(present))
        return present;
    return numberOr(edit, present);
}

void TLugeonGeometryBox::SetTest(TLugeonTest *test)
{
    m_test = test;
    setEnabled(test != nullptr);
    if (test)
        ShowActiveTestData();
}

void TLugeonGeometryBox::ShowActiveTestData()
{
    if (!shown())
        return;
    m_filling = true;
    const QString L = shown()->StrLength();
    LblTop->setText(Format(PageText("Top [%s]"), {L}));
    LblBottom->setText(Format(PageText("Bottom [%s]"), {L}));
    LblGW->setText(Format(PageText("Depth to GW [%s]"), {L}));
    EdtTop->setText(lengthText(shown()->IntervalTop()));
    EdtBottom->setText(lengthText(shown()->IntervalBottom()));
    EdtGW->setText(lengthText(shown()->DepthToGW()));
    GBoxRadiusOfTest->setTitle(Format(PageText("Radius of Test Section [%s]"), {L}));
    GBoxRadiusOfInfluence->setTitle(Format(PageText("Radius of Influence [%s]"), {L}));
    (shown()->FluxMeasurement() == fmFlux ? RBfmFlux : RBfmVol)->setChecked(true);
    EdtLithology->setText(shown()->Lithology());
    EdtLithology->setCursorPosition(0); // a long text shows its beginning
    refreshIntervalLength();
    refreshMeasurementPosition();
    refreshTestRadius();
    refreshRadiusOfInfluence();
    m_filling = false;
}

void TLugeonGeometryBox::refreshIntervalLength()
{
    const double top = shown()->IntervalTop(), bottom = shown()->IntervalBottom();
    const bool known = !std::isnan(top) && !std::isnan(bottom);
    LblIntervalLength->setText(
        Format(PageText("Test Interval Length [%s]: %s"),
               {shown()->StrLength(), known ? FormatFloat(QStringLiteral("0.00"), bottom - top) : QStringLiteral("-")}));
    if (shown()->UseLAsRadius())
        EdtRInfluence->setText(known ? lengthText(shown()->IntervalLength()) : QString());
}

void TLugeonGeometryBox::refreshMeasurementPosition()
{
    const bool transducer = shown()->MeasurementPosition() == mpBorehole;
    (transducer ? RBTransducer : RBGauge)->setChecked(true);
    LblGauge->setVisible(!transducer);
    EdtGauge->setVisible(!transducer);
    if (!transducer) {
        LblGauge->setText(Format(PageText("Gauge Position [%s]"), {shown()->StrLength()}));
        EdtGauge->setText(lengthText(shown()->GaugePosition()));
    }
    ImageWDGeometry->SetTransducer(transducer);
}

void TLugeonGeometryBox::refreshTestRadius()
{
    const bool bore = shown()->UseBoreholeRadius();
    CBoxUseBoreR->setChecked(bore);
    EdtRTest->setEnabled(!bore);
    // The radius the conductivities take: the bore's, in the test's length
    // unit, while the box is ticked (empty without one), else the one typed.
    EdtRTest->setText(lengthText(shown()->TestSectionRadius()));
}

void TLugeonGeometryBox::refreshRadiusOfInfluence()
{
    const bool useL = shown()->UseLAsRadius();
    CBoxUseLength->setChecked(useL);
    EdtRInfluence->setEnabled(!useL);
    const double r = useL ? shown()->IntervalLength() : shown()->StoredRadiusOfInfluence();
    EdtRInfluence->setText(std::isnan(r) ? QString() : lengthText(r));
}

void TLugeonGeometryBox::edited()
{
    if (m_filling || !shown())
        return;
    m_filling = true;
    TLugeonTest &t = *shown();
    // At the surface the water column from the gauge down to the groundwater
    // is part of every step's pressure: the entries below may take it away.
    QList<int> usableBefore;
    for (int i = 0; i < t.NumPressureSteps(); ++i)
        if (t.HasUsablePressure(i))
            usableBefore << i;
    t.SetIntervalTop(entered(EdtTop, t.IntervalTop()));
    t.SetIntervalBottom(entered(EdtBottom, t.IntervalBottom()));
    t.SetDepthToGW(entered(EdtGW, t.DepthToGW()));
    if (EdtGauge->isVisible() || t.MeasurementPosition() == mpSurface)
        t.SetGaugePosition(entered(EdtGauge, t.GaugePosition()));
    if (!CBoxUseBoreR->isChecked() && !t.UseBoreholeRadius())
        t.SetRadiusTestSection(entered(EdtRTest, t.RadiusTestSection()));
    if (!CBoxUseLength->isChecked() && !t.UseLAsRadius())
        t.SetRadiusOfInfluence(entered(EdtRInfluence, t.StoredRadiusOfInfluence()));
    t.SetUseBoreholeRadius(CBoxUseBoreR->isChecked());
    t.SetUseLAsRadius(CBoxUseLength->isChecked());
    t.SetMeasurementPosition(RBTransducer->isChecked() ? mpBorehole : mpSurface);
    const TFluxMeasurement fm = RBfmFlux->isChecked() ? fmFlux : fmVolume;
    const bool meterChanged = fm != t.FluxMeasurement();
    t.SetFluxMeasurement(fm);
    t.SetLithology(EdtLithology->text());
    // A text that was no number shows the value kept.
    EdtTop->setText(lengthText(t.IntervalTop()));
    EdtBottom->setText(lengthText(t.IntervalBottom()));
    EdtGW->setText(lengthText(t.DepthToGW()));
    refreshIntervalLength();
    refreshMeasurementPosition();
    refreshTestRadius();
    refreshRadiusOfInfluence();
    m_filling = false;
    emit changed();
    if (meterChanged)
        emit flowMeterChanged();
    QList<int> lost;
    for (int i : usableBefore)
        if (t.PressureNotAboveZero(i))
            lost << i;
    if (!lost.isEmpty())
        emit pressuresLost(lost);
}

// ------------------------------------------------------------ data page

TLugeonPage::TLugeonPage(QWidget *parent) : QWidget(parent)
{
    Geometry = new TLugeonGeometryBox(this);
    connect(Geometry, &TLugeonGeometryBox::changed, this, [this] {
        FillLugeonGrid();
        emit changed();
    });
    connect(Geometry, &TLugeonGeometryBox::flowMeterChanged, this, &TLugeonPage::ShowLugeonData);
    // Told as when the pressure itself is typed.
    connect(Geometry, &TLugeonGeometryBox::pressuresLost, this, &TLugeonPage::tellUnusablePressures);

    SpinEditNumSteps = new QSpinBox(this);
    SpinEditNumSteps->setRange(1, 30);
    SpinEditNumFlow = new QSpinBox(this);
    SpinEditNumFlow->setRange(1, 15);
    EdtWDAnaylsisPerf = new QLineEdit(this);
    WdAnalysisDate = new QDateEdit(this);
    WdAnalysisDate->setCalendarPopup(true);
    connect(SpinEditNumSteps, &QSpinBox::valueChanged, this, &TLugeonPage::countsChanged);
    connect(SpinEditNumFlow, &QSpinBox::valueChanged, this, &TLugeonPage::countsChanged);
    connect(EdtWDAnaylsisPerf, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (shown() && !m_filling) {
            shown()->SetProcessedBy(text);
            emit changed();
        }
    });
    connect(WdAnalysisDate, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (shown() && !m_filling) {
            shown()->SetProcessedDate(QDateTimeToDateTime(date.startOfDay()));
            emit changed();
        }
    });
    auto *counts = new QGridLayout;
    auto labelled = [&](int row, int col, const QString &text, QWidget *w) {
        auto *l = new QLabel(text, this);
        l->setBuddy(w);
        // A wider gap between the two pairs than inside a pair.
        if (col > 0)
            l->setContentsMargins(6, 0, 0, 0);
        counts->addWidget(l, row, col);
        counts->addWidget(w, row, col + 1);
    };
    labelled(0, 0, PageText("# of pressure steps"), SpinEditNumSteps);
    labelled(1, 0, PageText("# of flow readings"), SpinEditNumFlow);
    labelled(0, 2, PageText("Analysis performed by"), EdtWDAnaylsisPerf);
    labelled(1, 2, PageText("Analysis Date"), WdAnalysisDate);
    EdtWDAnaylsisPerf->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Analysis perf")));
    counts->setColumnMinimumWidth(2, 0);
    counts->setColumnStretch(4, 1);
    counts->setHorizontalSpacing(6);

    AdvPanelDigits = new FoldingPanel(PageText("Digits"), this);
    AdvPanelDigits->setChecked(false);
    auto *digitsInner = new QWidget(AdvPanelDigits);
    auto *digits = new QGridLayout(digitsInner);
    digits->setContentsMargins(0, 0, 0, 0);
    auto spin = [&](int row, int col, QLabel *label, QSpinBox *&s, QCheckBox **sci) {
        s = new QSpinBox(digitsInner);
        s->setRange(0, 12);
        label->setParent(digitsInner);
        digits->addWidget(label, row, col);
        digits->addWidget(s, row, col + 1);
        connect(s, &QSpinBox::valueChanged, this, &TLugeonPage::digitsChanged);
        if (sci) {
            // In the second pair's room: beside its spin box it would make
            // the panel wider than the page's column in German.
            *sci = new QCheckBox(PageText("scientific format"), digitsInner);
            digits->addWidget(*sci, row, col + 3, 1, 2);
            connect(*sci, &QCheckBox::toggled, this, &TLugeonPage::digitsChanged);
        }
    };
    LabelVolumeDigits = new QLabel(this);
    spin(0, 0, new QLabel(PageText("Pressure")), SEditDigitsPressure, nullptr);
    spin(1, 0, LabelVolumeDigits, SEditDigitsVolume, nullptr);
    spin(0, 3, new QLabel(PageText("Dimensions")), SEditDigitsLength, nullptr);
    spin(1, 3, new QLabel(PageText("Lugeon")), SEditDigitsLugeon, nullptr);
    spin(2, 0, new QLabel(PageText("Conductivity")), SEditDigitsConduc1, &CBoxSFconduc1);
    spin(3, 0, new QLabel(PageText("Conductivity 2nd column")), SEditDigitsCondu2, &CBoxSFconduc2);
    digits->setColumnMinimumWidth(2, 12);
    digits->setColumnStretch(5, 1);
    auto *digitsLayout = new QVBoxLayout(AdvPanelDigits);
    digitsLayout->addWidget(digitsInner);
    // The panel's size comes from its own hints, closed or open; the layout
    // must not hold it at the height of its margins.
    digitsLayout->setSizeConstraint(QLayout::SetNoConstraint);
    digitsInner->setVisible(false);
    connect(AdvPanelDigits, &QGroupBox::toggled, digitsInner, &QWidget::setVisible);

    GridData = new QTableWidget(this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->horizontalHeader()->hide();
    GridData->verticalHeader()->hide();
    GridData->setWordWrap(true);
    GridData->installEventFilter(this);
    connect(GridData, &QTableWidget::cellChanged, this, &TLugeonPage::cellEdited);

    MemoLugeonTestInterpretation = new QPlainTextEdit(this);
    connect(MemoLugeonTestInterpretation, &QPlainTextEdit::textChanged, this, [this] {
        if (shown() && !m_filling) {
            shown()->SetComment(MemoLugeonTestInterpretation->toPlainText());
            emit changed();
        }
    });

    PanelLugeonDiagram = chartPanel(PageText("Lugeon diagram"), ChartLugeonPattern, true);
    PanelPQdiagram = chartPanel(PageText("Flow vs. Pressure diagram"), ChartPQ, true);
    PanelStepPdiagram = chartPanel(PageText("Pressure diagram"), ChartStepQ, false);
    SetupLugeonBarChart(ChartLugeonPattern->Chart(), [this] { return static_cast<const TLugeonTest *>(shown()); });
    SetupLugeonBarChart(ChartStepQ->Chart(), [this] { return static_cast<const TLugeonTest *>(shown()); });
    SetupFlowPressureChart(ChartPQ->Chart());
    // The axes are fitted to the room their labels take at each paint: the
    // splitters and the window change the diagrams' size between them.
    ChartLugeonPattern->Chart().BeforeDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            ScaleLugeonPatternChart(c, *shown(), &canvas);
    };
    ChartStepQ->Chart().BeforeDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            ScalePressureStepChart(c, *shown(), &canvas);
    };
    ChartPQ->Chart().BeforeDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            ScaleFlowPressureChart(c, *shown(), &canvas);
    };
    ChartLugeonPattern->Chart().AfterDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            DrawLugeonPattern(c, *shown(), canvas);
    };
    ChartStepQ->Chart().AfterDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            DrawPressureStepBars(c, *shown(), canvas);
    };
    ChartPQ->Chart().AfterDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (shown())
            DrawLugeonFlowPressure(c, *shown(), canvas, kArrowSize, kMarkerSize, kLineWidth);
    };

    // The grid, the diagrams and the interpretation share the page's height
    // by splitters whose positions the user's settings keep; the diagrams
    // share their row likewise.
    SplitterCharts = new QSplitter(Qt::Horizontal, this);
    SplitterCharts->setObjectName(QStringLiteral("SplitterCharts"));
    SplitterCharts->setChildrenCollapsible(false);
    for (QWidget *panel : {PanelLugeonDiagram, PanelPQdiagram, PanelStepPdiagram})
        SplitterCharts->addWidget(panel);
    auto *memoBox = new QGroupBox(PageText("Test result interpretation"), this);
    (new QVBoxLayout(memoBox))->addWidget(MemoLugeonTestInterpretation);
    MemoLugeonTestInterpretation->setMinimumHeight(2 * fontMetrics().height() + 8);
    SplitterData = new QSplitter(Qt::Vertical, this);
    SplitterData->setObjectName(QStringLiteral("SplitterData"));
    SplitterData->setChildrenCollapsible(false);
    SplitterData->addWidget(GridData);
    SplitterData->addWidget(SplitterCharts);
    SplitterData->addWidget(memoBox);
    // A taller or smaller page changes the diagrams' height.
    SplitterData->setStretchFactor(0, 0);
    SplitterData->setStretchFactor(1, 1);
    SplitterData->setStretchFactor(2, 0);
    GridData->setMinimumHeight(4 * fontMetrics().height());
    // At first the grid shows its header, the steps in sight and the
    // averages (its least height), the interpretation a few lines, the
    // diagrams the rest.
    KeepSplitterSizes(SplitterData, QStringLiteral("LugeonPage"), [this, memoBox] {
        const int line = fontMetrics().height() + 4;
        const int grid = GridData->minimumHeight();
        const int charts = std::max(SplitterCharts->minimumSizeHint().height(), 220);
        const int total = std::max(SplitterData->height(), grid + charts + memoBox->minimumSizeHint().height());
        const int memo = memoBox->minimumSizeHint().height() + (total > 600 ? 2 * line : 0);
        return QList<int>{grid, total - grid - memo, memo};
    });
    KeepSplitterSizes(SplitterCharts, QStringLiteral("LugeonCharts"), [this] {
        const int third = std::max(SplitterCharts->width() / 3, 1);
        return QList<int>{third, third, third};
    });

    auto *right = new QVBoxLayout;
    right->addLayout(counts);
    right->addWidget(AdvPanelDigits);
    right->addWidget(SplitterData, 1);
    GeometryScroll = new QScrollArea(this);
    GeometryScroll->setObjectName(QStringLiteral("GeometryScroll"));
    GeometryScroll->setWidget(Geometry);
    GeometryScroll->setWidgetResizable(true);
    GeometryScroll->setFrameShape(QFrame::NoFrame);
    // The column follows its texts, which change with the units and the
    // language after the page is made.
    Geometry->installEventFilter(this);
    fitGeometryColumn();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(GeometryScroll);
    layout->addLayout(right, 1);
    SetTest(nullptr);
}

TLugeonPage::~TLugeonPage()
{
    // A page that goes while one of the geometry fields has the focus hides
    // with the widget base, which ends the field's edit; what the box then
    // reports must not reach this page any more.
    Geometry->disconnect(this);
}

QWidget *TLugeonPage::chartPanel(const QString &caption, TCmChartWindow *&chart, bool withInterpretation)
{
    auto *panel = new QWidget(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new PanelTitle(caption, panel), 1);
    auto *close = new QToolButton(panel);
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(PageText("Close"));
    connect(close, &QToolButton::clicked, panel, &QWidget::hide);
    head->addWidget(close);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    // Title, buttons and diagram close together: the height is the diagram's.
    v->setSpacing(2);
    v->addLayout(head);
    if (withInterpretation) {
        auto *bar = new QToolBar(panel);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (int tag = 0; tag < 5; ++tag)
            bar->addAction(PageText(kRegimes[tag]), this, [this, tag] { Interpret(tag); });
        v->addWidget(bar);
    }
    chart = new TCmChartWindow(panel);
    // High enough for the bars of the steps between the axis labels; a
    // lower page scrolls rather than squeeze it.
    chart->setMinimumSize(120, kLeastChartHeight);
    TCmChart &c = chart->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(140);
    c.SetMarginRight(60);
    c.SetMarginTop(50);
    c.SetMarginBottom(130);
    c.SetChartColor(clWhite);
    chart->installEventFilter(this);
    v->addWidget(chart, 1);
    return panel;
}

void TLugeonPage::SetTestSource(TLugeonTestSource source)
{
    m_source = source;
    Geometry->SetTestSource(std::move(source));
}

void TLugeonPage::SetTest(TLugeonTest *test)
{
    m_test = test;
    Geometry->SetTest(test);
    setEnabled(test != nullptr);
    if (test)
        ShowLugeonData();
}

void TLugeonPage::ShowLugeonData()
{
    if (!shown())
        return;
    const TLugeonTest &t = *shown();
    m_filling = true;
    {
        const QSignalBlocker block(GridData);
        GridData->clear();
        SEditDigitsPressure->setValue(t.DigitsPressure());
        SEditDigitsVolume->setValue(t.DigitsFlow());
        SEditDigitsConduc1->setValue(t.DigitsPerm1());
        SEditDigitsCondu2->setValue(t.DigitsPerm2());
        SEditDigitsLugeon->setValue(t.DigitsLugeon());
        SEditDigitsLength->setValue(t.DigitsLength());
        CBoxSFconduc1->setChecked(t.Perm1Scientific());
        CBoxSFconduc2->setChecked(t.Perm2Scientific());
        LabelVolumeDigits->setText(t.FluxMeasurement() == fmFlux ? PageText("Discharge") : PageText("Volume"));
        SpinEditNumFlow->setValue(t.NumFlowReading());
        SpinEditNumSteps->setValue(t.NumPressureSteps());
        EdtWDAnaylsisPerf->setText(t.ProcessedBy());
        WdAnalysisDate->setDate(DateTimeToQDateTime(t.ProcessedDate()).date());
        MemoLugeonTestInterpretation->setPlainText(t.Comment());

        const int N = t.NumFlowReading(), S = t.NumPressureSteps();
        GridData->setRowCount(S + 3);
        GridData->setColumnCount(N + 6);
        GridData->clearSpans();
        const QColor fixed = palette().color(QPalette::Button), info = palette().color(QPalette::ToolTipBase);
        auto cell = [&](int r, int c, const QString &text, bool editable) {
            auto *item = new QTableWidgetItem(text);
            if (!editable)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            GridData->setItem(r, c, item);
            return item;
        };
        auto header = [&](int r, int c, const QString &text) {
            QTableWidgetItem *item = cell(r, c, text, false);
            item->setBackground(fixed);
            item->setTextAlignment(Qt::AlignCenter);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        };
        const QString flowUnit = t.FluxMeasurement() == fmFlux ? t.StrDischarge() : t.StrVolume();
        header(0, 0, PageText("Step"));
        GridData->setSpan(0, 0, 2, 1);
        header(0, 1, Format(PageText("Gauge Pressure [%s]"), {t.StrPressure()}));
        GridData->setSpan(0, 1, 2, 1);
        header(0, 2, Format(PageText("Flow Meter Readings [%s]"), {flowUnit}));
        if (N > 1)
            GridData->setSpan(0, 2, 1, N);
        for (int j = 0; j < N; ++j)
            header(1, 2 + j, IntToStr(j + 1));
        header(0, N + 2,
               t.FluxMeasurement() == fmFlux ? Format(PageText("Average Flow Rate [%s]"), {t.StrDischarge()})
                                             : Format(PageText("Average Flow Rate [%s/min]"), {t.StrVolume()}));
        GridData->setSpan(0, N + 2, 2, 1);
        header(0, N + 3, PageText("Hydraulic Conductivity"));
        GridData->setSpan(0, N + 3, 1, 3);
        header(1, N + 3, Format(QStringLiteral("[%s]"), {ConvTypeToDescription(t.Unit_Conduc())}));
        header(1, N + 4, Format(QStringLiteral("[%s]"), {ConvTypeToDescription(t.Unit_Conduc2())}));
        header(1, N + 5, PageText("Lugeon"));
        for (int i = 0; i < S; ++i) {
            header(i + 2, 0, IntToStr(i + 1));
            const TPressureStepData *step = t.PressureStep(i);
            cell(i + 2, 1, FormatValueText(step->Pressure(), t.DigitsPressure(), false), true);
            for (int j = 0; j < N; ++j)
                cell(i + 2, 2 + j, FormatValueText(step->GetFlowMeterValue(j), t.DigitsFlow(), false), true);
            for (int c = N + 2; c < N + 6; ++c)
                cell(i + 2, c, QString(), false)->setBackground(info);
        }
        QTableWidgetItem *average = cell(S + 2, 0, QString(), false);
        average->setBackground(info);
        QTableWidgetItem *avgText = cell(S + 2, 1, PageText("Average"), false);
        avgText->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        avgText->setBackground(info);
        GridData->setSpan(S + 2, 1, 1, N + 2);
        for (int c = N + 3; c < N + 6; ++c) {
            QTableWidgetItem *item = cell(S + 2, c, QString(), false);
            item->setBackground(info);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    FillLugeonGrid();
    m_filling = false;
}

void TLugeonPage::FitGridColumns()
{
    if (!shown())
        return;
    QTableWidget &g = *GridData;
    const int columns = g.columnCount(), rows = g.rowCount();
    const int grid = g.showGrid() ? 1 : 0;
    // The margins the item view leaves on either side of a text.
    const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    // Each column as wide as its values, as the item view sizes them; the
    // headers wrap at their words into at most three lines instead of
    // widening their columns to the whole text, so that the computed
    // columns at the right stay on a small page.
    std::vector<int> widths(size_t(columns), 0);
    for (int r = 2; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (g.item(r, c) && g.columnSpan(r, c) == 1)
                widths[size_t(c)] =
                    std::max(widths[size_t(c)], g.sizeHintForIndex(g.model()->index(r, c)).width() + grid);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < columns; ++c) {
            const QTableWidgetItem *item = g.item(r, c);
            if (!item)
                continue;
            const int span = std::min(g.columnSpan(r, c), columns - c);
            int have = 0;
            for (int k = c; k < c + span; ++k)
                have += widths[size_t(k)];
            // The column numbers and units of the second row on one line; a
            // header over several columns takes the room they have, where
            // it breaks no word.
            const int want =
                HeaderTextWidth(item->font(), item->text(), r == 0 ? 3 : 1, std::max(have - margin - grid, 0)) +
                margin + grid;
            // Spanned headers widen the columns beneath them alike.
            if (have < want)
                for (int k = c; k < c + span; ++k)
                    widths[size_t(k)] += (want - have + span - 1) / span;
        }
    for (int c = 0; c < columns; ++c)
        g.setColumnWidth(c, widths[size_t(c)]);
    g.resizeRowsToContents();
    // The first header row as high as its texts need at these widths; the
    // headers over both rows have the second row's line too.
    int lines = 1;
    for (int c = 0; c < columns; ++c)
        if (const QTableWidgetItem *item = g.item(0, c)) {
            int width = -margin - grid;
            for (int k = c; k < c + std::min(g.columnSpan(0, c), columns - c); ++k)
                width += g.columnWidth(k);
            const int taken = HeaderTextLines(item->font(), item->text(), width);
            lines = std::max(lines, g.rowSpan(0, c) > 1 ? taken - 1 : taken);
        }
    const QFontMetrics bold(g.item(0, 0) ? g.item(0, 0)->font() : g.font());
    g.setRowHeight(0, lines * bold.lineSpacing() + 8);
    g.setRowHeight(1, bold.lineSpacing() + 8);
    fitGridHeight();
    fitGeometryColumn();
}

int TLugeonPage::gridContentWidth() const
{
    int width = 2 * GridData->frameWidth();
    for (int c = 0; c < GridData->columnCount(); ++c)
        width += GridData->columnWidth(c);
    return width;
}

void TLugeonPage::fitGridHeight()
{
    // The header, the steps in sight and the averages stay so whatever else
    // the page shows (the Digits open, a low window): the diagrams and the
    // interpretation give way down to their least heights, then the page
    // scrolls.
    const QTableWidget &g = *GridData;
    const int rows = g.rowCount();
    int height = 2 * g.frameWidth();
    for (int r = 0; r < std::min(rows, 2 + kStepsInSight); ++r)
        height += g.rowHeight(r);
    if (rows > 2 + kStepsInSight)
        height += g.rowHeight(rows - 1);
    if (gridContentWidth() > g.width())
        height += g.horizontalScrollBar()->sizeHint().height();
    GridData->setMinimumHeight(std::max(height, 4 * fontMetrics().height()));
}

void TLugeonPage::FillLugeonGrid()
{
    if (!shown() || GridData->rowCount() < 3)
        return;
    const TLugeonTest &t = *shown();
    const int N = t.NumFlowReading(), S = t.NumPressureSteps();
    if (GridData->columnCount() != N + 6 || GridData->rowCount() != S + 3)
        return;
    {
        const QSignalBlocker block(GridData);
        auto set = [&](int r, int c, const QString &text) {
            if (QTableWidgetItem *item = GridData->item(r, c))
                item->setText(text);
        };
        auto conduc = [&](int r, double k) {
            set(r, N + 3, FormatValueText(Convert(k, units::m_s, t.Unit_Conduc()), t.DigitsPerm1(), t.Perm1Scientific()));
            set(r, N + 4, FormatValueText(Convert(k, units::m_s, t.Unit_Conduc2()), t.DigitsPerm2(), t.Perm2Scientific()));
        };
        for (int i = 0; i < S; ++i) {
            set(i + 2, N + 2, FormatValueText(t.GetAverageFlowRate(i), t.DigitsFlow(), false));
            conduc(i + 2, t.PressureStepConductivity(i));
            set(i + 2, N + 5, FormatValueText(t.PressureStepLugeon(i), t.DigitsLugeon(), false));
        }
        conduc(S + 2, t.AverageConductivity());
        set(S + 2, N + 5, FormatValueText(t.AverageLugeons(), t.DigitsLugeon(), false));
    }
    // An entry changes the computed texts beside it: their columns follow
    // at once, so that no value is cut off until the page is filled again.
    FitGridColumns();
    repaintCharts();
}

void TLugeonPage::repaintCharts()
{
    ScaleLugeonPatternChart(ChartLugeonPattern->Chart(), *shown());
    ScaleFlowPressureChart(ChartPQ->Chart(), *shown());
    ScalePressureStepChart(ChartStepQ->Chart(), *shown());
    for (TCmChartWindow *c : {ChartLugeonPattern, ChartPQ, ChartStepQ})
        c->PaintBox()->update();
}

bool TLugeonPage::isEntryCell(int row, int col) const
{
    const TLugeonTest *t = shown();
    return t && row >= 2 && row < t->NumPressureSteps() + 2 && col >= 1 && col <= t->NumFlowReading() + 1;
}

QString TLugeonPage::storedText(int row, int col) const
{
    const TLugeonTest &t = *shown();
    const TPressureStepData *step = t.PressureStep(row - 2);
    return col == 1 ? FormatValueText(step->Pressure(), t.DigitsPressure(), false)
                    : FormatValueText(step->GetFlowMeterValue(col - 2), t.DigitsFlow(), false);
}

bool TLugeonPage::writeCell(int row, int col, const QString &text)
{
    if (!isEntryCell(row, col))
        return false;
    double v = kNaN;
    if (!NumberCellValue(text, v))
        return false;
    TPressureStepData *step = shown()->PressureStep(row - 2);
    if (col == 1)
        step->SetPressure(v);
    else
        step->SetFlowMeterValue(col - 2, v);
    return true;
}

void TLugeonPage::cellEdited(int row, int col)
{
    if (!shown() || m_filling || !isEntryCell(row, col))
        return;
    QTableWidgetItem *item = GridData->item(row, col);
    if (!item)
        return;
    const QString typed = item->text();
    if (!writeCell(row, col, typed)) {
        // Taken back at once, and told once the editor has closed.
        {
            const QSignalBlocker block(GridData);
            item->setText(storedText(row, col));
        }
        QMetaObject::invokeMethod(
            this, [typed] { ui().ShowMessage(RefusedEntryMessage(typed), mtInformation); }, Qt::QueuedConnection);
        return;
    }
    FillLugeonGrid();
    emit changed();
    if (col == 1)
        tellUnusablePressures({row - 2});
}

void TLugeonPage::tellUnusablePressures(const QList<int> &steps)
{
    // Once the editor of the entry has closed.
    if (const QString why = unusablePressureMessage(steps); !why.isEmpty())
        QMetaObject::invokeMethod(
            this, [why] { ui().ShowMessage(why, mtInformation); }, Qt::QueuedConnection);
}

QString TLugeonPage::unusablePressureMessage(const QList<int> &steps) const
{
    const TLugeonTest *t = shown();
    if (!t)
        return QString();
    // A missing pressure or geometry is plain to see; a pressure that leaves
    // nothing pushing water into the rock is not.
    QStringList numbers;
    int last = -1;
    for (int i : steps)
        if (i >= 0 && i < t->NumPressureSteps() && t->PressureNotAboveZero(i)) {
            numbers << IntToStr(i + 1);
            last = i;
        }
    if (numbers.size() == 1)
        return Format(
            PageText("Step %s has no Lugeon value and no conductivity: its pressure at the test section, "
                     "%s %s, is not above zero."),
            {numbers.first(),
             FormatValueText(Convert(t->SectionPressure(last), units::Pa, t->Unit_P()), t->DigitsPressure(), false),
             t->StrPressure()});
    if (numbers.size() > 1)
        return Format(PageText("Steps %s have no Lugeon value and no conductivity: their pressure at the test section "
                               "is not above zero."),
                      {numbers.join(QStringLiteral(", "))});
    return QString();
}

void TLugeonPage::setCells(const QList<std::tuple<int, int, QString>> &cells)
{
    if (!shown())
        return;
    // A block with a text that is no number is refused whole, as in the
    // other grids; what falls outside the entries does not count.
    for (const auto &[row, col, text] : cells) {
        double v;
        if (isEntryCell(row, col) && !NumberCellValue(text, v)) {
            ui().ShowMessage(RefusedPasteMessage(text, row - 1, col), mtInformation);
            return;
        }
    }
    bool any = false;
    for (const auto &[row, col, text] : cells)
        any = writeCell(row, col, text) || any;
    if (!any)
        return;
    QList<int> pressures;
    {
        // The cells show what was stored.
        const QSignalBlocker block(GridData);
        for (const auto &[row, col, text] : cells)
            if (isEntryCell(row, col)) {
                GridData->item(row, col)->setText(storedText(row, col));
                if (col == 1)
                    pressures << row - 2;
            }
    }
    FillLugeonGrid();
    emit changed();
    if (const QString why = unusablePressureMessage(pressures); !why.isEmpty())
        ui().ShowMessage(why, mtInformation);
}

void TLugeonPage::CopySelection() const { QApplication::clipboard()->setText(TableSelectionText(*GridData)); }

bool TLugeonPage::PasteText(const QString &text)
{
    const QList<QStringList> block = SplitClipboardBlock(text);
    const QRect sel = TableSelectionRect(*GridData);
    if (!shown() || block.isEmpty() || !sel.isValid())
        return false;
    // The block goes to the top left of the selection; what falls outside
    // the pressures and readings is left out.
    QList<std::tuple<int, int, QString>> cells;
    for (int r = 0; r < block.size(); ++r)
        for (int c = 0; c < block[r].size(); ++c)
            cells.append({sel.top() + r, sel.left() + c, block[r][c].trimmed()});
    setCells(cells);
    return true;
}

void TLugeonPage::ClearSelectedCells()
{
    QList<std::tuple<int, int, QString>> cells;
    for (const QTableWidgetItem *item : GridData->selectedItems())
        cells.append({item->row(), item->column(), QString()});
    setCells(cells);
}

void TLugeonPage::DeleteAll()
{
    if (!shown())
        return;
    shown()->ClearData();
    emit changed();
    ShowLugeonData();
}

void TLugeonPage::countsChanged()
{
    if (!shown() || m_filling)
        return;
    shown()->SetNumPressureSteps(SpinEditNumSteps->value());
    shown()->SetNumFlowReading(SpinEditNumFlow->value());
    emit changed();
    ShowLugeonData();
}

void TLugeonPage::digitsChanged()
{
    if (!shown() || m_filling)
        return;
    TLugeonTest &t = *shown();
    t.SetDigitsPressure(SEditDigitsPressure->value());
    t.SetDigitsFlow(SEditDigitsVolume->value());
    t.SetDigitsPerm1(SEditDigitsConduc1->value());
    t.SetDigitsPerm2(SEditDigitsCondu2->value());
    t.SetDigitsLugeon(SEditDigitsLugeon->value());
    t.SetDigitsLength(SEditDigitsLength->value());
    t.SetPerm1Scientific(CBoxSFconduc1->isChecked());
    t.SetPerm2Scientific(CBoxSFconduc2->isChecked());
    emit changed();
    ShowLugeonData();
    Geometry->ShowActiveTestData();
}

void TLugeonPage::Interpret(int regime)
{
    if (!shown() || regime < 0 || regime > 4)
        return;
    shown()->SetComment(shown()->GetInterpretationString(static_cast<TWDInterpretation>(regime)));
    emit changed();
    m_filling = true;
    MemoLugeonTestInterpretation->setPlainText(shown()->Comment());
    m_filling = false;
}

void TLugeonPage::fitGeometryColumn()
{
    // As wide as the geometry wants where there is room, never narrower
    // than its texts and fields need: it scrolls up and down only, beside
    // the vertical bar it gets on a low window. Where the data grid would
    // be cut at the right, the column gives up what it can of its room.
    const int bar = GeometryScroll->verticalScrollBar()->sizeHint().width();
    const int least = Geometry->minimumSizeHint().width() + bar;
    const int most = std::max(least, Geometry->sizeHint().width() + bar);
    int room = most;
    if (shown() && layout() && GridData->columnCount() > 0) {
        const QMargins m = layout()->contentsMargins();
        const int grid = gridContentWidth() +
                         (GridData->verticalScrollBar()->isVisible() ? GridData->verticalScrollBar()->width() : 0);
        room = std::clamp(width() - m.left() - m.right() - layout()->spacing() - grid, least, most);
    }
    GeometryScroll->setMinimumWidth(least);
    GeometryScroll->setMaximumWidth(room);
}

void TLugeonPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitGeometryColumn();
}

bool TLugeonPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Geometry && event->type() == QEvent::LayoutRequest)
        fitGeometryColumn();
    if (event->type() == QEvent::Resize) {
        for (TCmChartWindow *c : {ChartLugeonPattern, ChartPQ, ChartStepQ})
            if (watched == c)
                FitChartToControl(c);
        // Narrower, the grid may need its horizontal bar below the steps.
        if (watched == GridData && shown())
            fitGridHeight();
    }
    if (watched == GridData && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        ClearSelectedCells();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brv
