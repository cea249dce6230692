#pragma once
// The properties dialog of a type curve: the model function, its
// dimensionless parameters, and how the curve and its label look. Apply hands
// the settings to the curve while the dialog stays open.
#include "foundation/persist/stream_font.h"
#include "platform/color.h"
#include "solutions/typecurve.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace brv {

class TMethod;

class TDlgTypeCurveProperties : public QDialog {
    Q_OBJECT
public:
    explicit TDlgTypeCurveProperties(QWidget *parent = nullptr);

    /// Fills the grid for the selected model.
    void UpdateUIforModel();
    void BtnFontClick();

    /// Replaces the model list by the given methods, each item holding its
    /// method.
    void SetModels(const QList<TMethod *> &Methods);
    /// The method of the selected entry, or null.
    TMethod *SelectedMethod() const;
    /// Selects the entry holding Method, entry 0 when none does.
    void SelectMethod(TMethod *Method);

    /// The colour box entry of c; a colour not in the list is added, so that
    /// confirming the dialog keeps it.
    void SetSelectedColor(TColor c);
    TColor SelectedColor() const;

    void LoadState(const TTypecurveDialogState &State);
    TTypecurveDialogState State() const;
    /// Whether every parameter value is a number; tells the user about the
    /// first that is not.
    bool CheckParamTexts();
    void done(int r) override;

    /// Asks for a font; the default runs the platform font dialog. Tests
    /// replace it.
    std::function<bool(QFont &)> FontChooser;
    /// Called by Apply with the current settings.
    std::function<void(const TTypecurveDialogState &)> OnApply;

    QGroupBox *GroupModels;
    QListWidget *LBModels;
    QGroupBox *GroupParams;
    QTableWidget *GridParam;
    QGroupBox *GroupAppearance;
    QComboBox *ColorBox;
    QSpinBox *SpinWidth;
    QLineEdit *EdtLabel;
    QLineEdit *EdtHorzPos;
    QComboBox *CBVertPos;
    QComboBox *CBStyle;
    QPushButton *BtnFont;
    QDialogButtonBox *Buttons;
    QPushButton *BtnApply;
    TStreamFont Font;

private:
    void ShowGridMessage(const QString &Text);
    bool FForSlugtest = false;
};

bool RunTypecurveDialog(TTypecurveDialogState &state,
                        const std::function<void(const TTypecurveDialogState &)> &apply, QWidget *parent = nullptr);

} // namespace brv
