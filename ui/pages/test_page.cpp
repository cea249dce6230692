/*
 * Shows the active test and its project in edit fields and writes the user's edits back to the
 * model. SetProjectControls and ShowTestProperties fill the fields; the handlers connected in the
 * constructor store what is entered and mark the project as changed through the host. Project and
 * test are looked up through the host at the time of use, so the page keeps no pointer to them
 * that could go stale. Line edits and combo boxes are connected to signals that a fill does not
 * raise, while the date field needs the m_filling flag for this. CanLeave tells whether the test's
 * entries are complete enough to go on.
 */
#include "ui/pages/test_page.h"

#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/pages/page_host.h"
#include "ui/pages/wells_grid.h"

#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include <cmath>

namespace brv {

namespace {

using namespace units;

// A field for an optional number: empty text is "not entered" (NaN), a
// number is that number, anything else is no value at all.
std::optional<double> optionalNumber(const QString &text)
{
    double v = 0;
    // Blank and unreadable text have to be told apart: an empty field gives NaN and clears the
    // stored value, while "12a" gives nullopt, on which the callers keep what is stored.
    if (text.trimmed().isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    if (TryStrToFloat(text.trimmed(), v))
        return v;
    return std::nullopt;
}

std::vector<TConvType> familyUnits(TConvFamily family) { return GetConvTypes(family); }

// The thickness as the field shows it: empty when not entered or not above 0.
QString thicknessText(const TTest &t)
{
    const double thickness = t.Thickness();
    return std::isnan(thickness) || !(thickness > 0) ? QString() : FloatToStr(thickness);
}

// A text from the model: a long one shows its beginning, not its end.
void showText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

TTestPage::TTestPage(PageHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("TestPage"));
    // The page scrolls rather than widen the window beyond the screen.
    auto *scrollLayout = new QVBoxLayout(this);
    scrollLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // The content follows the width of the view and is scrolled once its minimum size no longer
    // fits.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scrollLayout->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(4, 4, 4, 4);
    m_top = new QGridLayout;
    outer->addLayout(m_top);

    // Creates a line edit, stores it in the member passed by reference and returns it, so that it
    // can be created and added to a form in one expression.
    auto edit = [this](QLineEdit *&target, const char *name) {
        target = new QLineEdit(this);
        target->setObjectName(QString::fromLatin1(name));
        return target;
    };

    GBoxProject = new QGroupBox(tr("Project information"), this);
    GBoxProject->setObjectName(QStringLiteral("GBoxProject"));
    auto *projectForm = new QFormLayout(GBoxProject);
    projectForm->addRow(tr("Name"), edit(EditProjectname, "EditProjectname"));
    projectForm->addRow(tr("Project No."), edit(EditProjectNo, "EditProjectNo"));
    projectForm->addRow(tr("Client"), edit(EditProjectClient, "EditProjectClient"));
    projectForm->addRow(tr("Location"), edit(EditProjectLocation, "EditProjectLocation"));

    GBoxPumptest = new QGroupBox(tr("Pumping Test"), this);
    GBoxPumptest->setObjectName(QStringLiteral("GBoxPumptest"));
    auto *testForm = new QFormLayout(GBoxPumptest);
    testForm->addRow(tr("Name"), edit(EditPTName, "EditPTName"));
    testForm->addRow(tr("Performed by"), edit(EditPTPerformed, "EditPTPerformed"));
    DateTimePT = new QDateEdit(this);
    DateTimePT->setObjectName(QStringLiteral("DateTimePT"));
    DateTimePT->setCalendarPopup(true);
    testForm->addRow(tr("Date"), DateTimePT);
    LblTestUser = new QLabel(tr("User field"), this);
    LblTestUser->setObjectName(QStringLiteral("LblTestUser"));
    testForm->addRow(LblTestUser, edit(EditTestUser, "EditTestUser"));

    GBoxUnits = new QGroupBox(tr("Units"), this);
    GBoxUnits->setObjectName(QStringLiteral("GBoxUnits"));
    auto *unitsBox = new QVBoxLayout(GBoxUnits);
    m_unitGrid = new QGridLayout;
    unitsBox->addLayout(m_unitGrid);
    // The boxes and their labels are created here without a place in the grid; placeUnits gives
    // them one, since the arrangement depends on the kind of test.
    ComboBoxLengthMap = unitCombo(tr("Site Plan"), "ComboBoxLengthMap", {m, cm, mm, ft, in, yd}, m_lblLengthMap);
    ComboBoxLength = unitCombo(tr("Dimensions"), "ComboBoxLength", {m, cm, mm, ft, in, yd}, m_lblLength);
    ComboBoxTime = unitCombo(tr("Time"), "ComboBoxTime", {s, min, h, d}, m_lblTime);
    ComboBoxDischarge = unitCombo(tr("Discharge"), "ComboBoxDischarge", familyUnits(famFlow), m_lblDischarge);
    ComboBoxTrans = unitCombo(tr("Transmissivity"), "ComboBoxTrans", familyUnits(famTransmissivity), m_lblTrans);
    ComboBoxP = unitCombo(tr("Pressure"), "ComboBoxP", familyUnits(famPressure), m_lblP);
    ComboBoxVolume = unitCombo(tr("Volume"), "ComboBoxVolume", {m3, l, ft3, usgal, ukgal}, m_lblVolume);
    ComboBoxConduc = unitCombo(tr("Conductivity"), "ComboBoxConduc", familyUnits(famConductivity), m_lblConduc);
    ComboBoxConduc2 = unitCombo(tr("2nd column"), "ComboBoxConduc2", familyUnits(famConductivity), m_lblConduc2);
    CBoxConvertUnits = new QCheckBox(tr("Convert existing values"), this);
    CBoxConvertUnits->setObjectName(QStringLiteral("CBoxConvertUnits"));
    CBoxConvertUnits->setChecked(true);
    unitsBox->addWidget(CBoxConvertUnits);
    LblSetAsDefaultUnits = new QLabel(this);
    LblSetAsDefaultUnits->setObjectName(QStringLiteral("LblSetAsDefaultUnits"));
    writeUnitsLink();
    unitsBox->addWidget(LblSetAsDefaultUnits);
    unitsBox->addStretch(1);

    GBoxAquifer = new QGroupBox(tr("Aquifer Properties"), this);
    GBoxAquifer->setObjectName(QStringLiteral("GBoxAquifer"));
    auto *aquiferForm = new QFormLayout(GBoxAquifer);
    LblAquiferThickness = new QLabel(tr("Thickness"), this);
    LblAquiferThickness->setObjectName(QStringLiteral("LblAquiferThickness"));
    aquiferForm->addRow(LblAquiferThickness, edit(EditPTThickness, "EditPTThickness"));
    CBoxAquiferType = new QComboBox(this);
    CBoxAquiferType->setObjectName(QStringLiteral("CBoxAquiferType"));
    // The item order has to match TAquiferType: a choice casts the index to the enum, and a fill
    // casts the enum to the index.
    CBoxAquiferType->addItems({tr("Unknown"), tr("Confined"), tr("Unconfined"), tr("Leaky"), tr("Fracture")});
    aquiferForm->addRow(tr("Type"), CBoxAquiferType);
    // BE is typed in, or computed from pressure and water-level pairs in the
    // dialog behind the button.
    auto *beRow = new QHBoxLayout;
    beRow->setContentsMargins(0, 0, 0, 0);
    beRow->setSpacing(2);
    beRow->addWidget(edit(EditBtnBE, "EditBtnBE"), 1);
    BtnBE = new QToolButton(this);
    BtnBE->setObjectName(QStringLiteral("BtnBE"));
    BtnBE->setText(QStringLiteral("..."));
    BtnBE->setToolTip(tr("Calculate the barometric efficiency"));
    beRow->addWidget(BtnBE);
    aquiferForm->addRow(tr("Bar. Eff. (BE)"), beRow);

    // Starts with the wide arrangement, which also sets m_narrow; resizeEvent corrects it when the
    // page turns out to be narrow.
    arrangeGroups(false);

    GridWells = new TWellsGrid(host, this);
    connect(GridWells, &TWellsGrid::activeTestDataChanged, this, &TTestPage::activeTestDataChanged);
    outer->addWidget(GridWells, 1);
    // Has to come after the unit boxes and labels are created, because it handles the whole set
    // whatever the kind of test.
    placeUnits(false);

    // Fields write back on the user's edits only; the fills from the model
    // leave the model and the modified flag alone.
    connect(EditProjectname, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TProject *project = m_host.project()) {
            project->SetName(t);
            changed();
        }
    });
    connect(EditProjectNo, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TProject *project = m_host.project()) {
            project->SetProjectNo(t);
            changed();
        }
    });
    connect(EditProjectClient, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TProject *project = m_host.project()) {
            project->SetClient(t);
            changed();
        }
    });
    connect(EditProjectLocation, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TProject *project = m_host.project()) {
            project->SetLocation(t);
            changed();
        }
    });
    connect(EditPTName, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TTest *tt = test()) {
            tt->SetName(t);
            // Sent after the name is set, so that a listener reads the new one from the test.
            emit testRenamed(tt);
            changed();
        }
    });
    connect(EditPTPerformed, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TTest *tt = test()) {
            tt->SetPerformedBy(t);
            changed();
        }
    });
    connect(EditTestUser, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (TTest *tt = test()) {
            tt->SetStrUser(t);
            changed();
        }
    });
    connect(DateTimePT, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        TTest *tt = test();
        TDateTime day = 0;
        // Unlike textEdited, dateChanged is raised by setDate too. Without the m_filling check,
        // showing a test would write its date back and mark the project as changed.
        if (m_filling || !tt || !TryEncodeDate(date.year(), date.month(), date.day(), day))
            return;
        // The time of day the test was stored with stays.
        const double old = tt->Date();
        // The whole part is the day and the fraction the time: 45000.75 moved to day 45010 becomes
        // 45010.75.
        tt->SetDate(day + (old - std::floor(old)));
        changed();
    });
    connect(EditBtnBE, &QLineEdit::textEdited, this, &TTestPage::EditBtnBEChange);
    connect(BtnBE, &QToolButton::clicked, this, &TTestPage::EditBtnBEClickBtn);
    connect(EditPTThickness, &QLineEdit::textEdited, this, [this](const QString &t) {
        TTest *tt = test();
        if (!tt)
            return;
        // An empty field stores NaN, meaning no thickness. A number of 0 or below is stored as
        // well and is refused later by CanLeave.
        const std::optional<double> v = optionalNumber(t);
        if (!v)
            return; // not a number: the thickness stays
        tt->SetThickness(*v);
        changed();
    });
    // Text that is no number leaves the thickness as it was; once the field
    // is left it shows that thickness again rather than the text, so the
    // field never shows a value the analyses do not use.
    connect(EditPTThickness, &QLineEdit::editingFinished, this, [this] {
        TTest *tt = test();
        if (tt && !optionalNumber(EditPTThickness->text()))
            EditPTThickness->setText(thicknessText(*tt));
    });
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so a fill
    // does not write the type back.
    connect(CBoxAquiferType, &QComboBox::activated, this, [this](int index) {
        if (TTest *tt = test(); tt && index >= 0) {
            tt->SetAquiferType(static_cast<TAquiferType>(index));
            changed();
        }
    });
    // One handler serves these boxes and tells them apart by pointer, so a new unit box needs an
    // entry here and a branch in unitChosen.
    for (QComboBox *c : {ComboBoxLengthMap, ComboBoxLength, ComboBoxTime, ComboBoxDischarge, ComboBoxTrans,
                         ComboBoxP, ComboBoxVolume, ComboBoxConduc, ComboBoxConduc2})
        connect(c, &QComboBox::activated, this, [this, c] { unitChosen(c); });
    // The link's target is not used; the click itself saves the units. ShowTestProperties shows
    // the link for Lugeon tests and hides it for others.
    connect(LblSetAsDefaultUnits, &QLabel::linkActivated, this, [this] {
        if (TProject *project = m_host.project(); project && project->ActiveLT())
            project->ActiveLT()->SaveUnitsToReg();
    });
}

// The unit is kept as an int in the item's data, where IndexOfConvType and unitChosen look for it,
// so the order and wording of the list carry no meaning. The new label is handed back through the
// reference.
QComboBox *TTestPage::unitCombo(const QString &caption, const char *name, const std::vector<TConvType> &unitList,
                                QLabel *&label)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    for (TConvType u : unitList)
        combo->addItem(UnitDescription(u), QVariant::fromValue(static_cast<int>(u)));
    label = new QLabel(caption, this);
    label->setBuddy(combo);
    return combo;
}

// Arranges the unit boxes for the kind of test, two pairs of label and box to a row. The whole set
// leaves the grid first, hidden widgets included, so that a switch of kind starts from an empty
// grid.
void TTestPage::placeUnits(bool lugeon)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_lblLengthMap, ComboBoxLengthMap, m_lblLength, ComboBoxLength, m_lblTime, ComboBoxTime,
             m_lblDischarge, ComboBoxDischarge, m_lblTrans, ComboBoxTrans, m_lblP, ComboBoxP, m_lblVolume,
             ComboBoxVolume, m_lblConduc, ComboBoxConduc, m_lblConduc2, ComboBoxConduc2})
        m_unitGrid->removeWidget(w);
    auto put = [this](QLabel *label, QComboBox *combo, int row, int column) {
        // A pair takes two grid columns: column 1 here means grid column 2 for the label and 3 for
        // the box.
        m_unitGrid->addWidget(label, row, column * 2);
        m_unitGrid->addWidget(combo, row, column * 2 + 1);
    };
    put(m_lblLengthMap, ComboBoxLengthMap, 0, 0);
    put(m_lblLength, ComboBoxLength, 0, 1);
    if (lugeon) {
        // Volume and discharge share a cell on purpose: ShowTestProperties makes one of the two
        // pairs visible and hides the other. Time and transmissivity are hidden for a Lugeon test
        // and go to the last row.
        put(m_lblVolume, ComboBoxVolume, 1, 0);
        put(m_lblDischarge, ComboBoxDischarge, 1, 0);
        put(m_lblP, ComboBoxP, 1, 1);
        put(m_lblConduc, ComboBoxConduc, 2, 0);
        put(m_lblConduc2, ComboBoxConduc2, 2, 1);
        put(m_lblTime, ComboBoxTime, 3, 0);
        put(m_lblTrans, ComboBoxTrans, 3, 1);
    } else {
        put(m_lblTime, ComboBoxTime, 1, 0);
        put(m_lblDischarge, ComboBoxDischarge, 1, 1);
        put(m_lblTrans, ComboBoxTrans, 2, 0);
        put(m_lblP, ComboBoxP, 2, 1);
        put(m_lblVolume, ComboBoxVolume, 3, 0);
        put(m_lblConduc, ComboBoxConduc, 4, 0);
        put(m_lblConduc2, ComboBoxConduc2, 4, 1);
    }
    // Grid columns 1 and 3 hold the boxes, which take the spare width while the labels keep
    // theirs.
    m_unitGrid->setColumnStretch(1, 1);
    m_unitGrid->setColumnStretch(3, 1);
}

void TTestPage::arrangeGroups(bool narrow)
{
    // Side by side on a wide page, two by two on a narrow one.
    QWidget *boxes[] = {GBoxProject, GBoxPumptest, GBoxUnits, GBoxAquifer};
    for (QWidget *b : boxes)
        m_top->removeWidget(b);
    // On a narrow page box 2 goes to row 1, column 0; on a wide one it goes to row 0, column 2.
    for (int i = 0; i < 4; ++i)
        m_top->addWidget(boxes[i], narrow ? i / 2 : 0, narrow ? i % 2 : i);
    // Columns 2 and 3 are empty on a narrow page, and the stretch left from the wide arrangement
    // would still reserve room for them.
    for (int c = 0; c < 4; ++c)
        m_top->setColumnStretch(c, narrow && c >= 2 ? 0 : 1);
    m_narrow = narrow;
}

void TTestPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The groups move when the width crosses 1060 pixels and stay put during the rest of a resize.
    const bool narrow = width() < 1060;
    if (narrow != m_narrow)
        arrangeGroups(narrow);
}

// Null without a project or when the project has no active test, so callers have to check the
// result.
TTest *TTestPage::test() const { return m_host.project() ? m_host.project()->ActiveTest() : nullptr; }

void TTestPage::changed() { m_host.markChanged(); }

// Selects the item that carries the unit and returns nothing, whatever the name suggests. A unit
// missing from the list leaves the box at its former choice.
void TTestPage::IndexOfConvType(QComboBox *combo, TConvType unit)
{
    const int index = combo->findData(QVariant::fromValue(static_cast<int>(unit)));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Fills the project's fields and then the test's; the wells grid is filled separately by
// FillWells.
void TTestPage::SetProjectControls()
{
    const TProject *project = m_host.project();
    if (!project)
        return;
    showText(EditProjectname, project->Name());
    showText(EditProjectNo, project->ProjectNo());
    showText(EditProjectClient, project->Client());
    showText(EditProjectLocation, project->Location());
    ShowTestProperties();
}

void TTestPage::FillWells() { GridWells->Fill(); }

void TTestPage::SelectWell(const TWell *well)
{
    // A result of 0 or below is not taken as a well's row, and the current cell stays where it is.
    if (const int row = GridWells->RowOfWell(well); row > 0)
        GridWells->setCurrentCell(row, 1);
}

void TTestPage::UpdateThicknessLabel()
{
    TTest *tt = test();
    LblAquiferThickness->setText(tr("Thickness") + QStringLiteral(" [%1]").arg(tt ? tt->StrLength() : QString()));
}

// Fills the page from the active test. Visibility and placement come first, then the values; the
// signals go out last, with m_filling off again, so that listeners find the page complete. Without
// an active test the old contents stay and no signal is sent.
void TTestPage::ShowTestProperties()
{
    TTest *tt = test();
    if (!tt)
        return;
    auto *lugeon = dynamic_cast<TLugeonTest *>(tt);
    const bool L = lugeon != nullptr;
    m_filling = true;

    m_lblTime->setVisible(!L);
    ComboBoxTime->setVisible(!L);
    GBoxAquifer->setVisible(!L);
    m_lblTrans->setVisible(!L);
    ComboBoxTrans->setVisible(!L);
    LblSetAsDefaultUnits->setVisible(L);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblConduc, ComboBoxConduc, m_lblConduc2, ComboBoxConduc2})
        w->setVisible(L);
    // Only a Lugeon test measured by volume swaps the discharge pair for the volume pair. The left
    // operand guards the pointer, which is null for other tests.
    const bool volume = L && lugeon->FluxMeasurement() == fmVolume;
    m_lblVolume->setVisible(volume);
    ComboBoxVolume->setVisible(volume);
    m_lblDischarge->setVisible(!volume);
    ComboBoxDischarge->setVisible(!volume);
    placeUnits(L);

    showText(EditPTName, tt->Name());
    showText(EditTestUser, tt->StrUser());
    showText(EditPTPerformed, tt->PerformedBy());
    int y = 0, mo = 0, d = 0;
    // A date that cannot be decoded leaves the field showing its former date.
    if (DecodeDate(tt->Date(), y, mo, d))
        DateTimePT->setDate(QDate(y, mo, d));
    EditPTThickness->setText(thicknessText(*tt));
    const double be = tt->BE();
    // The rounding to two decimals affects the display: setText does not raise textEdited, so the
    // stored BE keeps its precision until the field is edited.
    EditBtnBE->setText(std::isnan(be) ? QString() : FloatToStrF(be, ffFixed, 15, 2));

    IndexOfConvType(ComboBoxLengthMap, tt->Unit_LMap());
    IndexOfConvType(ComboBoxLength, tt->Unit_L());
    IndexOfConvType(ComboBoxP, tt->Unit_P());
    IndexOfConvType(ComboBoxDischarge, tt->Unit_Dis());
    // The boxes of the other branch are hidden for this kind of test, so they are not refreshed.
    if (L) {
        IndexOfConvType(ComboBoxVolume, lugeon->Unit_Vol());
        IndexOfConvType(ComboBoxConduc, lugeon->Unit_Conduc());
        IndexOfConvType(ComboBoxConduc2, lugeon->Unit_Conduc2());
    } else {
        IndexOfConvType(ComboBoxTime, tt->Unit_T());
        IndexOfConvType(ComboBoxTrans, tt->Unit_Tra());
        CBoxAquiferType->setCurrentIndex(static_cast<int>(tt->AquiferType()));
    }
    // Group 1 is the slug test; whatever is neither that nor a Lugeon test gets the pumping test
    // title.
    const QString kind = L ? tr("Lugeon Test") : tt->GroupID() == 1 ? tr("Slug Test") : tr("Pumping Test");
    GBoxPumptest->setTitle(kind);
    m_filling = false;
    emit activeTestShown();
    emit activeTestDataChanged();
}

// Applies a unit picked by the user. With the check box ticked the test is asked to convert to the
// new unit; without it the unit is replaced, so that a 10 entered as metres is then meant as 10
// feet.
void TTestPage::unitChosen(QComboBox *combo)
{
    TTest *tt = test();
    if (!tt || combo->currentIndex() < 0)
        return;
    const auto unit = static_cast<TConvType>(combo->currentData().toInt());
    const bool convert = CBoxConvertUnits->isChecked();
    // The size of one new unit in the old one (1 ft in m = 0.3048).
    auto factor = [unit](TConvType old) { return ConvertUnit(1, unit, old); };
    auto *lugeon = dynamic_cast<TLugeonTest *>(tt);
    // The signal activated is raised even when the unit already set is picked again, so that
    // counts as a change too.
    m_host.markChanged();
    if (combo == ComboBoxTime) {
        if (convert)
            tt->ConvertTime(unit);
        else
            tt->SetUnit_T(unit);
    } else if (combo == ComboBoxLength) {
        if (convert) {
            tt->ConvertLength(unit);
            // After the conversion the field still shows the number in the old unit. A NaN
            // thickness has nothing to refresh.
            if (!std::isnan(tt->Thickness()))
                EditPTThickness->setText(FloatToStr(tt->Thickness()));
        } else {
            // The factor has to be taken before SetUnit_L replaces the old unit. From ft to m it
            // is about 3.2808; taken afterwards it would be 1.
            m_host.project()->ChangeLengthUnit(factor(tt->Unit_L()));
            tt->SetUnit_L(unit);
        }
        emit activeTestDataChanged();
    } else if (combo == ComboBoxP) {
        if (convert)
            tt->ConvertPressure(unit);
        else
            tt->SetUnit_P(unit);
    } else if (combo == ComboBoxDischarge) {
        if (convert)
            tt->ConvertDischarge(unit);
        else
            tt->SetUnit_Dis(unit);
    } else if (combo == ComboBoxTrans) {
        if (convert)
            tt->ConvertTransmissivity(unit);
        else
            tt->SetUnit_Tra(unit);
    } else if (combo == ComboBoxVolume) {
        if (lugeon) {
            if (convert)
                lugeon->ConvertVolume(unit);
            else
                lugeon->SetUnit_Vol(unit);
        }
    } else if (combo == ComboBoxConduc) {
        // The conductivity units are set directly, so the convert check box has no effect on them.
        if (lugeon)
            lugeon->SetUnit_Conduc(unit);
    } else if (combo == ComboBoxConduc2) {
        if (lugeon)
            lugeon->SetUnit_Conduc2(unit);
    } else if (combo == ComboBoxLengthMap) {
        // The order matters here as well: the factor is computed from the old map unit, which the
        // next statement replaces.
        if (!convert)
            m_host.project()->ChangeLengthMapUnit(factor(tt->Unit_LMap()));
        tt->SetUnit_LMap(unit);
        emit activeTestDataChanged();
    }
}

// Checks the values in the model rather than the text in the fields and stops at the first
// problem, with one message and the focus on the control to correct. A test that is neither a
// pumping nor a slug test goes straight to the thickness and BE checks.
bool TTestPage::CanLeave()
{
    TTest *tt = test();
    if (!tt)
        return true;
    auto refuse = [](const QString &text, QWidget *focus, TMsgDlgType type) {
        ui().MessageBox(text, QString(), type, mbOK);
        focus->setFocus();
        return false;
    };
    if (auto *pt = dynamic_cast<TPumptest *>(tt)) {
        const int pumping = pt->DischargeList->Count();
        if (pumping == 0)
            return refuse(tr("Please specify at least one pumping well for the test in the wells grid!"), GridWells,
                          mtInformation);
        // A single horizontal well passes on its own; among two or more pumping wells one
        // horizontal well is enough to refuse. Entries without a well are skipped.
        if (pumping >= 2)
            for (int i = 0; i < pumping; ++i) {
                const TWell *w = pt->DischargeList->Items(i)->Well();
                if (w && w->Trivadel())
                    return refuse(tr("Tests which include a horizontal well are possible only with a single pumping "
                                     "well"),
                                  GridWells, mtInformation);
            }
    } else if (auto *st = dynamic_cast<TSlugtest *>(tt)) {
        if (!st->Waterlevel || !st->Waterlevel->Well())
            return refuse(tr("Please set the Test Well for the Slug Test!"), GridWells, mtInformation);
    }
    const double thickness = tt->Thickness();
    // NaN has to be let through first, since it means "not entered" and would also fail the
    // comparison with 0.
    if (!std::isnan(thickness) && !(thickness > 0))
        return refuse(tr("The value for aquifer thickness must be greater than 0. Leave the field blank to continue "
                         "without a thickness."),
                      EditPTThickness, mtError);
    const double be = tt->BE();
    // The limits themselves are accepted: 0.1 and 0.9 pass, 0.09 and 0.91 do not.
    if (!std::isnan(be) && (be < 0.1 || be > 0.9))
        return refuse(tr("The Barometric Efficiency (BE) is not within the acceptable range of 0.1 to 0.9. Leave the "
                         "field blank to continue without a BE value."),
                      EditBtnBE, mtError);
    return true;
}

// Runs while the user types and is also called directly after the BE dialog. Empty text stores
// NaN, which clears BE.
void TTestPage::EditBtnBEChange(const QString &text)
{
    TTest *tt = test();
    if (!tt)
        return;
    // Any other text leaves BE as it was; the edit still counts as a change.
    if (const std::optional<double> v = optionalNumber(text))
        tt->SetBE(*v);
    changed();
}

void TTestPage::EditBtnBEClickBtn()
{
    TTest *tt = test();
    // When the dialog reports false, the field is left alone and no change is marked.
    if (!tt || !tt->EditBEDlg())
        return;
    // The field shows two decimals, and that is the value kept.
    const double be = tt->BE();
    // A result of 0.456 is shown as 0.46, and reading the field back stores 0.46. The direct call
    // is needed because setText does not raise textEdited.
    EditBtnBE->setText(std::isnan(be) ? QString() : FloatToStrF(be, ffFixed, 15, 2));
    EditBtnBEChange(EditBtnBE->text());
}

// The text is markup put together around a translated phrase, so it is built here both at
// construction and again after a change of language.
void TTestPage::writeUnitsLink()
{
    LblSetAsDefaultUnits->setText(QStringLiteral("<a href=\"default\">%1</a>").arg(tr("Set as default")));
    LblSetAsDefaultUnits->setToolTip(tr("Save the current units setting") + QLatin1Char('\n')
                                     + tr("as default for new tests"));
}

void TTestPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        writeUnitsLink();
    QWidget::changeEvent(event);
}

} // namespace brv
