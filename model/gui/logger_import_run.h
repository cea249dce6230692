#pragma once
// One import of a logger file into a data list: the file dialog, the wizard,
// a small status window while the file is read and the samples converted,
// and the summary. The water-level list reaches it through
// modelDialogs().loggerImport (RunLoggerImport).
#include "model/datalist.h"
#include "foundation/units.h"
#include "platform/matrix.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brv {

class TWizardDlg;

/// The status window of an import: a text line and a progress bar.
class TFormStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFormStatus(QWidget *owner);
    QLabel *LblStatus;
    QProgressBar *ProgressBar1;
    QPushButton *BtnCancel;
    bool Cancelled = false;
};

class TLoggerImport {
public:
    TLoggerImport() = default;
    virtual ~TLoggerImport() = default;

    QString Filename;
    QString DataLabel;
    TConvType Dataunit = 0;
    TConvType Timeunit = 0;
    bool DisplayCoordinateSystem = false;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
    QString StrAltitudeUnit;
    TCoordinateSystem CoordinateSystem = csTopOfCasing;

    void AddUnitItem(TConvType unit) { fUnits.push_back(unit); }
    const std::vector<TConvType> &Units() const { return fUnits; }

    /// The file dialog; true with Filename set on OK.
    virtual bool OpenFile();
    /// Runs the wizard on Filename and fills TheData (time, value per row).
    /// False, TheData untouched, when TheData is null, the wizard is
    /// cancelled, the file cannot be read or no sample survives (each but
    /// the cancel told to the user).
    virtual bool Execute(TMtx *TheData, const QString &PathToSettings);
    virtual double ConvertDatum(double Value) const;

    /// Called with the wizard after its units and datums are set and before
    /// it is shown (tests drive the modal wizard from here).
    std::function<void(TWizardDlg &)> OnWizardReady;

private:
    std::vector<TConvType> fUnits;
};

/// The summary box of an import ("Brivanto"), wide enough that none of its
/// lines is broken.
void ShowLoggerSummary(QMessageBox::Icon icon, const QString &text, const QString &detail, QWidget *owner);

/// The runner installed as modelDialogs().loggerImport.
bool RunLoggerImport(const TLoggerImportRequest &request, TMtx &TheData, TCoordinateSystem &CoordinateSystem);

} // namespace brv
