#pragma once
// The skin dialog of a Papadopulos-Cooper analysis: well-bore storage only,
// or a skin factor computed from an apparent storage CD(A), or the storage
// from a skin factor; while the user types, the matching value is shown.
// One dialog serves the whole run.
#include "model/analysis_dialogs.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace brv {

class TSkinDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSkinDlg(QWidget *parent = nullptr);

    void SetGetSigmaValue(std::function<double(double)> F) { FGetSigmaValue = std::move(F); }
    void SetGetCDValue(std::function<double(double)> F) { FGetCDValue = std::move(F); }
    /// The two labels after a change of EditCD or EditSF.
    void UpdateSkinFactor();
    void UpdateCD();

    QLabel *LblPapaCD;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QLabel *LblEditCD;
    QLineEdit *EditCD;
    QLabel *LblEditSF;
    QLineEdit *EditSF;
    QCheckBox *CBoxShowinReport;
    QLabel *LblSkinFactor;
    QLabel *LblCD;
    QDialogButtonBox *RzDialogButtons1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<double(double)> FGetSigmaValue;
    std::function<double(double)> FGetCDValue;
};

/// The dialog of the run, made on first use (owned by Owner when given,
/// else by the window active then).
TSkinDlg *SkinDlg(QWidget *Owner = nullptr);

/// The runner behind ModelDialogs::skinDialog.
bool ShowSkinDialog(TSkinDialogState &State);

} // namespace brv
