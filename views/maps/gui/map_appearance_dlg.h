#pragma once
// The "Map Appearance" dialog: contour lines, their labels and levels, and
// the colour shading with its legend.
#include "model/map_dialogs.h"

#include <QDialog>
#include <QToolButton>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace brv {

/// A colour choice: a swatch that asks for another colour when clicked.
class TColorSelector : public QToolButton {
    Q_OBJECT
public:
    explicit TColorSelector(QWidget *parent = nullptr);
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    /// Asks for a colour; the platform dialog unless a test replaces it.
    std::function<std::optional<TColor>(TColor)> ColorDialog;

private:
    TColor m_color = clBlack;
};

class TDlgMapAppear : public QDialog {
    Q_OBJECT
public:
    explicit TDlgMapAppear(QWidget *parent = nullptr);

    void Fill(const TMapAppearanceDialogState &State);
    void Read(TMapAppearanceDialogState &State) const;

    QTabWidget *Pages;
    QCheckBox *CBoxShowLine;
    TColorSelector *AdvColorSelectorLine;
    QSpinBox *SpinEditLineWidth;
    QCheckBox *CBoxShowLabels;
    QSpinBox *SpinEditLblDistance;
    QComboBox *AdvComboLblFormat;
    QPushButton *BtnFont;
    QCheckBox *CBoxDeleteLabelBackground;
    QGroupBox *GroupIntervals;
    QComboBox *AdvComboMin, *AdvComboMax, *AdvComboInterval;
    QCheckBox *CBoxShowcolors;
    QSpinBox *SpinEditTransparency;
    QGroupBox *GroupColorIntervals;
    QComboBox *AdvComboColorMin, *AdvComboColorMax;
    TColorSelector *ColorSelectorMin, *ColorSelectorMax, *ColorSelectorMinThres, *ColorSelectorMaxThres;
    QComboBox *AdvComboLegend;
    QDialogButtonBox *Buttons;
    QPushButton *BtnApply;
    /// The font dialog (FontDialogIsolines): the platform's unless replaced.
    std::function<std::optional<TStreamFont>(const TStreamFont &)> FontDialogIsolines;

private:
    TMapAppearanceDialogState m_state;
};

/// The runner behind MapDialogs::mapAppearanceDialog.
bool ShowMapAppearanceDialog(TMapAppearanceDialogState &State, QWidget *parent = nullptr);

} // namespace brv
