/*
 * Asks for the world coordinates of an image's lower-left and upper-right corners beside a small
 * preview. The coordinates stay text all the way: Fill puts the strings into the fields and Read
 * takes them out unparsed. Numbers exist only inside FormCloseQuery, which accept() runs first, so
 * the dialog closes as accepted only with four finite numbers that span a positive width and
 * height.
 */
#include "views/maps/gui/georef_dlg.h"

#include "views/maps/gui/state_dialog.h"

#include "platform/format.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TGeoRefDlg", source); }

// A number as the user's locale writes it; nothing that is not finite.
bool number(const QLineEdit *e, double &v) { return TryStrToFloat(e->text(), v) && std::isfinite(v); }

} // namespace

TGeoRefDlg::TGeoRefDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Georeference the Image"));
    auto *groupImage = new QGroupBox(DlgText("Image Coordinates"), this);
    // Stands only until Fill puts in the real size, as do the [m] units of the corner labels
    // below.
    LblImageSize = new QLabel(DlgText("The image size is 500 x 500 pixels."), groupImage);
    auto *hint = new QLabel(DlgText("Please georeference the image with known coordinates."), groupImage);
    hint->setWordWrap(true);
    Image1 = new QLabel(groupImage);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Fill scales the picture to Image1->size(), which may happen before any layout has run; the
    // fixed size makes that 220 x 220 from the start.
    Image1->setFixedSize(220, 220);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    // The fields start as children of the dialog; adding them to the form layouts below moves them
    // into their group boxes.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(140);
        return e;
    };
    edtllx = edit("edtllx");
    edtlly = edit("edtlly");
    edturx = edit("edturx");
    edtury = edit("edtury");
    LblLlx = new QLabel(QStringLiteral("X [m]"), this);
    LblLly = new QLabel(QStringLiteral("Y [m]"), this);
    LblUrx = new QLabel(QStringLiteral("X [m]"), this);
    LblUry = new QLabel(QStringLiteral("Y [m]"), this);
    auto *lower = new QGroupBox(DlgText("Lower left corner"), groupImage);
    auto *lowerForm = new QFormLayout(lower);
    lowerForm->addRow(LblLlx, edtllx);
    lowerForm->addRow(LblLly, edtlly);
    auto *upper = new QGroupBox(DlgText("Upper right corner"), groupImage);
    auto *upperForm = new QFormLayout(upper);
    upperForm->addRow(LblUrx, edturx);
    upperForm->addRow(LblUry, edtury);

    // The stretch pushes the two groups apart, so each stands level with its corner of the
    // picture: upper right at the top, lower left at the bottom.
    auto *corners = new QVBoxLayout;
    corners->addWidget(upper);
    corners->addStretch(1);
    corners->addWidget(lower);
    auto *row = new QHBoxLayout;
    row->addWidget(Image1);
    row->addLayout(corners, 1);
    auto *groupLayout = new QVBoxLayout(groupImage);
    groupLayout->addWidget(LblImageSize);
    groupLayout->addWidget(hint);
    groupLayout->addLayout(row);

    Buttons = AddStateDialogButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupImage);
    layout->addWidget(Buttons);
}

void TGeoRefDlg::Fill(const TGeoRefDialogState &State)
{
    LblImageSize->setText(
        DlgText("The image size is %1 x %2 pixels.").arg(State.ImageSize.width()).arg(State.ImageSize.height()));
    const QString x = QStringLiteral("X [%1]").arg(State.UnitText);
    const QString y = QStringLiteral("Y [%1]").arg(State.UnitText);
    LblLlx->setText(x);
    LblUrx->setText(x);
    LblLly->setText(y);
    LblUry->setText(y);
    edtllx->setText(State.XMin);
    edtlly->setText(State.YMin);
    edturx->setText(State.XMax);
    edtury->setText(State.YMax);
    // Keeps the proportions: an image of 800 x 400 pixels is shown as 220 x 110, centred in the
    // label. A null image has nothing to scale and leaves the label alone.
    if (!State.Image.isNull())
        Image1->setPixmap(
            QPixmap::fromImage(State.Image.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Writes only the four coordinate texts; the image, its size and the unit in State stay as they
// were.
void TGeoRefDlg::Read(TGeoRefDialogState &State) const
{
    State.XMin = edtllx->text();
    State.YMin = edtlly->text();
    State.XMax = edturx->text();
    State.YMax = edtury->text();
}

// Checks the X pair before the Y pair and stops at the first failure, so the user gets one message
// at a time. Each comparison comes after both of its numbers have been parsed.
bool TGeoRefDlg::FormCloseQuery()
{
    // Returns false itself, so that each check below can report and leave in one statement.
    const auto refuse = [](QLineEdit *focus, const QString &text) {
        ui().ShowMessage(text, mtError);
        focus->setFocus();
        return false;
    };
    const auto invalid = [](const QLineEdit *e) { return DlgText("%1 is not a valid number.").arg(e->text()); };
    double llx = 0, urx = 0, lly = 0, ury = 0;
    if (!number(edtllx, llx))
        return refuse(edtllx, invalid(edtllx));
    if (!number(edturx, urx))
        return refuse(edturx, invalid(edturx));
    // Equal values are refused too: 100 on the left and 100 on the right would give the image no
    // width. number() has already kept out NaN, so the negated test means "not greater".
    if (!(urx > llx))
        return refuse(edtllx, DlgText("The X-value for the right corner must be greater than for the left corner"));
    if (!number(edtlly, lly))
        return refuse(edtlly, invalid(edtlly));
    if (!number(edtury, ury))
        return refuse(edtury, invalid(edtury));
    if (!(ury > lly))
        return refuse(edtury, DlgText("The Y-value for the upper corner must be greater than for the lower corner"));
    return true;
}

// Without the call to QDialog::accept() the dialog stays open and keeps its entries. Only
// accepting is checked; reject() is not overridden, so cancelling works with invalid fields as
// well.
void TGeoRefDlg::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

bool ShowGeoRefDialog(TGeoRefDialogState &State, QWidget *parent) { return RunStateDialog<TGeoRefDlg>(State, parent); }

} // namespace brv
