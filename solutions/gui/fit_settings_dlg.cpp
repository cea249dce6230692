/*
 * Runs the modal dialog that sets a fit's iteration limit, error tolerance and per-parameter
 * limits. ShowFitSettingsDialog hands its rows to AddControls, which turns the limits of a
 * parameter into thumb positions on a 0 to 32 slider, measured in the unit of a master parameter
 * that supplies the scale. Moving a thumb only refreshes the label above the track. On OK, done
 * lets the dialog close once both texts pass FormCloseQuery, and ControlsToParams then turns the
 * positions back into limits. Parameters, masters, sliders and groups sit in parallel vectors, and
 * a slider's Tag is its index into them.
 */
#include "solutions/gui/fit_settings_dlg.h"

#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "platform/color.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {
// Positions 0 and 32 stand for no limit, which leaves 1 to 31, that is 30 steps, for real values.
// ScaleOf and the two position conversions depend on this split.
constexpr int kSliderMax = 32;
constexpr int kThumbSize = 10;

// Limits are compared and converted between the analysis's parameter and
// its master only where both carry units of one family.
bool convertible(TConvType from, TConvType to)
{
    // Type 0 counts as having no unit, and equal types need no conversion, so both give false and
    // the caller uses the number unchanged.
    return from != 0 && to != 0 && from != to && CompatibleConversionTypes(from, to);
}
} // namespace

// ---------------------------------------------------------------- TRangeSlider

TRangeSlider::TRangeSlider(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(false);
    setMinimumHeight(40);
}

void TRangeSlider::SetMaximum(int v)
{
    // The right thumb is clamped first because the left one is then clamped against it, which
    // keeps 0 <= left <= right <= maximum. With thumbs at 12 and 32, a new maximum of 10 puts both
    // at 10. PositionChanged is not emitted here, and a larger maximum leaves the thumbs where
    // they are.
    FMaximum = std::max(v, 0);
    FRight = std::clamp(FRight, 0, FMaximum);
    FLeft = std::clamp(FLeft, 0, FRight);
    update();
}

void TRangeSlider::SetPositionLeft(int p)
{
    // The right thumb is the upper bound: with it at 20, a request for 25 lands on 20. A request
    // that ends where the thumb already is returns before the signal, so listeners hear only of
    // real moves.
    p = std::clamp(p, 0, FRight);
    if (p == FLeft)
        return;
    FLeft = p;
    update();
    emit PositionChanged();
}

void TRangeSlider::SetPositionRight(int p)
{
    p = std::clamp(p, FLeft, FMaximum);
    if (p == FRight)
        return;
    FRight = p;
    update();
    emit PositionChanged();
}

void TRangeSlider::SetTrackLabel(const QString &Text)
{
    FTrackLabel = Text;
    update();
}

QRect TRangeSlider::TrackRect() const
{
    const int h = height();
    // The inset on both sides leaves room to draw a thumb centred on either end. The width is at
    // least 1 because PosOfX divides by it.
    return QRect(kThumbSize, h / 2 - 2, std::max(width() - 2 * kThumbSize, 1), 4);
}

int TRangeSlider::XOf(int p) const
{
    const QRect r = TrackRect();
    // In a widget 345 wide the track starts at 10 and is 325 wide, so position 16 of 32 is drawn
    // at 10 + 163 = 173. PosOfX maps 173 back to 16. A maximum of 0 would divide by zero, so
    // everything then sits at the left end.
    return FMaximum > 0 ? r.left() + static_cast<int>(std::lround(double(p) * r.width() / FMaximum)) : r.left();
}

int TRangeSlider::PosOfX(int x) const
{
    const QRect r = TrackRect();
    if (FMaximum <= 0)
        return 0;
    // A drag may leave the widget and give an x below 0 or beyond its width, hence the clamp after
    // rounding to the nearest position.
    return std::clamp(static_cast<int>(std::lround(double(x - r.left()) * FMaximum / r.width())), 0, FMaximum);
}

void TRangeSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect track = TrackRect();
    p.fillRect(track, Qt::lightGray);
    // The completed part between the thumbs fades from navy to white.
    QRect done(QPoint(XOf(FLeft), track.top()), QPoint(XOf(FRight), track.bottom()));
    QLinearGradient fade(done.topLeft(), done.topRight());
    fade.setColorAt(0, toQColor(clNavy));
    fade.setColorAt(1, Qt::white);
    p.fillRect(done, fade);
    const QFontMetrics fm = fontMetrics();
    p.drawText(QRect(0, 0, width(), track.top() - kThumbSize / 2), Qt::AlignHCenter | Qt::AlignBottom, FTrackLabel);
    // Each position gets a tick line, but text appears only where the callback returns some. An
    // unset callback is allowed and leaves the ticks bare.
    for (int i = 0; i <= FMaximum; ++i) {
        const int x = XOf(i);
        p.drawLine(x, track.bottom() + kThumbSize / 2 + 1, x, track.bottom() + kThumbSize / 2 + 3);
        const QString text = TickMarkText ? TickMarkText(i) : QString();
        if (!text.isEmpty())
            p.drawText(x - fm.horizontalAdvance(text) / 2, track.bottom() + kThumbSize / 2 + 4 + fm.ascent(), text);
    }
    p.setBrush(palette().button());
    for (int pos : {FLeft, FRight})
        p.drawRect(XOf(pos) - kThumbSize / 2, track.center().y() - kThumbSize / 2, kThumbSize, kThumbSize);
}

void TRangeSlider::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    // The nearer thumb follows; on a tie the one that can move that way.
    const int dl = std::abs(x - XOf(FLeft)), dr = std::abs(x - XOf(FRight));
    // The condition before the question mark is the whole "or" expression. With both thumbs on one
    // spot, a press to the left of it takes the left thumb and a press to the right takes the
    // right one. The choice holds until the button is released, even if the thumbs meet on the
    // way.
    FDragging = dl < dr || (dl == dr && x < XOf(FLeft)) ? 1 : 2;
    // A press moves the chosen thumb at once, without waiting for a drag.
    mouseMoveEvent(event);
}

void TRangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    const int p = PosOfX(event->position().toPoint().x());
    if (FDragging == 1)
        SetPositionLeft(p);
    else if (FDragging == 2)
        SetPositionRight(p);
}

void TRangeSlider::mouseReleaseEvent(QMouseEvent *) { FDragging = 0; }

// ---------------------------------------------------------------- TFitSettingsDlg

TFitSettingsDlg::TFitSettingsDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Fit settings"));
    HeaderPanel = new QWidget(this);
    Picture = new QLabel(HeaderPanel);
    Picture->setGeometry(16, 8, 48, 48);
    LblNumIterations = new QLabel(tr("Maximum number of iterations"), HeaderPanel);
    LblNumIterations->setGeometry(80, 8, 195, 16);
    LblEditNumIterations = new QLineEdit(HeaderPanel);
    LblEditNumIterations->setGeometry(80, 26, 120, 22);
    // The pattern keeps out signs and letters but accepts an empty text and any number of digits,
    // so FormCloseQuery still has to convert and check the number.
    LblEditNumIterations->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), LblEditNumIterations));
    LblNumIterations->setBuddy(LblEditNumIterations);
    LblTolerance = new QLabel(tr("Error tolerance"), HeaderPanel);
    // Right of the iteration label's full text, which would run under it.
    LblTolerance->setGeometry(280, 8, 120, 16);
    LblEditTolerance = new QLineEdit(HeaderPanel);
    LblEditTolerance->setGeometry(280, 26, 120, 22);
    LblTolerance->setBuddy(LblEditTolerance);
    HeaderPanel->setMinimumSize(409, 96);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("Fit"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // QDialog::accept calls the virtual done, so the OK button passes through the check there.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeaderPanel, 1);
    layout->addWidget(Buttons);
}

TFitSettingsDlg::~TFitSettingsDlg() = default;

std::optional<TSliderScale> TFitSettingsDlg::ScaleOf(int Index) const
{
    // Positions 1 .. 31 span the master's limits; logarithmic where the
    // minimum is positive, linear otherwise (a skin factor from -5 to 20
    // has no logarithm).
    const TMethodParam *master = Masterlist.at(static_cast<std::size_t>(Index)).get();
    // The true asks for a logarithmic scale, and kSliderMax - 2 gives the 30 steps between
    // positions 1 and 31. The result is empty when no scale can be made, and callers must handle
    // that.
    return TSliderScale::Make(master->MinValue(), master->MaxValue(), true, kSliderMax - 2);
}

double TFitSettingsDlg::SliderPosToValue(int Index, int Pos) const
{
    const TMethodParam *master = Masterlist.at(static_cast<std::size_t>(Index)).get();
    // The outer positions become infinities, and 1 and 31 return the master's limits themselves
    // rather than a computed value, so a limit survives the round trip without rounding. For
    // limits 1 and 1000 on a logarithmic scale, position 11 is step 10 of 30, a third of the way,
    // and gives about 10.
    if (Pos <= 0)
        return -std::numeric_limits<double>::infinity();
    if (Pos >= kSliderMax)
        return std::numeric_limits<double>::infinity();
    if (Pos == 1)
        return master->MinValue();
    if (Pos == kSliderMax - 1)
        return master->MaxValue();
    const std::optional<TSliderScale> scale = ScaleOf(Index);
    return scale ? scale->ValueAt(Pos - 1) : master->MinValue();
}

int TFitSettingsDlg::ValueToSliderPos(int Index, double X) const
{
    const TMethodParam *master = Masterlist.at(static_cast<std::size_t>(Index)).get();
    // Exact matches are settled before the scale is used, so the limits land on 1 and 31 even when
    // no scale exists. Elsewhere the scale's step is shifted by one, because position 0 is taken
    // by "unbounded".
    if (X == master->MinValue())
        return 1;
    if (X == master->MaxValue())
        return kSliderMax - 1;
    // Only the ends mean unbounded: a finite limit the scale cannot place,
    // or one beyond the method's limits, stays bounded at the nearer limit.
    const std::optional<TSliderScale> scale = ScaleOf(Index);
    return scale ? scale->PositionOf(X) + 1 : 1;
}

int TFitSettingsDlg::ThumbPos(int Index, double X, int UnboundedEnd) const
{
    // X arrives in the parameter's unit while the scale is in the master's. UnboundedEnd also
    // tells which thumb is meant: 0 is the left one, so NaN puts it at 1 and not at 0, while the
    // right one goes to the master's maximum. NaN has to be tested first because it is not finite
    // either.
    const TMethodParam *param = MPList.at(static_cast<std::size_t>(Index));
    const TMethodParam *master = Masterlist.at(static_cast<std::size_t>(Index)).get();
    // A limit never entered (NaN) is the method's own limit in the fit;
    // only an infinite one leaves that side free.
    if (std::isnan(X))
        return ValueToSliderPos(Index, UnboundedEnd == 0 ? master->MinValue() : master->MaxValue());
    if (!std::isfinite(X))
        return UnboundedEnd;
    if (convertible(param->ValueUnit(), master->ValueUnit()))
        X = Convert(X, param->ValueUnit(), master->ValueUnit());
    return ValueToSliderPos(Index, X);
}

void TFitSettingsDlg::UpdateTrackLabel(TRangeSlider *Slider)
{
    const int tag = Slider->Tag;
    const QString mask = QStringLiteral("0.#E-0");
    const QString lo = Slider->PositionLeft() == 0 ? tr("unbounded")
                                                   : FormatFloat(mask, SliderPosToValue(tag, Slider->PositionLeft()));
    const QString hi = Slider->PositionRight() == kSliderMax
                           ? tr("unbounded")
                           : FormatFloat(mask, SliderPosToValue(tag, Slider->PositionRight()));
    Slider->SetTrackLabel(tr("Min: %1   Max: %2").arg(lo, hi));
}

void TFitSettingsDlg::AddControls(TMethodParam *MP, std::unique_ptr<TMethodParam> MasterParam)
{
    // Both vectors must be filled before the thumbs are placed, since ThumbPos and
    // UpdateTrackLabel look the row up by index. MP is only borrowed and must outlive the dialog's
    // use of it; the master is owned from here on.
    MPList.push_back(MP);
    Masterlist.push_back(std::move(MasterParam));
    const int index = FCounter;

    auto *group = new QGroupBox(HeaderPanel);
    // Rows are 95 pixels apart below the 96 pixels of the header fields: the first group starts at
    // 96, the second at 191.
    group->setGeometry(16, FCounter * 95 + 96, 377, 87);
    group->setTitle(MP->ValueUnit() != 0 ? MP->Name() + QStringLiteral(" [") + UnitDescription(MP->ValueUnit()) +
                                               QStringLiteral("]")
                                         : MP->Name());
    QFont f = group->font();
    f.setPointSize(10);
    group->setFont(f);
    group->setProperty("Tag", FCounter);

    auto *slider = new TRangeSlider(group);
    slider->setGeometry(16, 15, 345, 55);
    slider->Tag = FCounter;
    slider->SetMaximum(kSliderMax);
    slider->TickMarkText = [](int p) {
        return p == 0 ? QStringLiteral("-∞") : p == kSliderMax ? QStringLiteral("∞") : QString();
    };
    // The right thumb first, so that the left one is not held back by it.
    slider->SetPositionRight(ThumbPos(index, MP->MaxValue(), kSliderMax));
    slider->SetPositionLeft(ThumbPos(index, MP->MinValue(), 0));
    // Called directly because the signal is not connected yet, and a parameter unbounded on both
    // sides would not move the thumbs from their defaults at all.
    UpdateTrackLabel(slider);
    connect(slider, &TRangeSlider::PositionChanged, this, [this, slider] { UpdateTrackLabel(slider); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    group->show();

    FSliders.push_back(slider);
    FGroups.push_back(group);
    ++FCounter;
    // For two rows the panel needs 2 * 95 + 96 = 286 pixels and the dialog becomes 95 + 265 = 360
    // high, the other 74 being for the buttons and margins.
    HeaderPanel->setMinimumHeight(FCounter * 95 + 96);
    resize(width(), index * 95 + 265);
}

void TFitSettingsDlg::ControlsToParams()
{
    for (TRangeSlider *slider : FSliders) {
        const int tag = slider->Tag;
        TMethodParam *param = MPList.at(static_cast<std::size_t>(tag));
        const TMethodParam *master = Masterlist.at(static_cast<std::size_t>(tag)).get();
        double lo = SliderPosToValue(tag, slider->PositionLeft());
        double hi = SliderPosToValue(tag, slider->PositionRight());
        // The reverse of the conversion in ThumbPos. Infinite limits skip it and reach the
        // parameter as infinities, which is how "unbounded" is stored.
        if (convertible(master->ValueUnit(), param->ValueUnit())) {
            if (std::isfinite(lo))
                lo = Convert(lo, master->ValueUnit(), param->ValueUnit());
            if (std::isfinite(hi))
                hi = Convert(hi, master->ValueUnit(), param->ValueUnit());
        }
        param->SetMinValue(lo);
        param->SetMaxValue(hi);
    }
}

bool TFitSettingsDlg::FormCloseQuery()
{
    // Numbers no fit can work with are refused like texts that are none: a
    // tolerance of 0 or less would fail every fit from now on.
    QString problem;
    QLineEdit *wrong = nullptr;
    try {
        // Set before the conversion because StrToInt may throw, and the focus must then still go
        // to the field at fault. The tolerance is looked at only once the iteration limit has
        // passed.
        wrong = LblEditNumIterations;
        problem = FitIterationLimitProblem(LblNumIterations->text(), StrToInt(LblEditNumIterations->text()));
        if (problem.isEmpty()) {
            wrong = LblEditTolerance;
            double tolerance = 0;
            problem = FitToleranceTextProblem(LblTolerance->text(), LblEditTolerance->text(), tolerance);
        }
    } catch (const EConvertError &e) {
        problem = e.text();
    }
    if (problem.isEmpty())
        return true;
    ui().ShowMessage(problem, mtError);
    wrong->setFocus();
    return false;
}

void TFitSettingsDlg::done(int r)
{
    // Returning without calling the base keeps the dialog open for correction. Cancel skips the
    // check, so bad text cannot trap the user.
    if (r == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(r);
}

bool ShowFitSettingsDialog(TFitSettingsDialogState &state, QWidget *parent)
{
    TFitSettingsDlg dlg(parent);
    // Rows lacking a parameter or a master are skipped, so slider indexes can differ from row
    // indexes: with rows 0 and 2 complete, the sliders are 0 and 1. The masters are moved out of
    // state even if the user cancels, so showing the same state again needs new ones.
    for (TFitSettingsDialogState::Row &row : state.Rows)
        if (row.Param && row.Master)
            dlg.AddControls(row.Param, std::move(row.Master));
    dlg.LblEditNumIterations->setText(IntToStr(state.MaxIterations));
    dlg.LblEditTolerance->setText(FitToleranceShown(state.FitTolerance));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The same text was converted in FormCloseQuery before exec could return Accepted. Nothing is
    // written to state's numbers or the parameters before this point, which is what makes Cancel
    // leave them alone.
    state.MaxIterations = StrToInt(dlg.LblEditNumIterations->text());
    // The field shows two digits: a tolerance with more (from the options
    // or the no-fit dialog) stays as it is unless the user types another.
    state.FitTolerance = FitToleranceTaken(dlg.LblEditTolerance->text(), state.FitTolerance);
    dlg.ControlsToParams();
    return true;
}

} // namespace brv
