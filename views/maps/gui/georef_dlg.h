#pragma once
// The georeference dialog of a background image: the world coordinates of
// its lower-left and upper-right corners.
#include "model/map_dialogs.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace brv {

class TGeoRefDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGeoRefDlg(QWidget *parent = nullptr);

    /// Fills the fields, labels and preview from State.
    void Fill(const TGeoRefDialogState &State);
    /// The four texts back into State.
    void Read(TGeoRefDialogState &State) const;
    /// The checks of OK: a message and the focus in the field at fault;
    /// false keeps the dialog open.
    bool FormCloseQuery();

    QLabel *LblImageSize;
    QLabel *Image1;
    QLabel *LblLlx, *LblLly, *LblUrx, *LblUry;
    QLineEdit *edtllx, *edtlly, *edturx, *edtury;
    QDialogButtonBox *Buttons;

    void accept() override;
};

/// The runner behind MapDialogs::geoRefDialog.
bool ShowGeoRefDialog(TGeoRefDialogState &State, QWidget *parent = nullptr);

} // namespace brv
