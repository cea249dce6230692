#pragma once
// The derivative dialog of an analysis: one derivative setting for all data
// lists or one per data list. The analysis's handlers do the work; the
// dialog shows their results after each of them.
#include "model/analysis_dialogs.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace brv {

class TDerivativeDlg : public QDialog {
    Q_OBJECT
public:
    /// Binds the controls to State (which must outlive the dialog) and
    /// Handlers.
    TDerivativeDlg(TDerivativeDialogState &State, TDerivativeDialogHandlers Handlers, QWidget *parent = nullptr);

    QRadioButton *RBAllSame;
    QRadioButton *RBSelect;
    QLabel *LblMethod;
    QComboBox *ComboMethod;
    QLabel *LblLSpacing;
    QLineEdit *EditLSpacing;
    QListWidget *ListBoxWells;
    QDialogButtonBox *RzDialogButtons1;

private:
    /// The controls into the state, then the handler, then the state back.
    void run(const std::function<void()> &Handler);
    void readControls();
    void showState();

    TDerivativeDialogState &FState;
    TDerivativeDialogHandlers FHandlers;
    bool FShowing = false;
};

/// The runner behind ModelDialogs::derivativeDialog.
bool ShowDerivativeDialog(TDerivativeDialogState &State, const TDerivativeDialogHandlers &Handlers,
                          QWidget *parent = nullptr);

} // namespace brv
