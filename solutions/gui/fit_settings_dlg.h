#pragma once
// The fit-settings dialog: the iteration limit and error tolerance of the
// automatic fit, and per parameter a two-thumb slider over a logarithmic
// scale between the method's limits (linear where the minimum is not
// positive), whose ends mean "unbounded".
#include "solutions/fit_settings_runner.h"
#include "solutions/slider_scale.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace brv {

/// A track with two integer thumbs that cannot pass each other, tick texts
/// under the ends and a label text above the track.
class TRangeSlider : public QWidget {
    Q_OBJECT
public:
    explicit TRangeSlider(QWidget *parent = nullptr);

    int Maximum() const { return FMaximum; }
    void SetMaximum(int v);
    int PositionLeft() const { return FLeft; }
    int PositionRight() const { return FRight; }
    /// Clamped into [0, Maximum] and so that left stays <= right.
    void SetPositionLeft(int p);
    void SetPositionRight(int p);
    QString TrackLabel() const { return FTrackLabel; }
    void SetTrackLabel(const QString &Text);
    /// Text under position p, empty for none.
    std::function<QString(int p)> TickMarkText;
    int Tag = 0;

signals:
    void PositionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect TrackRect() const;
    int XOf(int p) const;
    int PosOfX(int x) const;

    int FMaximum = 32;
    int FLeft = 0;
    int FRight = 32;
    QString FTrackLabel;
    int FDragging = 0; // 0 none, 1 left thumb, 2 right thumb
};

class TFitSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFitSettingsDlg(QWidget *parent = nullptr);
    ~TFitSettingsDlg() override;

    /// One group with a range slider for MP, scaled by MasterParam's limits.
    void AddControls(TMethodParam *MP, std::unique_ptr<TMethodParam> MasterParam);
    /// Writes the thumbs' limits into the parameters, in their own units.
    void ControlsToParams();

    /// The scale of parameter Index: 0 and 32 are the unbounded ends, 1 and
    /// 31 the master's limits, logarithmic in between (linear for a
    /// minimum that is not positive).
    double SliderPosToValue(int Index, int Pos) const;
    /// The scale of positions 1 .. 31 over the master's limits; none for
    /// limits that bound nothing.
    std::optional<TSliderScale> ScaleOf(int Index) const;
    int ValueToSliderPos(int Index, double X) const;

    /// Whether the iteration and tolerance texts are numbers; tells the user
    /// about the first that is not.
    bool FormCloseQuery();
    void done(int r) override;

    int Counter() const { return FCounter; }
    TRangeSlider *Slider(int Index) const { return FSliders.at(static_cast<std::size_t>(Index)); }
    QGroupBox *Group(int Index) const { return FGroups.at(static_cast<std::size_t>(Index)); }

    QWidget *HeaderPanel;
    QLabel *Picture;
    QLabel *LblNumIterations;
    QLineEdit *LblEditNumIterations;
    QLabel *LblTolerance;
    QLineEdit *LblEditTolerance;
    QDialogButtonBox *Buttons;

private:
    void UpdateTrackLabel(TRangeSlider *Slider);
    /// Where a thumb sits for limit X; NaN and infinite limits sit at the
    /// thumb's unbounded end.
    int ThumbPos(int Index, double X, int UnboundedEnd) const;

    int FCounter = 0;
    std::vector<TMethodParam *> MPList;
    std::vector<std::unique_ptr<TMethodParam>> Masterlist;
    std::vector<TRangeSlider *> FSliders;
    std::vector<QGroupBox *> FGroups;
};

/// Shows the dialog for state (the masters move into the dialog); on OK the
/// limits are written and the two numbers go back into state.
bool ShowFitSettingsDialog(TFitSettingsDialogState &state, QWidget *parent = nullptr);

} // namespace brv
