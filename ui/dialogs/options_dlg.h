#pragma once
// The options dialog: the preferences on five pages (reports, general,
// constants, appearance, user fields). The main window fills it from the
// preferences and reads it back on OK (main_window_options.cpp); the dialog
// itself keeps its own copy of the marker styles and edits the four report
// user fields in place.
#include "charts/pointer_style.h"
#include "foundation/persist/stream_font.h"

#include <QComboBox>
#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace brv {

class TUserField;

/// A drop-down of the standard and extended colours; a colour not among
/// them is added as an entry of its own, "Custom..." asks for one.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);
    TColor Selected() const;
    void SetSelected(TColor c);

private:
    int addColor(TColor c, const QString &name);
    int m_last = 0;
};

class TDlgOptions : public QDialog {
    Q_OBJECT
public:
    explicit TDlgOptions(QWidget *parent = nullptr);
    ~TDlgOptions() override;

    // ---- operations in the order the form has them ----
    virtual void InitControls();
    /// Puts the field chosen in ListBoxPages into the property rows.
    virtual void ShowUserField();
    /// Writes all seven property rows back into the field at once.
    virtual void StoreUserField();
    /// The rows' colours and shapes into the style list, which is written
    /// to the settings store (SettingsError when that fails).
    virtual void ReadPointerStyles();

    /// OK only when the number fields of the constants page hold numbers
    /// the program can work with; otherwise a message names the field, which
    /// gets the focus.
    void accept() override;
    /// The logo file into the preview (a file that cannot be read is ignored).
    void LoadLogoPreview();
    /// The company lines in the company font.
    void SetCompanyFont(const TStreamFont &Font);
    const TStreamFont &CompanyFontChosen() const { return m_companyFont; }
    /// The font dialog; tests replace it. False for Cancel.
    std::function<bool(QFont &font)> RunFontDialog;
    void BtnFontClick();

    TPointerStyleList PointerStyleList;
    TUserField *UserField = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnOK = nullptr;

    // "Reports"
    QWidget *TabSheetReport = nullptr;
    QGroupBox *GroupPageMargins = nullptr;
    QCheckBox *CBDrawFrame = nullptr;
    QSpinBox *PMLeft = nullptr;
    QSpinBox *PMRight = nullptr;
    QSpinBox *PMTop = nullptr;
    QSpinBox *PMBottom = nullptr;
    QGroupBox *GroupTitleBlock = nullptr;
    QCheckBox *CBDrawTitleblock = nullptr;
    QPlainTextEdit *REdtCompany = nullptr;
    QPushButton *BtnFont = nullptr;
    QGroupBox *RGLogo = nullptr;
    QButtonGroup *RGLogoButtons = nullptr;
    QLineEdit *EdtLogoFile = nullptr;
    QToolButton *BtnLogoFile = nullptr;
    QGroupBox *GBoxLogoPreview = nullptr;
    QLabel *ImageLogo = nullptr;
    QToolButton *MenuButtonReports = nullptr;
    QGroupBox *GroupPDF = nullptr;
    QCheckBox *CBoxPDFEnable = nullptr;
    QComboBox *ComboPDF = nullptr;

    // "General"
    QWidget *TabSheetEnvironment = nullptr;
    QLineEdit *EdtWorkDir = nullptr;
    QToolButton *BtnWorkDir = nullptr;
    QCheckBox *CBFullScreen = nullptr;
    QCheckBox *CBCreateBackup = nullptr;
    QCheckBox *CBAutosave = nullptr;
    QSpinBox *EdtAutosaveTime = nullptr;
    QCheckBox *CBNotifications = nullptr;
    QComboBox *ComboUnconfinedMethod = nullptr;
    QCheckBox *CBAddUnitText = nullptr;
    QCheckBox *CBNeumanTable = nullptr;
    QCheckBox *CBCreateDimensionless = nullptr;
    QComboBox *ComboDimlessTemplate = nullptr;
    QComboBox *ComboRecoveryTemplate = nullptr;
    QComboBox *ComboCBPTemplate = nullptr;
    QComboBox *ComboBoxLengthMap = nullptr;
    QComboBox *ComboBoxLength = nullptr;
    QComboBox *ComboBoxTime = nullptr;
    QComboBox *ComboBoxDischarge = nullptr;
    QComboBox *ComboBoxTrans = nullptr;
    QComboBox *ComboBoxP = nullptr;

    // "Constants"
    QWidget *TabSheetConstants = nullptr;
    QLineEdit *EdtDensWater = nullptr;
    QLineEdit *EdtGravity = nullptr;
    QLineEdit *EdtTTest = nullptr;
    QSpinBox *EditMxIter = nullptr;
    QLineEdit *EdtTolerance = nullptr;
    QCheckBox *CBoxNotFitDlg = nullptr;
    QDoubleSpinBox *EditPFactor = nullptr;
    QDoubleSpinBox *EditCJu = nullptr;
    QRadioButton *RBLinear = nullptr;
    QRadioButton *RBLog = nullptr;

    // "Appearance"
    QWidget *TabSheetAppearance = nullptr;
    TColorBox *ColorBoxPWs = nullptr;
    TColorBox *ColorBoxOWs = nullptr;
    QSpinBox *EdtScaling = nullptr;
    QScrollArea *ScrollBoxWellList = nullptr;
    QWidget *RzPanelWellList = nullptr;
    std::vector<QLineEdit *> EditList;
    std::vector<TColorBox *> ColorComboList;
    std::vector<QComboBox *> ComboList;
    QCheckBox *CBoxSameColor = nullptr;
    QCheckBox *CBoxSymbolsBehind = nullptr;

    // "User fields"
    QWidget *TabSheetUserFields = nullptr;
    QListWidget *ListBoxPages = nullptr;
    QGroupBox *IBProp = nullptr; // panel "Properties"
    QCheckBox *PropVisible = nullptr;
    QLineEdit *PropCaption = nullptr;
    QCheckBox *PropDefaultFont = nullptr;
    QPushButton *PropFont = nullptr;
    QCheckBox *PropDefaultPos = nullptr;
    QSpinBox *PropLeft = nullptr;
    QSpinBox *PropTop = nullptr;

private:
    QWidget *createReportPage();
    QWidget *createEnvironmentPage();
    QWidget *createConstantsPage();
    QWidget *createAppearancePage();
    QWidget *createUserFieldsPage();
    void buildMarkerRows();
    bool m_showingField = false;
    TStreamFont m_companyFont;
    TStreamFont m_fieldFont;
};

} // namespace brv
