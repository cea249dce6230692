#pragma once
// The dialog that edits the two limits of a method parameter. It closes with
// OK only when both texts are numbers (NAN and INF included) and the minimum
// is below the maximum, so the caller can store what it reads afterwards.
#include "solutions/method_param.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace brv {

class TDlgParamRange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgParamRange(QWidget *parent = nullptr);

    /// Whether the dialog may close with OK; tells the user why not.
    bool FormCloseQuery();
    void done(int r) override;

    QLabel *LblMin;
    QLineEdit *EdtMin;
    QLabel *LblMax;
    QLineEdit *EdtMax;
    QDialogButtonBox *Buttons;
};

/// Shows the dialog modally over parent on state; on OK the texts go back
/// into state.
bool RunParamRangeDialog(TParamRangeDialogState &state, QWidget *parent = nullptr);

} // namespace brv
