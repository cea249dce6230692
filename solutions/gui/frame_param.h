#pragma once
// One parameter frame of the analysis-parameter window: the value in an
// edit with spin buttons, a track bar over the parameter's range
// (logarithmic where the range allows it) and a lock button. The frame
// never writes into the parameter itself: every change the user makes is
// reported through ParamChanged, and its owner decides.
#include "solutions/method_param.h"
#include "solutions/slider_scale.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

namespace brv {

class TFrameParam : public QWidget {
    Q_OBJECT
public:
    /// Positions of the track bar from one end of the range to the other.
    static constexpr int kTrackSteps = 1000;

    explicit TFrameParam(QWidget *parent = nullptr);

    /// Shows Param: its limits (a limit that is not finite becomes Value/100
    /// and Value·100 in log mode, Value − 10 and Value + 10 otherwise),
    /// value, lock state and number format.
    virtual void InitFrame(TMethodParam *Param, bool ALog);

    double NumValue() const { return FNumValue; }
    /// Shows the value in the edit and on the track bar without raising
    /// ParamChanged. A logarithmic track ignores values <= 0.
    void SetNumValue(double Value);
    bool Log() const { return FLog; }
    void SetLog(bool Value) { FLog = Value; }
    double Min() const { return FMin; }
    /// The limits only; a limit that is not a number is refused.
    void SetMin(double Value);
    double Max() const { return FMax; }
    void SetMax(double Value);
    /// The track bar's range anew from Min, Max and Log (the logarithmic
    /// scale needs a positive minimum, else the track is linear); false,
    /// keeping the old range, when the limits cannot be scaled.
    bool SetTrackRange();
    const std::optional<TSliderScale> &TrackScale() const { return FScale; }
    /// Whether the track bar works on log10 of the value.
    bool TrackIsLog() const { return FScale ? FScale->IsLog() : FLog; }

    TMethodParam *Item() const { return FItem; }
    void SetItem(TMethodParam *Value) { FItem = Value; }
    std::function<void(TFrameParam *)> ParamChanged;

    /// Caption of the group box.
    void SetCaption(const QString &Caption);
    /// The edit's number format.
    void SetDisplayMask(const QString &Mask);
    void SetLocked(bool Locked);

    /// What the spin buttons and the Up and Down keys do.
    void SpinUp();
    void SpinDown();
    /// What the two links run.
    void EditRange();
    void EditValueFormat();

    QGroupBox *RzGroupBox;
    QLineEdit *NumericEdit;
    QToolButton *SpinUpButton;
    QToolButton *SpinDownButton;
    QToolButton *BtnLock;
    QSlider *TrackBar;
    QLabel *LinkRange;
    QLabel *LinkFormat;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rangeFromItem();
    void showValue(bool inEdit, bool onTrack);
    void editChanged();
    void trackMoved(int position);
    void raise();

    double FNumValue = 0;
    bool FLog = true;
    double FMin = 0;
    double FMax = 1;
    TMethodParam *FItem = nullptr;
    QString FMask = QStringLiteral("0.00E-0");
    std::optional<TSliderScale> FScale;
    bool FUpdating = false;
};

} // namespace brv
