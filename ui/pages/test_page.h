#pragma once
// The first page of an open project: the project's header fields, the
// active test's header fields, its units (with or without conversion of the
// values entered so far), its aquifer properties, and below them the wells
// grid. Every field writes straight into the model and marks the project
// modified; fills from the model do not.
#include "foundation/units.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace brv {

class PageHost;
class TTest;
class TWellsGrid;

class TWell;

class TTestPage : public QWidget {
    Q_OBJECT
public:
    TTestPage(PageHost &host, QWidget *parent);

    // The project's four fields, then ShowTestProperties.
    void SetProjectControls();
    // Lays the page out for the active test's kind, fills its fields and
    // ends with the wells grid (ShowActiveTestData).
    void ShowTestProperties();
    // Selects the combo's first item that carries unit; leaves the
    // selection when none does.
    static void IndexOfConvType(QComboBox *combo, TConvType unit);
    // Whether the user may leave the test page; says why not and focuses
    // the field when not.
    bool CanLeave();
    // "Thickness [<length unit>]".
    void UpdateThicknessLabel();
    // The wells grid of the page: fills it from the active test, and
    // makes a well's row the current one (nothing when the well has no row).
    void FillWells();
    void SelectWell(const TWell *well);
    // BE typed in: empty = not entered, a number = BE, other text keeps BE.
    void EditBtnBEChange(const QString &text);
    // BE from the barometric-efficiency dialog; the field's two decimals are kept.
    void EditBtnBEClickBtn();

    QGroupBox *GBoxProject = nullptr;
    QLineEdit *EditProjectname = nullptr;
    QLineEdit *EditProjectNo = nullptr;
    QLineEdit *EditProjectClient = nullptr;
    QLineEdit *EditProjectLocation = nullptr;
    QGroupBox *GBoxPumptest = nullptr;
    QLineEdit *EditPTName = nullptr;
    QLineEdit *EditPTPerformed = nullptr;
    QDateEdit *DateTimePT = nullptr;
    QLabel *LblTestUser = nullptr;
    QLineEdit *EditTestUser = nullptr;
    QGroupBox *GBoxUnits = nullptr;
    QComboBox *ComboBoxLengthMap = nullptr;
    QComboBox *ComboBoxLength = nullptr;
    QComboBox *ComboBoxTime = nullptr;
    QComboBox *ComboBoxDischarge = nullptr;
    QComboBox *ComboBoxTrans = nullptr;
    QComboBox *ComboBoxP = nullptr;
    QComboBox *ComboBoxVolume = nullptr;
    QComboBox *ComboBoxConduc = nullptr;
    QComboBox *ComboBoxConduc2 = nullptr;
    QCheckBox *CBoxConvertUnits = nullptr;
    QLabel *LblSetAsDefaultUnits = nullptr;
    QGroupBox *GBoxAquifer = nullptr;
    QLabel *LblAquiferThickness = nullptr;
    QLineEdit *EditPTThickness = nullptr;
    QComboBox *CBoxAquiferType = nullptr;
    QLineEdit *EditBtnBE = nullptr;
    QToolButton *BtnBE = nullptr; // opens the barometric-efficiency dialog
    TWellsGrid *GridWells = nullptr;

signals:
    /// The active test is shown: the window shows the pages of its kind.
    void activeTestShown();
    /// The wells grid, the navigator and the thickness label are to follow
    /// the active test's data (the grid's own announcements included).
    void activeTestDataChanged();
    /// The test list follows the renamed test.
    void testRenamed(TTest *test);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The units link and its tip, composed of several texts, which a
    // language change cannot look up whole.
    void writeUnitsLink();
    void arrangeGroups(bool narrow);
    QComboBox *unitCombo(const QString &caption, const char *name, const std::vector<TConvType> &units,
                         QLabel *&label);
    void placeUnits(bool lugeon);
    void unitChosen(QComboBox *combo);
    TTest *test() const;
    void changed();

    PageHost &m_host;
    QGridLayout *m_unitGrid = nullptr;
    QGridLayout *m_top = nullptr;
    bool m_narrow = false;
    QLabel *m_lblLengthMap = nullptr, *m_lblLength = nullptr, *m_lblTime = nullptr, *m_lblDischarge = nullptr,
           *m_lblTrans = nullptr, *m_lblP = nullptr, *m_lblVolume = nullptr, *m_lblConduc = nullptr,
           *m_lblConduc2 = nullptr;
    bool m_filling = false;
};

} // namespace brv
