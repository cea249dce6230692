/*
 * Takes a logger file from the user's choice to a filled matrix. RunLoggerImport copies the
 * request into a TLoggerImport, whose OpenFile sets Filename and whose Execute then runs the
 * wizard, reads the file, converts the samples and shows a summary. Execute puts its settings into
 * the wizard's controls and state before the modal loop and reads the choices back from those
 * controls afterwards. Cancel in the status window reaches the reader through the Cancelled flag,
 * which the progress callback returns. The caller's matrix and coordinate system change only after
 * reading and conversion have succeeded.
 */
#include "model/gui/logger_import_run.h"

#include "model/logger_import.h"
#include "platform/ui_service.h"
#include "model/gui/logger_wizard_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace brv {

// Customizing the hints and asking for the title alone leaves out the default close button, so the
// Cancel button is what the user is given to stop the reading.
TFormStatus::TFormStatus(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      LblStatus(new QLabel(this)), ProgressBar1(new QProgressBar(this)), BtnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("FormStatus"));
    setWindowTitle(tr("State"));
    ProgressBar1->setRange(0, 100);
    LblStatus->setMinimumWidth(320);
    auto *l = new QVBoxLayout(this);
    l->addWidget(LblStatus);
    l->addWidget(ProgressBar1);
    l->addWidget(BtnCancel, 0, Qt::AlignRight);
    // Only the flag is set; the dialog stays open until Execute hides it, after the progress
    // callback has passed the cancel on to the reader.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Cancelled = true; });
}

void ShowLoggerSummary(QMessageBox::Icon icon, const QString &text, const QString &detail, QWidget *owner)
{
    QMessageBox box(icon, QStringLiteral("Brivanto"), text, QMessageBox::Ok, owner);
    box.setInformativeText(detail);
    // A message box wraps its texts at a width of its own choosing, which
    // breaks short count lines ("Lines with invalid format: 12") and long
    // file names in two; the box is made as wide as its widest line, within
    // the screen.
    const QFontMetrics fm(box.font());
    int widest = 0;
    // Both texts are measured line by line in the box's font, so the longest single line sets the
    // width, not the total length.
    for (const QString &line : (text + u'\n' + detail).split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // At most three quarters of the screen's free width, for example 1440 of 1920 pixels; without
    // a screen the limit is 900 pixels.
    const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 900;
    widest = std::min(widest + fm.averageCharWidth() * 2, room);
    // The two labels are found among the box's children by their text, so the comparison must use
    // exactly the strings given to the box.
    for (QLabel *label : box.findChildren<QLabel *>())
        if (label->text() == text || label->text() == detail)
            label->setMinimumWidth(widest);
    box.exec();
}

bool TLoggerImport::OpenFile()
{
    FileDialogOptions options;
    options.filter = QCoreApplication::translate(
        "TLoggerImport", "All supported files (*.txt;*.asc;*.lev;*.mon)|*.TXT;*.ASC;*.LEV;*.MON|Text files "
                         "(*.txt;*.asc)|*.TXT;*.ASC|Solinst Level Logger (*.lev)|*.LEV|Diver Datalogger, "
                         "(*.mon)|*.mon");
    const std::optional<FileChoice> choice = ui().OpenFileName(options);
    // A cancelled dialog leaves Filename as it was.
    if (!choice)
        return false;
    Filename = choice->path;
    return true;
}

double TLoggerImport::ConvertDatum(double Value) const
{
    return LoggerConvertDatum(Value, CoordinateSystem, AmslDatum, BenchmarkDatum);
}

bool TLoggerImport::Execute(TMtx *TheData, const QString &PathToSettings)
{
    if (!TheData)
        return false;
    // Taken before the wizard exists, so the status window and the summary also belong to the
    // window that was active at the call.
    QWidget *owner = QApplication::activeWindow();
    // The wizard is kept until the end of the call: the reading, the samples and the line counts
    // are all asked of it after its modal loop has ended.
    auto wizard = std::make_unique<TWizardDlg>(owner, PathToSettings);
    TWizardDlg &w = *wizard;
    w.CBoxDataUnit->clear();
    w.SetAmslDatum(AmslDatum);
    w.SetBenchmarkDatum(BenchmarkDatum);
    w.SetStrAltitudeUnit(StrAltitudeUnit);
    w.CBoxCoordinates->clear();
    // The order is binding, because the index in this box is cast to and from TCoordinateSystem
    // and also picks the icon.
    const char *datums[] = {QT_TRANSLATE_NOOP("TLoggerImport", "TOC"), QT_TRANSLATE_NOOP("TLoggerImport", "MSNL"),
                            QT_TRANSLATE_NOOP("TLoggerImport", "Benchmark")};
    for (int i = 0; i < 3; ++i) {
        w.CBoxCoordinates->addItem(TWizardDlg::DatumIcon(i), QCoreApplication::translate("TLoggerImport", datums[i]));
    }
    w.CBoxCoordinates->setCurrentIndex(int(CoordinateSystem));
    // Written directly as well, since setCurrentIndex emits nothing when the box already stands at
    // that index.
    w.State().S.DataDatum = int(CoordinateSystem);
    w.SetTOCLabel();
    for (QWidget *c : std::initializer_list<QWidget *>{w.CBoxCoordinates, w.LblCoordinate, w.LblTOC})
        c->setVisible(DisplayCoordinateSystem);
    if (fUnits.empty()) {
        w.LblUnit->hide();
        w.CBoxDataUnit->hide();
    } else {
        for (TConvType u : fUnits)
            w.CBoxDataUnit->addItem(UnitDescription(u), int(u));
        const auto it = std::find(fUnits.begin(), fUnits.end(), Dataunit);
        // When Dataunit is not among the offered units, the box starts without a selection (-1).
        w.CBoxDataUnit->setCurrentIndex(it == fUnits.end() ? -1 : int(it - fUnits.begin()));
    }
    w.State().UnitCount = int(fUnits.size());
    w.State().S.DataUnit = w.CBoxDataUnit->currentIndex();
    w.SetFilename(Filename);
    if (!DataLabel.isEmpty()) {
        w.LblData->setText(
            QCoreApplication::translate("TWizardDlg", "Click on Column with the %1").arg(DataLabel.toUpper()));
        w.SetDataLabel(DataLabel);
    }
    if (OnWizardReady)
        OnWizardReady(w);
    if (w.exec() != QDialog::Accepted)
        return false;
    // A box without a selection gives -1, which becomes 0 here.
    CoordinateSystem = TCoordinateSystem(std::clamp(w.CBoxCoordinates->currentIndex(), 0, 2));

    TFormStatus status(owner);
    status.ProgressBar1->hide();
    status.LblStatus->setText(QCoreApplication::translate("TLoggerImport", "Reading File..."));
    status.show();
    // Lets the new window paint before the reading takes over the thread.
    QApplication::processEvents();

    // The file is read with the status window open; it repaints a few times
    // a second and its Cancel ends the reading with the list untouched.
    QElapsedTimer clock;
    clock.start();
    // Handed to the reader, which stops when it returns false. A click on Cancel is noticed only
    // while processEvents runs, so at most about every 100 ms. With 50 of 200 done the bar shows
    // 25; an unknown total (0) leaves it hidden.
    auto progress = [&](qint64 done, qint64 total) {
        if (clock.elapsed() > 100) {
            clock.restart();
            if (total > 0) {
                status.ProgressBar1->show();
                status.ProgressBar1->setValue(int(std::min<qint64>(100, done * 100 / total)));
            }
            QApplication::processEvents();
        }
        return !status.Cancelled;
    };
    QString error;
    bool cancelled = false;
    if (!w.ImportNow(error, progress, &cancelled)) {
        // The status window stays on top, so it is hidden before a message box opens.
        status.hide();
        if (!cancelled)
            ui().ShowMessage(QCoreApplication::translate("TLoggerImport", "Cannot import %1: %2").arg(Filename, error),
                             mtError);
        return false;
    }
    const std::vector<TDataPoint> &samples = w.ResultList();
    const int n = int(samples.size());
    if (n == 0) {
        // Replacing the list by nothing would lose its readings.
        status.hide();
        ShowLoggerSummary(QMessageBox::Warning, NoDataPointMessage(Filename),
                          LoggerNoDataDetail(w.InvalidLinesCount(), w.BeforeT0LinesCount()), owner);
        return false;
    }
    status.ProgressBar1->setValue(0);
    status.ProgressBar1->show();
    // The conversion below does not look at Cancelled, so the button goes away.
    status.BtnCancel->hide();

    TLoggerConversion conversion;
    conversion.TimeFactor = LoggerTimeFactor(Timeunit);
    if (!fUnits.empty()) {
        const int i = w.CBoxDataUnit->currentIndex();
        // Without a selected unit the values are taken to be in Dataunit already, and source and
        // target unit are the same.
        const TConvType from = i >= 0 ? TConvType(w.CBoxDataUnit->itemData(i).toInt()) : Dataunit;
        conversion.ValueFactor = ConvertUnit(1, from, Dataunit);
    }
    conversion.ApplyDatum = DisplayCoordinateSystem;
    conversion.System = CoordinateSystem;
    conversion.AmslDatum = AmslDatum;
    conversion.BenchmarkDatum = BenchmarkDatum;
    // Filled apart from TheData and moved over at the end, so the caller's matrix is never seen
    // half filled.
    TMtx result;
    clock.restart();
    FillLoggerMatrix(samples, conversion, result, [&](int position, int c, int count) {
        status.ProgressBar1->setValue(position);
        // The text changes at most about every 50 ms, and once more at the last sample so that it
        // ends on the full count. repaint draws at once without handling other events.
        if (clock.elapsed() > 50 || c == count) {
            clock.restart();
            status.LblStatus->setText(
                Format(QCoreApplication::translate("TLoggerImport", "Insert Data point %d of %d"), {c, count}));
            status.repaint();
        }
    });
    *TheData = std::move(result);
    status.hide();

    const TLoggerSummary s = LoggerImportSummary(n, w.FilteredLinesCount(), w.InvalidLinesCount());
    ShowLoggerSummary(QMessageBox::Information, s.MainText, s.Detail, owner);
    return true;
}

bool RunLoggerImport(const TLoggerImportRequest &request, TMtx &TheData, TCoordinateSystem &CoordinateSystem)
{
    TLoggerImport importer;
    importer.DataLabel = request.DataLabel;
    importer.Timeunit = request.Timeunit;
    importer.Dataunit = request.Dataunit;
    for (TConvType u : request.UnitItems)
        importer.AddUnitItem(u);
    importer.DisplayCoordinateSystem = request.DisplayCoordinateSystem;
    importer.AmslDatum = request.AmslDatum;
    importer.BenchmarkDatum = request.BenchmarkDatum;
    importer.StrAltitudeUnit = request.StrAltitudeUnit;
    if (!importer.OpenFile())
        return false;
    if (!importer.Execute(&TheData, request.PathToSettings))
        return false;
    // Reached only after a completed import; a cancel or failure leaves the caller's value alone.
    CoordinateSystem = importer.CoordinateSystem;
    return true;
}

} // namespace brv
