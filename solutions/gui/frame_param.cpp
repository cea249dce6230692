/*
 * Shows one parameter as a number in an edit and as a position on a track bar, and keeps the two
 * in step. FNumValue is the number both display: typing, spinning or dragging changes it,
 * showValue refreshes the controls that need it, and raise tells the owner. FUpdating marks
 * refreshes made by the code so that they are not taken for user input. InitFrame loads a
 * parameter and has to set up the range before the value, because a track position has no meaning
 * without a scale.
 */
#include "solutions/gui/frame_param.h"

#include "foundation/settings/settings.h"
#include "platform/format.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

QString FrameText(const char *source) { return QCoreApplication::translate("brv::TFrameParam", source); }

// A small padlock for the lock button.
QIcon lockIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    // QPainter counts angles in sixteenths of a degree, so 180 * 16 is a half circle, the top of
    // the shackle.
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    p.setBrush(QColor(200, 160, 40));
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7), 1.5, 1.5);
    return QIcon(pixmap);
}

} // namespace

TFrameParam::TFrameParam(QWidget *parent) : QWidget(parent)
{
    RzGroupBox = new QGroupBox(this);
    NumericEdit = new QLineEdit(RzGroupBox);
    NumericEdit->setObjectName(QStringLiteral("NumericEdit"));
    NumericEdit->setAlignment(Qt::AlignRight);
    // The filter sees the Up and Down keys before the edit does and turns them into spin steps.
    NumericEdit->installEventFilter(this);
    SpinUpButton = new QToolButton(RzGroupBox);
    SpinUpButton->setArrowType(Qt::UpArrow);
    SpinDownButton = new QToolButton(RzGroupBox);
    SpinDownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {SpinUpButton, SpinDownButton}) {
        b->setAutoRepeat(true);
        b->setFixedSize(18, 12);
    }
    BtnLock = new QToolButton(RzGroupBox);
    BtnLock->setCheckable(true);
    BtnLock->setIcon(lockIcon());
    BtnLock->setToolTip(FrameText("lock parameter, so it will not be modified on automatic fit"));
    BtnLock->setFixedSize(24, 24);
    TrackBar = new QSlider(Qt::Horizontal, RzGroupBox);
    TrackBar->setRange(0, kTrackSteps);
    TrackBar->setPageStep(kTrackSteps / 20);
    LinkRange = new QLabel(QStringLiteral("<a href=\"range\">") + FrameText("Edit range...") + QStringLiteral("</a>"),
                           RzGroupBox);
    LinkFormat = new QLabel(
        QStringLiteral("<a href=\"format\">") + FrameText("Value format...") + QStringLiteral("</a>"), RzGroupBox);

    auto *spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(SpinUpButton);
    spin->addWidget(SpinDownButton);
    auto *grid = new QGridLayout(RzGroupBox);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(NumericEdit, 0, 0);
    grid->addLayout(spin, 0, 1);
    grid->addWidget(BtnLock, 0, 2);
    grid->addWidget(TrackBar, 1, 0, 1, 3);
    grid->addWidget(LinkRange, 2, 0, 1, 3);
    grid->addWidget(LinkFormat, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    grid->setVerticalSpacing(4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(RzGroupBox);
    setFixedSize(170, 136);

    connect(SpinUpButton, &QToolButton::clicked, this, &TFrameParam::SpinUp);
    connect(SpinDownButton, &QToolButton::clicked, this, &TFrameParam::SpinDown);
    // clicked and textEdited fire only on user action, so SetLocked and setText do not report a
    // change. The track's valueChanged also fires on setValue, which is why trackMoved has to test
    // FUpdating.
    connect(BtnLock, &QToolButton::clicked, this, &TFrameParam::raise);
    connect(NumericEdit, &QLineEdit::textEdited, this, &TFrameParam::editChanged);
    connect(TrackBar, &QSlider::valueChanged, this, &TFrameParam::trackMoved);
    connect(TrackBar, &QSlider::sliderMoved, this, [this](int position) {
        if (FScale && FScale->IsLog())
            QToolTip::showText(QCursor::pos(), FloatToStrF(FScale->ValueAt(position), ffGeneral, 4, 0), TrackBar);
    });
    connect(LinkRange, &QLabel::linkActivated, this, &TFrameParam::EditRange);
    connect(LinkFormat, &QLabel::linkActivated, this, &TFrameParam::EditValueFormat);
}

void TFrameParam::SetCaption(const QString &Caption) { RzGroupBox->setTitle(Caption); }

void TFrameParam::SetDisplayMask(const QString &Mask)
{
    // An empty mask falls back to scientific format. Only the edit is rewritten, since the format
    // has no effect on the track.
    FMask = Mask.isEmpty() ? QStringLiteral("0.00E-0") : Mask;
    showValue(true, false);
}

void TFrameParam::SetLocked(bool Locked) { BtnLock->setChecked(Locked); }

void TFrameParam::SetMin(double Value)
{
    if (!std::isnan(Value))
        FMin = Value;
}

void TFrameParam::SetMax(double Value)
{
    if (!std::isnan(Value))
        FMax = Value;
}

bool TFrameParam::SetTrackRange()
{
    // Built in a local first, so that a failure leaves FScale and the track as they were. On
    // success the value stays the same but its position is worked out anew.
    std::optional<TSliderScale> scale = TSliderScale::Make(FMin, FMax, FLog, kTrackSteps);
    if (!scale)
        return false;
    FScale = scale;
    showValue(false, true);
    return true;
}

void TFrameParam::InitFrame(TMethodParam *Param, bool ALog)
{
    if (!Param)
        return;
    FItem = Param;
    FLog = ALog;
    // Without the reset, a range that cannot be scaled would leave the previous parameter's scale
    // in use, and TrackIsLog would answer from it instead of from FLog.
    FScale.reset();
    rangeFromItem();
    SetNumValue(Param->Value());
    SetLocked(Param->Locked());
    SetDisplayMask(Param->DisplayMask());
}

void TFrameParam::rangeFromItem()
{
    // A limit that is not finite (also NaN) leaves room around the value.
    const double v = FItem->Value();
    // For a value of 5 the substitutes are 500 and 0.05 in log mode, 15 and -5 otherwise.
    SetMax(std::isfinite(FItem->MaxValue()) ? FItem->MaxValue() : FLog ? v * 100 : v + 10);
    SetMin(std::isfinite(FItem->MinValue()) ? FItem->MinValue() : FLog ? v / 100 : v - 10);
    SetTrackRange();
}

void TFrameParam::SetNumValue(double Value)
{
    // The negated test also turns away NaN, which "Value <= 0" would let through.
    if (TrackIsLog() && !(Value > 0))
        return;
    FNumValue = Value;
    showValue(true, true);
}

void TFrameParam::showValue(bool inEdit, bool onTrack)
{
    // Showing a value is no change by the user.
    const bool was = FUpdating;
    FUpdating = true;
    if (inEdit) {
        // setText moves the caret to the end, which would disturb someone stepping the value with
        // the keys.
        const int caret = NumericEdit->cursorPosition();
        NumericEdit->setText(FormatFloat(FMask, FNumValue));
        NumericEdit->setCursorPosition(caret);
    }
    if (onTrack && FScale)
        TrackBar->setValue(FScale->PositionOf(FNumValue));
    FUpdating = was;
}

void TFrameParam::raise()
{
    // Hides QWidget::raise, so inside this class the name means reporting a change and not moving
    // the widget to the front. The callback may be unset.
    if (ParamChanged)
        ParamChanged(this);
}

void TFrameParam::SpinUp()
{
    // Steps multiply, and SpinDown divides by the same factor: with a factor of 2, 10 goes up to
    // 20 and back down to 10. The result is not held to FMin and FMax.
    SetNumValue(FNumValue * Preferences().ParamFactor);
    raise();
}

void TFrameParam::SpinDown()
{
    SetNumValue(FNumValue / Preferences().ParamFactor);
    raise();
}

void TFrameParam::editChanged()
{
    if (FUpdating)
        return;
    // Taken as typed, also a value the track cannot show.
    double value = 0;
    // Text that is not a number yet, as in the middle of typing, keeps the last number, but the
    // owner is still told. The edit is not rewritten, since that would reformat the text under the
    // user's hands.
    if (TryStrToFloat(NumericEdit->text(), value)) {
        FNumValue = value;
        showValue(false, true);
    }
    raise();
}

void TFrameParam::trackMoved(int position)
{
    // Without this test, showing a value would round it to a track step: on a linear range from 0
    // to 1, 0.12345 sits at position 123 and would come back as 0.123.
    if (FUpdating || !FScale)
        return;
    FNumValue = FScale->ValueAt(position);
    showValue(true, false);
    raise();
}

bool TFrameParam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NumericEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? SpinUp() : SpinDown();
            return true; // the caret stays where it is
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrameParam::EditRange()
{
    // The range is read again only after a successful edit. It is taken from the parameter, whose
    // own value serves for limits that are not finite, and ParamChanged is not called.
    if (FItem && FItem->EditRange())
        rangeFromItem();
}

void TFrameParam::EditValueFormat()
{
    if (FItem && FItem->EditDisplayMask())
        SetDisplayMask(FItem->DisplayMask());
}

} // namespace brv
