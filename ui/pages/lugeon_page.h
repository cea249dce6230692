#pragma once
// The pages of a Lugeon test: the interval geometry with the flow-meter
// type and the lithology (TLugeonGeometryBox, shown with the test's data),
// and the data page with the pressure steps and flow readings, the computed
// averages, conductivities and Lugeon values, the three diagrams and the
// interpretation. Both write every entry into the test at once and report
// it with changed().
#include <QWidget>

#include <tuple>

#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTableWidget;

namespace brv {

class TCmChartWindow;
class TLugeonTest;

/// The schematic of the test interval with the gauge at the surface or the
/// transducer in the borehole.
class TLugeonGeometryPicture : public QWidget {
    Q_OBJECT
public:
    explicit TLugeonGeometryPicture(QWidget *parent = nullptr);
    void SetTransducer(bool v);
    bool Transducer() const { return m_transducer; }
    QSize sizeHint() const override { return {150, 190}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_transducer = false;
};

/// The test that the window shows now; a page keeps its test only while
/// this still returns it, so a closed project leaves nothing dangling.
using TLugeonTestSource = std::function<TLugeonTest *()>;

class TLugeonGeometryBox : public QWidget {
    Q_OBJECT
public:
    explicit TLugeonGeometryBox(QWidget *parent = nullptr);
    void SetTestSource(TLugeonTestSource source) { m_source = std::move(source); }
    /// Shows the test (null: nothing, the fields disabled).
    void SetTest(TLugeonTest *test);
    TLugeonTest *Test() const { return shown(); }
    /// The whole box from the test.
    void ShowActiveTestData();

    QGroupBox *GroupBoxLugeonGeometry;
    QLabel *LblIntervalLength;
    QLabel *LblTop, *LblBottom, *LblGW, *LblGauge;
    QLineEdit *EdtTop, *EdtBottom, *EdtGW, *EdtGauge;
    QRadioButton *RBGauge, *RBTransducer;
    QGroupBox *GBoxRadiusOfTest;
    QCheckBox *CBoxUseBoreR;
    QLineEdit *EdtRTest;
    QGroupBox *GBoxRadiusOfInfluence;
    QCheckBox *CBoxUseLength;
    QLineEdit *EdtRInfluence;
    QGroupBox *GBoxFlowMeterType;
    QRadioButton *RBfmVol, *RBfmFlux;
    QGroupBox *GBoxLithology;
    QLineEdit *EdtLithology;
    TLugeonGeometryPicture *ImageWDGeometry;

signals:
    void changed();
    /// The flow-meter type changed: the data page's headers follow.
    void flowMeterChanged();
    /// An entry of the box (the pressure reading's position, the gauge
    /// position, the depth to groundwater) left these steps (indices) without
    /// a section pressure above zero, which they had before.
    void pressuresLost(const QList<int> &steps);

private:
    void refreshIntervalLength();
    void refreshMeasurementPosition();
    void refreshTestRadius();
    void refreshRadiusOfInfluence();
    void edited();
    QString lengthText(double v) const;
    // The number typed into a length field; the present value while the
    // field still shows it (with fewer decimals) or holds no number.
    double entered(const QLineEdit *edit, double present) const;
    TLugeonTest *shown() const { return m_test && (!m_source || m_source() == m_test) ? m_test : nullptr; }
    TLugeonTest *m_test = nullptr;
    TLugeonTestSource m_source;
    bool m_filling = false;
};

class TLugeonPage : public QWidget {
    Q_OBJECT
public:
    explicit TLugeonPage(QWidget *parent = nullptr);
    ~TLugeonPage() override;

    void SetTestSource(TLugeonTestSource source);
    void SetTest(TLugeonTest *test);
    TLugeonTest *Test() const { return shown(); }
    /// Fills the page from the test.
    void ShowLugeonData();
    /// The computed columns and the averages row, the column widths fitted
    /// to the new texts, then the diagrams.
    void FillLugeonGrid();
    // Column widths of the data grid fitted to their contents.
    void FitGridColumns();
    // The data grid's commands: the selected cells as tab-separated text, a
    // spreadsheet block pasted at the selection, clearing the selection, and
    // clearing every pressure and reading of the test.
    void CopySelection() const;
    bool PasteText(const QString &text);
    void ClearSelectedCells();
    void DeleteAll();
    /// The interpretation of a flow regime (0 laminar .. 4 void filling) into the comment.
    void Interpret(int regime);

    /// Arrow, marker and line sizes of the flow-pressure diagram on the page.
    static constexpr int kArrowSize = 30;
    static constexpr int kMarkerSize = 13;
    static constexpr int kLineWidth = 7;

    /// Steps that the data grid keeps in sight above the diagrams, with its
    /// header and the averages; more steps scroll inside the grid.
    static constexpr int kStepsInSight = 5;
    /// The least height of a diagram (without its title and buttons).
    static constexpr int kLeastChartHeight = 130;

    TLugeonGeometryBox *Geometry;
    // The geometry's column, which scrolls when the page is low.
    QScrollArea *GeometryScroll;
    QSpinBox *SpinEditNumSteps;
    QSpinBox *SpinEditNumFlow;
    QLineEdit *EdtWDAnaylsisPerf;
    QDateEdit *WdAnalysisDate;
    QGroupBox *AdvPanelDigits;
    QSpinBox *SEditDigitsPressure, *SEditDigitsVolume, *SEditDigitsConduc1, *SEditDigitsCondu2, *SEditDigitsLugeon,
        *SEditDigitsLength;
    QLabel *LabelVolumeDigits;
    QCheckBox *CBoxSFconduc1, *CBoxSFconduc2;
    QTableWidget *GridData;
    QWidget *PanelLugeonDiagram, *PanelPQdiagram, *PanelStepPdiagram;
    // Grid, diagrams and interpretation one above the other; the three
    // diagrams side by side.
    QSplitter *SplitterData = nullptr;
    QSplitter *SplitterCharts = nullptr;
    TCmChartWindow *ChartLugeonPattern, *ChartPQ, *ChartStepQ;
    QPlainTextEdit *MemoLugeonTestInterpretation;

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *chartPanel(const QString &caption, TCmChartWindow *&chart, bool withInterpretation);
    // The geometry's column as wide as its texts need and as it wants where
    // the data grid leaves the room.
    void fitGeometryColumn();
    // The width of the data grid's columns with its frame.
    int gridContentWidth() const;
    // The data grid at least as high as its header, the steps in sight and
    // the averages (with the horizontal bar when the columns need it).
    void fitGridHeight();
    void cellEdited(int row, int col);
    // A pressure or reading cell of a step (the only cells that are typed).
    bool isEntryCell(int row, int col) const;
    // What such a cell shows of its stored value.
    QString storedText(int row, int col) const;
    // The text of a pressure or reading cell into its step; false outside
    // them and for a text that is no number, which leaves the step as it was.
    bool writeCell(int row, int col, const QString &text);
    // Texts into editable cells, then each written back and one refill.
    void setCells(const QList<std::tuple<int, int, QString>> &cells);
    // Why those of the steps (indices) whose pressure was just entered, or
    // whose section pressure an entry of the geometry just changed, have no
    // value: their pressure at the test section is not above zero. Empty
    // when each of them has a value or lacks it for another reason.
    QString unusablePressureMessage(const QList<int> &steps) const;
    // The message above, if any, shown after the event that made it.
    void tellUnusablePressures(const QList<int> &steps);
    void countsChanged();
    void digitsChanged();
    void repaintCharts();
    TLugeonTest *shown() const { return m_test && (!m_source || m_source() == m_test) ? m_test : nullptr; }
    TLugeonTest *m_test = nullptr;
    TLugeonTestSource m_source;
    bool m_filling = false;
};

} // namespace brv
