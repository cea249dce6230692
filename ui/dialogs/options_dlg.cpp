/*
 * Builds the options dialog in code and handles what its five tabs do while it is open. The
 * constructor makes the pages first, then fills the unit lists, loads the marker styles and adds a
 * row for each, and last shows the first user field; each step needs controls or data from an
 * earlier one. Edits of a user field go into the field object at once, while edits of the marker
 * rows stay in the controls until ReadPointerStyles collects and writes them. OK checks the
 * constants typed as text and closes the dialog only when they hold.
 */
#include "ui/dialogs/options_dlg.h"

#include "charts/cm_chart.h"
#include "views/reports/gui/report_layout_dlg.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "foundation/settings/user_field.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// Height of one marker row in pixels. The rows are placed by hand, so their tops, the panel's
// height and the smallest height of the scroll area are all computed from it.
constexpr int kRowHeight = 21;

// The names of the marker shapes in the order of their ordinals.
QStringList shapeNames()
{
    // The index in this list is cast to TMarkerShape when the rows are built, so an entry in the
    // wrong place would show one shape and store another. The texts themselves serve as tooltips.
    return {QStringLiteral("Circle"),       QStringLiteral("Square"), QStringLiteral("Triangle"),
            QStringLiteral("DownTriangle"), QStringLiteral("Cross"),  QStringLiteral("Diagonal Cross"),
            QStringLiteral("Star")};
}

// The picture of a marker shape, drawn as the charts draw it.
QIcon shapeIcon(TMarkerShape shape)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is filled before anything is drawn. The marker
    // then sits in the middle, at 8, 8 of the 16 by 16 pixels.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(&painter);
    // DrawMarker is a member of the chart class, so a chart is needed to call it. One is made on
    // first use and kept, since an icon is drawn for each shape in every marker row.
    static const TCmChart chart;
    chart.DrawMarker(canvas, 8, 8, 5, clBlack, shape);
    return QIcon(pixmap);
}

// This helper and the ones below give the control its parent, which also deletes it, and an object
// name, by which findChild and style sheets can address it.
QSpinBox *spin(QWidget *parent, const char *name, int min, int max)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // A value set later from code is held to this range as well: with 0 to 100, setting 150 gives
    // 100.
    s->setRange(min, max);
    return s;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// Width of the colour boxes of the marker rows: the widest colour name of
// the language in use fits (some German names are long).
int markerColorWidth()
{
    constexpr int kAtLeast = 90 + 24;
    // A temporary box is built just to be measured, since its entries depend on the language. The
    // headings and the rows both call this function, so they get the same width, at least 114
    // pixels.
    return std::max(kAtLeast, TColorBox().sizeHint().width());
}

// Width of the number column: its heading fits too.
int markerNumberWidth(const QWidget *w)
{
    // Calls the dialog's own tr so that the text is found in the same translation context as the
    // heading. A heading 60 pixels wide gives 68; one of 30 gives the minimum of 50.
    return std::max(50, w->fontMetrics().horizontalAdvance(TDlgOptions::tr("Well #")) + 8);
}

// Stores the unit's number with each entry, so a unit can be found or read back without relying on
// its translated description. Entries are appended to whatever the box already holds.
void fillUnits(QComboBox *box, const std::vector<TConvType> &unitList)
{
    for (TConvType u : unitList)
        box->addItem(UnitDescription(u), QVariant::fromValue(static_cast<int>(u)));
}

} // namespace

// ---- TColorBox --------------------------------------------------------------

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    // QT_TR_NOOP only marks the names for translation; tr in the loop below translates them, in
    // the language in force when the box is created.
    const struct {
        TColor c;
        const char *name;
    } colors[] = {{clBlack, QT_TR_NOOP("Black")},
                  {clMaroon, QT_TR_NOOP("Maroon")},
                  {clGreen, QT_TR_NOOP("Green")},
                  {clOlive, QT_TR_NOOP("Olive")},
                  {clNavy, QT_TR_NOOP("Navy")},
                  {clPurple, QT_TR_NOOP("Purple")},
                  {clTeal, QT_TR_NOOP("Teal")},
                  {clGray, QT_TR_NOOP("Gray")},
                  {clSilver, QT_TR_NOOP("Silver")},
                  {clRed, QT_TR_NOOP("Red")},
                  {clLime, QT_TR_NOOP("Lime")},
                  {clYellow, QT_TR_NOOP("Yellow")},
                  {clBlue, QT_TR_NOOP("Blue")},
                  {clFuchsia, QT_TR_NOOP("Fuchsia")},
                  {clAqua, QT_TR_NOOP("Aqua")},
                  {clWhite, QT_TR_NOOP("White")},
                  {clMoneyGreen, QT_TR_NOOP("Money Green")},
                  {clSkyBlue, QT_TR_NOOP("Sky Blue")},
                  {clCream, QT_TR_NOOP("Cream")},
                  {clMedGray, QT_TR_NOOP("Medium Gray")}};
    for (const auto &c : colors)
        addColor(c.c, tr(c.name));
    // Carries no data, unlike the colours. That is how the handler below, addColor and Selected
    // tell this entry from a colour, so it must stay without data and stay last.
    addItem(tr("Custom..."));
    // activated is sent for choices of the user and not for setCurrentIndex, so setting a colour
    // from code never opens the colour dialog.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (itemData(index).isValid()) {
            m_last = index;
            return;
        }
        // m_last still names the colour that was chosen before "Custom...". The colour dialog
        // opens on it, and cancelling goes back to it, so the box does not stay on "Custom...".
        const QColor chosen = QColorDialog::getColor(toQColor(itemData(m_last).toInt()), this);
        if (chosen.isValid())
            SetSelected(RGB(chosen.red(), chosen.green(), chosen.blue()));
        else
            setCurrentIndex(m_last);
    });
}

int TColorBox::addColor(TColor c, const QString &name)
{
    QPixmap swatch(14, 14);
    swatch.fill(toQColor(c));
    // drawRect with a width of 13 covers 14 pixels, so the frame lies on the outermost pixels of
    // the swatch and a white colour still has a visible edge.
    QPainter(&swatch).drawRect(0, 0, 13, 13);
    // Places a colour before "Custom..." once that entry exists, and at the end until then. With
    // 20 colours and "Custom..." count() is 21, so the new colour goes to index 20 and "Custom..."
    // moves to 21. Earlier indexes do not shift, so m_last stays right. The test for 0 is needed
    // because an empty list has no last entry to look at.
    const int at = itemData(count() - 1).isValid() || count() == 0 ? count() : count() - 1;
    insertItem(at, QIcon(swatch), name, QVariant::fromValue(static_cast<int>(c)));
    return at;
}

TColor TColorBox::Selected() const
{
    const QVariant v = itemData(currentIndex());
    // While "Custom..." is the current entry there is no colour behind it, and the last real one
    // is returned instead.
    return v.isValid() ? v.toInt() : itemData(m_last).toInt();
}

void TColorBox::SetSelected(TColor c)
{
    int index = findData(QVariant::fromValue(static_cast<int>(c)));
    // A colour that is not in the list is added under its hexadecimal value: red 255, green 128
    // and blue 0 become "#ff8000". Choosing the same colour again finds that entry and adds no
    // second one.
    if (index < 0)
        index = addColor(c, QStringLiteral("#%1%2%3")
                                .arg(GetRValue(c), 2, 16, QLatin1Char('0'))
                                .arg(GetGValue(c), 2, 16, QLatin1Char('0'))
                                .arg(GetBValue(c), 2, 16, QLatin1Char('0')));
    setCurrentIndex(index);
    // The change made above does not pass through the activated handler, so the index is
    // remembered here. Otherwise a cancelled "Custom..." would return to an older colour.
    m_last = index;
}

// ---- TDlgOptions ------------------------------------------------------------

TDlgOptions::TDlgOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgOptions"));
    setWindowTitle(tr("Options"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    PageControl1->addTab(createReportPage(), tr("Reports"));
    PageControl1->addTab(createEnvironmentPage(), tr("General"));
    PageControl1->addTab(createConstantsPage(), tr("Constants"));
    PageControl1->addTab(createAppearancePage(), tr("Appearance"));
    PageControl1->addTab(createUserFieldsPage(), tr("User fields"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    BtnOK = Buttons->button(QDialogButtonBox::Ok);
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgOptions::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgOptions::reject);
    layout->addWidget(Buttons);

    // Both font buttons ask through this one callable and do nothing when it is empty. It returns
    // false on Cancel and then leaves the font it was given unchanged.
    RunFontDialog = [this](QFont &font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };

    // Needs the pages, since it fills combo boxes that createEnvironmentPage has made.
    InitControls();
    PageControl1->setCurrentIndex(0);
    // The dialog's own copy of the marker styles, one row each.
    PointerStyleList.FillFromRegistry(SettingsKey);
    // Has to follow the loading of the styles, because it makes exactly as many rows as the list
    // holds at this moment.
    buildMarkerRows();
    ListBoxPages->setCurrentRow(0);
    ShowUserField();
    // Takes the larger value in each direction: a size hint of 700 by 500 opens the dialog at 700
    // by 560.
    resize(sizeHint().expandedTo(QSize(640, 560)));
}

TDlgOptions::~TDlgOptions() = default;

QWidget *TDlgOptions::createReportPage()
{
    // This function and the other create functions only build, arrange and connect a page. The
    // controls get their stored values elsewhere.
    TabSheetReport = new QWidget(this);
    TabSheetReport->setObjectName(QStringLiteral("TabSheetReport"));
    auto *grid = new QGridLayout(TabSheetReport);

    GroupPageMargins = group(TabSheetReport, "GroupPageMargins", tr("Page Margins [mm]"));
    auto *margins = new QGridLayout(GroupPageMargins);
    CBDrawFrame = check(GroupPageMargins, "CBDrawFrame", tr("Draw frame"));
    PMLeft = spin(GroupPageMargins, "PMLeft", 0, 100);
    PMRight = spin(GroupPageMargins, "PMRight", 0, 100);
    PMTop = spin(GroupPageMargins, "PMTop", 0, 100);
    PMBottom = spin(GroupPageMargins, "PMBottom", 0, 100);
    margins->addWidget(CBDrawFrame, 0, 0, 1, 4);
    margins->addWidget(new QLabel(tr("Left"), GroupPageMargins), 1, 0);
    margins->addWidget(PMLeft, 1, 1);
    margins->addWidget(new QLabel(tr("Right"), GroupPageMargins), 1, 2);
    margins->addWidget(PMRight, 1, 3);
    margins->addWidget(new QLabel(tr("Top"), GroupPageMargins), 2, 0);
    margins->addWidget(PMTop, 2, 1);
    margins->addWidget(new QLabel(tr("Bottom"), GroupPageMargins), 2, 2);
    margins->addWidget(PMBottom, 2, 3);

    GroupPDF = group(TabSheetReport, "GroupPDF", tr("PDF support"));
    auto *pdf = new QFormLayout(GroupPDF);
    CBoxPDFEnable = check(GroupPDF, "CBoxPDFEnable", tr("Enable"));
    ComboPDF = combo(GroupPDF, "ComboPDF");
    // The width is taken from 16 characters and not from the longest entry, so a long driver name
    // cannot widen the whole dialog.
    ComboPDF->setMinimumContentsLength(16);
    ComboPDF->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pdf->addRow(CBoxPDFEnable);
    pdf->addRow(tr("PDF printer driver"), ComboPDF);

    GroupTitleBlock = group(TabSheetReport, "GroupTitleBlock", tr("Title Block"));
    auto *title = new QGridLayout(GroupTitleBlock);
    CBDrawTitleblock = check(GroupTitleBlock, "CBDrawTitleblock", tr("Display title block in reports"));
    REdtCompany = new QPlainTextEdit(GroupTitleBlock);
    REdtCompany->setObjectName(QStringLiteral("REdtCompany"));
    // Without wrapping, a line on the screen is a line of the text, so the block appears with the
    // breaks the user typed.
    REdtCompany->setLineWrapMode(QPlainTextEdit::NoWrap);
    BtnFont = new QPushButton(tr("Font..."), GroupTitleBlock);
    BtnFont->setObjectName(QStringLiteral("BtnFont"));
    connect(BtnFont, &QPushButton::clicked, this, &TDlgOptions::BtnFontClick);
    RGLogo = group(GroupTitleBlock, "RGLogo", tr("Logo"));
    auto *logoRadios = new QVBoxLayout(RGLogo);
    RGLogoButtons = new QButtonGroup(RGLogo);
    const QString logoTexts[] = {tr("None"), tr("Small"), tr("Large")};
    for (int i = 0; i < 3; ++i) {
        auto *rb = new QRadioButton(logoTexts[i], RGLogo);
        // The ids 0, 1 and 2 stand for none, small and large, so the group's checked id gives the
        // choice as a number. A new entry in the middle would shift the ones after it.
        RGLogoButtons->addButton(rb, i);
        logoRadios->addWidget(rb);
    }
    auto *logoFileRow = new QHBoxLayout;
    logoFileRow->addWidget(new QLabel(tr("Logo file"), GroupTitleBlock));
    EdtLogoFile = lineEdit(GroupTitleBlock, "EdtLogoFile");
    BtnLogoFile = new QToolButton(GroupTitleBlock);
    BtnLogoFile->setText(QStringLiteral("..."));
    logoFileRow->addWidget(EdtLogoFile);
    logoFileRow->addWidget(BtnLogoFile);
    connect(BtnLogoFile, &QToolButton::clicked, this, [this] {
        const QString name = QFileDialog::getOpenFileName(this, tr("Logo"), EdtLogoFile->text(),
                                                          tr("All supported graphic file formats") +
                                                              QStringLiteral(" (*.bmp *.wmf *.emf *.png *.jpg)"));
        // The file dialog returns an empty name on Cancel, and the old path is then kept. A new
        // path needs no further call, since setting the text also updates the preview.
        if (!name.isEmpty())
            EdtLogoFile->setText(name);
    });
    // Runs for typed text as well as for a path set from code. The second connection loads the
    // file once more when the field is left or Enter is pressed, even if the path is the same.
    connect(EdtLogoFile, &QLineEdit::textChanged, this, &TDlgOptions::LoadLogoPreview);
    connect(EdtLogoFile, &QLineEdit::editingFinished, this, &TDlgOptions::LoadLogoPreview);
    GBoxLogoPreview = group(GroupTitleBlock, "GBoxLogoPreview", tr("Logo Preview"));
    auto *preview = new QVBoxLayout(GBoxLogoPreview);
    ImageLogo = new QLabel(GBoxLogoPreview);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // LoadLogoPreview scales the picture to the size of this label. Fixing the size makes that
    // work before the dialog has been laid out, and keeps a large logo from stretching the page.
    ImageLogo->setFixedSize(120, 60);
    ImageLogo->setAlignment(Qt::AlignCenter);
    preview->addWidget(ImageLogo);
    title->addWidget(CBDrawTitleblock, 0, 0, 1, 3);
    title->addWidget(new QLabel(tr("Company Info"), GroupTitleBlock), 1, 0);
    title->addWidget(REdtCompany, 2, 0, 2, 2);
    title->addWidget(BtnFont, 2, 2, Qt::AlignTop);
    title->addWidget(RGLogo, 4, 0);
    title->addWidget(GBoxLogoPreview, 4, 1, 1, 2);
    title->addLayout(logoFileRow, 5, 0, 1, 3);
    // The company text covers rows 2 and 3, so giving row 3 the stretch lets the text box take the
    // spare height while the other rows keep theirs.
    title->setRowStretch(3, 1);

    MenuButtonReports = new QToolButton(TabSheetReport);
    MenuButtonReports->setObjectName(QStringLiteral("MenuButtonReports"));
    MenuButtonReports->setText(tr("Advanced..."));
    // The button has no action of its own, so a click opens the menu straight away.
    MenuButtonReports->setPopupMode(QToolButton::InstantPopup);
    auto *advanced = new QMenu(MenuButtonReports);
    // Each layout dialog stores its own settings on its own OK.
    advanced->addAction(tr("Wells..."), this, [this] { EditWellReportLayout(this); });
    advanced->addAction(tr("Trend Analysis..."), this, [this] { EditTrendReportLayout(this); });
    advanced->addAction(tr("Barometric Effects Report..."), this, [this] { EditBarometricReportLayout(this); });
    advanced->addAction(tr("Analyses Report..."), this, [this] { EditAnalysesReportLayout(this); });
    advanced->addAction(tr("Analysis..."), this, [this] { EditAnalysisReportLayout(this); });
    MenuButtonReports->setMenu(advanced);

    grid->addWidget(GroupPageMargins, 0, 0);
    grid->addWidget(GroupPDF, 1, 0);
    grid->addWidget(MenuButtonReports, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(GroupTitleBlock, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    return TabSheetReport;
}

QWidget *TDlgOptions::createEnvironmentPage()
{
    TabSheetEnvironment = new QWidget(this);
    TabSheetEnvironment->setObjectName(QStringLiteral("TabSheetEnvironment"));
    auto *grid = new QGridLayout(TabSheetEnvironment);

    auto *dir = group(TabSheetEnvironment, "GBoxDir", tr("File Location"));
    auto *dirRow = new QHBoxLayout(dir);
    EdtWorkDir = lineEdit(dir, "EdtWorkDir");
    BtnWorkDir = new QToolButton(dir);
    BtnWorkDir->setText(QStringLiteral("..."));
    connect(BtnWorkDir, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("File Location"), EdtWorkDir->text());
        // An empty name means the folder dialog was cancelled, and the folder entered before
        // stays.
        if (!folder.isEmpty())
            EdtWorkDir->setText(folder);
    });
    dirRow->addWidget(EdtWorkDir);
    dirRow->addWidget(BtnWorkDir);

    auto *other = group(TabSheetEnvironment, "GboxOtherOpt", tr("Additional options"));
    auto *otherBox = new QVBoxLayout(other);
    CBFullScreen = check(other, "CBFullScreen", tr("Full Screen on start up"));
    CBCreateBackup = check(other, "CBCreateBackup", tr("Create Backup files (*.BAK)"));
    CBAutosave = check(other, "CBAutosave", tr("Auto Save every"));
    // The interval cannot be 0; saving is switched off with the check box beside it.
    EdtAutosaveTime = spin(other, "EdtAutosaveTime", 1, 999);
    auto *autosave = new QHBoxLayout;
    autosave->addWidget(CBAutosave);
    autosave->addWidget(EdtAutosaveTime);
    autosave->addWidget(new QLabel(tr("Minutes"), other));
    autosave->addStretch(1);
    CBNotifications = check(other, "CBNotifications", tr("Display Notifications"));
    ComboUnconfinedMethod = combo(other, "ComboUnconfinedMethod");
    // The method names are left untranslated, with NEUMAN at index 0 and BOULTON at index 1.
    ComboUnconfinedMethod->addItems({QStringLiteral("NEUMAN"), QStringLiteral("BOULTON")});
    auto *unconfined = new QHBoxLayout;
    auto *unconfinedLabel = new QLabel(tr("Default method for unconfined, anisotropic aquifer"), other);
    unconfinedLabel->setWordWrap(true);
    unconfined->addWidget(unconfinedLabel, 1);
    unconfined->addWidget(ComboUnconfinedMethod);
    CBAddUnitText = check(other, "CBAddUnitText", tr("Add unit text to axis label"));
    CBNeumanTable =
        check(other, "CBNeumanTable", tr("Use NEUMAN table interpolation (much faster, slightly less accurate)"));
    CBCreateDimensionless =
        check(other, "CBCreateDimensionless", tr("Load Dimensionless View when creating new analysis"));
    otherBox->addWidget(CBFullScreen);
    otherBox->addWidget(CBCreateBackup);
    otherBox->addLayout(autosave);
    otherBox->addWidget(CBNotifications);
    otherBox->addLayout(unconfined);
    otherBox->addWidget(CBAddUnitText);
    otherBox->addWidget(CBNeumanTable);
    otherBox->addWidget(CBCreateDimensionless);

    auto *templates = group(TabSheetEnvironment, "GBoxTemplates", tr("Load display settings on switching to"));
    auto *templateForm = new QFormLayout(templates);
    ComboDimlessTemplate = combo(templates, "ComboDimlessTemplate");
    ComboRecoveryTemplate = combo(templates, "ComboRecoveryTemplate");
    ComboCBPTemplate = combo(templates, "ComboCBPTemplate");
    // "None" takes index 0 in each list, so names appended after it count from 1. As with the
    // printer list, the width does not follow the longest name.
    for (QComboBox *c : {ComboDimlessTemplate, ComboRecoveryTemplate, ComboCBPTemplate}) {
        c->addItem(tr("None"));
        c->setMinimumContentsLength(14);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    templateForm->addRow(tr("dimensionless view"), ComboDimlessTemplate);
    templateForm->addRow(tr("recovery analysis"), ComboRecoveryTemplate);
    templateForm->addRow(tr("dimensionless view C-B-P Slug Test"), ComboCBPTemplate);

    auto *unitsBox = group(TabSheetEnvironment, "GBoxUnits", tr("Default Units"));
    auto *unitForm = new QFormLayout(unitsBox);
    // The six unit boxes are still empty when this page is returned; InitControls fills them.
    ComboBoxLengthMap = combo(unitsBox, "ComboBoxLengthMap");
    ComboBoxLength = combo(unitsBox, "ComboBoxLength");
    ComboBoxTime = combo(unitsBox, "ComboBoxTime");
    ComboBoxDischarge = combo(unitsBox, "ComboBoxDischarge");
    ComboBoxTrans = combo(unitsBox, "ComboBoxTrans");
    ComboBoxP = combo(unitsBox, "ComboBoxP");
    unitForm->addRow(tr("Site plan"), ComboBoxLengthMap);
    unitForm->addRow(tr("Dimensions"), ComboBoxLength);
    unitForm->addRow(tr("Time"), ComboBoxTime);
    unitForm->addRow(tr("Discharge"), ComboBoxDischarge);
    unitForm->addRow(tr("Transmissivity"), ComboBoxTrans);
    unitForm->addRow(tr("Pressure"), ComboBoxP);

    grid->addWidget(dir, 0, 0, 1, 2);
    grid->addWidget(other, 1, 0, 1, 2);
    grid->addWidget(templates, 2, 0);
    grid->addWidget(unitsBox, 2, 1);
    grid->setRowStretch(3, 1);
    return TabSheetEnvironment;
}

QWidget *TDlgOptions::createConstantsPage()
{
    TabSheetConstants = new QWidget(this);
    TabSheetConstants->setObjectName(QStringLiteral("TabSheetConstants"));
    auto *grid = new QGridLayout(TabSheetConstants);

    auto *physical = group(TabSheetConstants, "GBoxPhysical", tr("Physical Constants"));
    auto *physicalForm = new QFormLayout(physical);
    // The two constants here, the confidence and the tolerance are plain text fields that take any
    // input, so accept has to check them. The spin boxes on this page hold their ranges by
    // themselves.
    EdtDensWater = lineEdit(physical, "EdtDensWater");
    EdtGravity = lineEdit(physical, "EdtGravity");
    physicalForm->addRow(tr("Density of Water [kg/m³]"), EdtDensWater);
    physicalForm->addRow(tr("Gravitational Acceleration [m/s²]"), EdtGravity);

    auto *math = group(TabSheetConstants, "GBoxMath", tr("Mathematical Constants"));
    auto *mathForm = new QFormLayout(math);
    EdtTTest = lineEdit(math, "EdtTTest");
    mathForm->addRow(tr("Confidence interval for t-Test [%]"), EdtTTest);

    auto *fit = group(TabSheetConstants, "GBoxFit", tr("Options for Automatic Fit"));
    auto *fitForm = new QFormLayout(fit);
    EditMxIter = spin(fit, "EditMxIter", kMinFitIterations, kMaxFitIterations);
    EdtTolerance = lineEdit(fit, "EdtTolerance");
    CBoxNotFitDlg = check(fit, "CBoxNotFitDlg", tr("Show options dialog if fit failed"));
    fitForm->addRow(tr("Maximum number of iterations"), EditMxIter);
    fitForm->addRow(tr("Tolerance (Default=1E-8)"), EdtTolerance);
    fitForm->addRow(CBoxNotFitDlg);

    auto *factor = group(TabSheetConstants, "GBoxFactor", tr("Parameter Factor"));
    auto *factorForm = new QFormLayout(factor);
    EditPFactor = new QDoubleSpinBox(factor);
    EditPFactor->setObjectName(QStringLiteral("EditPFactor"));
    EditPFactor->setRange(1.01, 100);
    EditPFactor->setDecimals(2);
    EditPFactor->setSingleStep(0.1);
    factorForm->addRow(EditPFactor);

    // The doubled ampersand shows as a single one; a lone one would be taken as the mark of a
    // shortcut key.
    auto *cj = group(TabSheetConstants, "GBoxCJValidity", tr("Cooper && Jacob"));
    auto *cjForm = new QFormLayout(cj);
    EditCJu = new QDoubleSpinBox(cj);
    EditCJu->setObjectName(QStringLiteral("EditCJu"));
    EditCJu->setRange(0.0001, 1);
    EditCJu->setDecimals(4);
    EditCJu->setSingleStep(0.01);
    EditCJu->setToolTip(tr("Value of u for which the vertical validity line is displayed"));
    cjForm->addRow(tr("u"), EditCJu);
    // The two buttons exclude each other because both have this group box as parent, so no button
    // group is needed.
    RBLinear = new QRadioButton(tr("Linear"), cj);
    RBLinear->setObjectName(QStringLiteral("RBLinear"));
    RBLog = new QRadioButton(tr("Logarithm"), cj);
    RBLog->setObjectName(QStringLiteral("RBLog"));
    auto *nearest = new QHBoxLayout;
    nearest->addWidget(RBLinear);
    nearest->addWidget(RBLog);
    nearest->addStretch(1);
    cjForm->addRow(new QLabel(tr("Distance-Drawdown, nearest point"), cj));
    cjForm->addRow(nearest);

    grid->addWidget(physical, 0, 0);
    grid->addWidget(math, 1, 0);
    grid->addWidget(factor, 2, 0);
    grid->addWidget(fit, 0, 1);
    grid->addWidget(cj, 1, 1, 2, 1);
    grid->setRowStretch(3, 1);
    return TabSheetConstants;
}

QWidget *TDlgOptions::createAppearancePage()
{
    TabSheetAppearance = new QWidget(this);
    TabSheetAppearance->setObjectName(QStringLiteral("TabSheetAppearance"));
    auto *grid = new QGridLayout(TabSheetAppearance);

    auto *wells = group(TabSheetAppearance, "GBoxWellsTable", tr("Colors for Wells Table"));
    auto *wellsForm = new QFormLayout(wells);
    ColorBoxPWs = new TColorBox(wells);
    ColorBoxPWs->setObjectName(QStringLiteral("ColorBoxPWs"));
    ColorBoxOWs = new TColorBox(wells);
    ColorBoxOWs->setObjectName(QStringLiteral("ColorBoxOWs"));
    wellsForm->addRow(tr("Pumping Wells"), ColorBoxPWs);
    wellsForm->addRow(tr("Observation Wells + Piezometer"), ColorBoxOWs);

    auto *scaling = group(TabSheetAppearance, "GBoxScaling", tr("Form Scaling"));
    auto *scalingRow = new QHBoxLayout(scaling);
    EdtScaling = spin(scaling, "EdtScaling", 50, 400);
    EdtScaling->setSuffix(QStringLiteral(" %"));
    scalingRow->addWidget(EdtScaling);
    scalingRow->addStretch(1);

    auto *markers = group(TabSheetAppearance, "GBoxMarkers", tr("Marker Symbols"));
    auto *markerBox = new QVBoxLayout(markers);
    auto *heads = new QHBoxLayout;
    const struct {
        const char *text;
        int width;
    } headers[] = {{QT_TR_NOOP("Well #"), markerNumberWidth(this) + 2},
                   {QT_TR_NOOP("Color"), markerColorWidth() + 2},
                   {QT_TR_NOOP("Shape"), 60}};
    for (const auto &h : headers) {
        auto *l = new QLabel(tr(h.text), markers);
        l->setFixedWidth(h.width);
        heads->addWidget(l);
    }
    // With no spacing, the label widths alone place the headings. A number width of 50 and a
    // colour width of 114 put them at 0, 52 and 168, the same steps that buildMarkerRows uses for
    // its columns; a change there has to be made here too.
    heads->setSpacing(0);
    heads->addStretch(1);
    markerBox->addLayout(heads);
    ScrollBoxWellList = new QScrollArea(markers);
    ScrollBoxWellList->setObjectName(QStringLiteral("ScrollBoxWellList"));
    RzPanelWellList = new QWidget(ScrollBoxWellList);
    RzPanelWellList->setObjectName(QStringLiteral("RzPanelWellList"));
    // The panel is still empty and has no layout. buildMarkerRows places the rows on it and then
    // sets its size, which is what tells the scroll area how far to scroll.
    ScrollBoxWellList->setWidget(RzPanelWellList);
    // Keeps six rows in view, 6 times 21 or 126 pixels.
    ScrollBoxWellList->setMinimumHeight(6 * kRowHeight);
    markerBox->addWidget(ScrollBoxWellList, 1);
    CBoxSameColor = check(markers, "CBoxSameColor", tr("Type curves use same color as markers"));
    CBoxSymbolsBehind = check(markers, "CBoxSymbolsBehind", tr("Draw marker symbols behind type curve"));
    markerBox->addWidget(CBoxSameColor);
    markerBox->addWidget(CBoxSymbolsBehind);

    grid->addWidget(wells, 0, 0);
    grid->addWidget(scaling, 1, 0);
    grid->addWidget(markers, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    return TabSheetAppearance;
}

QWidget *TDlgOptions::createUserFieldsPage()
{
    TabSheetUserFields = new QWidget(this);
    TabSheetUserFields->setObjectName(QStringLiteral("TabSheetUserFields"));
    auto *outer = new QVBoxLayout(TabSheetUserFields);
    auto *box = group(TabSheetUserFields, "GBoxUserFields", tr("User defined fields"));
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    ListBoxPages = new QListWidget(box);
    ListBoxPages->setObjectName(QStringLiteral("ListBoxPages"));
    // The order has to match the array in ShowUserField, which picks the field by row number. The
    // space at the end of each text is part of the key that tr looks up, so removing it would lose
    // the translation.
    ListBoxPages->addItems({tr("Pumping/Slug Test "), tr("Discharge "), tr("Water level "), tr("Analysis ")});
    ListBoxPages->setFixedWidth(ListBoxPages->sizeHintForColumn(0) + 24);
    row->addWidget(ListBoxPages);
    IBProp = group(box, "IBProp", tr("Properties"));
    auto *form = new QFormLayout(IBProp);
    PropVisible = check(IBProp, "PropVisible", QString());
    PropCaption = lineEdit(IBProp, "PropCaption");
    PropDefaultFont = check(IBProp, "PropDefaultFont", QString());
    PropFont = new QPushButton(IBProp);
    PropFont->setObjectName(QStringLiteral("PropFont"));
    PropDefaultPos = check(IBProp, "PropDefaultPos", QString());
    PropLeft = spin(IBProp, "PropLeft", 0, 1000);
    PropTop = spin(IBProp, "PropTop", 0, 1000);
    form->addRow(tr("Visible"), PropVisible);
    form->addRow(tr("Caption"), PropCaption);
    form->addRow(tr("Use default font"), PropDefaultFont);
    form->addRow(tr("Font"), PropFont);
    form->addRow(tr("Use default position"), PropDefaultPos);
    form->addRow(tr("Left [mm]"), PropLeft);
    form->addRow(tr("Top [mm]"), PropTop);
    row->addWidget(IBProp, 1);
    outer->addStretch(1);

    connect(ListBoxPages, &QListWidget::currentRowChanged, this, [this] { ShowUserField(); });
    // Every edit goes into the field at once.
    for (QCheckBox *c : {PropVisible, PropDefaultFont, PropDefaultPos})
        connect(c, &QCheckBox::toggled, this, &TDlgOptions::StoreUserField);
    // textEdited is sent only when the user types. toggled and valueChanged also fire when code
    // sets a value, which is why StoreUserField has to check m_showingField.
    connect(PropCaption, &QLineEdit::textEdited, this, &TDlgOptions::StoreUserField);
    for (QSpinBox *s : {PropLeft, PropTop})
        connect(s, &QSpinBox::valueChanged, this, &TDlgOptions::StoreUserField);
    connect(PropFont, &QPushButton::clicked, this, [this] {
        // The dialog works on a copy, so Cancel leaves the field's font alone.
        QFont font = m_fieldFont.ToQFont();
        if (!RunFontDialog || !RunFontDialog(font))
            return;
        // A QFont has no colour, so the present one is passed along to be kept.
        m_fieldFont.Assign(font, m_fieldFont.Color());
        // Storing has to come before showing: ShowUserField reloads m_fieldFont from the field,
        // and in the other order the font just chosen would be overwritten by the old one.
        StoreUserField();
        ShowUserField();
    });
    return TabSheetUserFields;
}

void TDlgOptions::InitControls()
{
    // Runs once, from the constructor. The boxes are filled by appending, so a second run would
    // list every unit twice.
    BtnOK->setText(tr("OK"));
    for (QComboBox *c : {ComboBoxLengthMap, ComboBoxLength})
        fillUnits(c, {units::m, units::cm, units::mm, units::ft, units::in, units::yd});
    fillUnits(ComboBoxTime, {units::s, units::min, units::h, units::d});
    fillUnits(ComboBoxDischarge, GetConvTypes(famFlow));
    fillUnits(ComboBoxTrans, GetConvTypes(famTransmissivity));
    fillUnits(ComboBoxP, GetConvTypes(famPressure));
}

void TDlgOptions::buildMarkerRows()
{
    const QStringList shapes = shapeNames();
    const int numberWidth = markerNumberWidth(this);
    const int colorWidth = markerColorWidth();
    const int colorLeft = numberWidth + 2;
    // Row n shows style n under the number n + 1. Row 3, for example, starts at 63 pixels, reads
    // 4, and its colour box is named ColorOnTheFly3.
    for (int n = 0; n < PointerStyleList.Count(); ++n) {
        const TPointerStyle *style = PointerStyleList.Items(n);
        const int top = n * kRowHeight;
        auto *number = new QLineEdit(QString::number(n + 1), RzPanelWellList);
        number->setObjectName(QStringLiteral("EditOnTheFly%1").arg(n));
        number->setReadOnly(true);
        number->setGeometry(0, top, numberWidth, kRowHeight);
        auto *color = new TColorBox(RzPanelWellList);
        color->setObjectName(QStringLiteral("ColorOnTheFly%1").arg(n));
        color->setGeometry(colorLeft, top, colorWidth, kRowHeight);
        // A stored colour outside the standard list is added to this row's box only; the boxes of
        // other rows do not get it.
        color->SetSelected(style->Color());
        auto *shape = new QComboBox(RzPanelWellList);
        shape->setObjectName(QStringLiteral("ShapeOnTheFly%1").arg(n));
        shape->setIconSize(QSize(16, 16));
        for (int s = 0; s < shapes.size(); ++s)
            shape->addItem(shapeIcon(static_cast<TMarkerShape>(s)), QString());
        shape->setToolTip(tr("Shape"));
        shape->setGeometry(colorLeft + colorWidth + 2, top, 50 + 10, kRowHeight);
        // A stored shape outside the list shows no item and is kept as read.
        const int shapeIndex = style->Style();
        shape->setCurrentIndex(shapeIndex >= 0 && shapeIndex < shapes.size() ? shapeIndex : -1);
        // The entries are pictures without text, so the tooltip is the only place where the name
        // of a shape can be read.
        for (int s = 0; s < shapes.size(); ++s)
            shape->setItemData(s, shapes[s], Qt::ToolTipRole);
        // The three lists grow together, so index n in each of them belongs to style n.
        // ReadPointerStyles depends on this. The widgets are owned by the panel.
        EditList.push_back(number);
        ColorComboList.push_back(color);
        ComboList.push_back(shape);
    }
    // Without a layout the panel cannot work out its own size. Its height is 21 pixels per style,
    // 210 for ten of them, and its width ends with the shape column.
    RzPanelWellList->setFixedSize(colorLeft + colorWidth + 2 + 60, kRowHeight * PointerStyleList.Count());
}

void TDlgOptions::ReadPointerStyles()
{
    // Stops at the shorter of the two, as the rows were made once and the style list could have a
    // different length by now.
    for (int n = 0; n < PointerStyleList.Count() && n < static_cast<int>(ComboList.size()); ++n) {
        TPointerStyle *style = PointerStyleList.Items(n);
        style->SetColor(ColorComboList[n]->Selected());
        // An index of -1 belongs to a stored shape that the list does not know. It is skipped, so
        // that number is written back unchanged.
        if (ComboList[n]->currentIndex() >= 0)
            style->SetStyle(static_cast<TMarkerShape>(ComboList[n]->currentIndex()));
    }
    // Written under the same key the styles were loaded from. Until this call the changes exist
    // only in the dialog.
    PointerStyleList.WriteToRegistry(SettingsKey);
}

void TDlgOptions::ShowUserField()
{
    const int row = ListBoxPages->currentRow();
    TUserField *fields[] = {TestField, DischargeField, WaterlevelField, AnalysisField};
    // A row without a field, or no row at all, gives null, and the properties are then disabled
    // below. The pointers are looked up only here, so after one of them is set this function has
    // to run again.
    UserField = row >= 0 && row < 4 ? fields[row] : nullptr;
    IBProp->setEnabled(UserField != nullptr);
    if (!UserField)
        return;
    // Setting the controls sends toggled and valueChanged. Without this flag the first changed box
    // would call StoreUserField while the other controls still show the previous field, and their
    // values would be written into the new one.
    m_showingField = true;
    PropVisible->setChecked(UserField->Visible());
    PropCaption->setText(UserField->Caption());
    PropDefaultFont->setChecked(UserField->DefaultFont());
    // A working copy of the font, needed because the button can show only its name and size.
    // StoreUserField writes the copy back together with the other properties.
    m_fieldFont = UserField->Font();
    PropFont->setText(QStringLiteral("%1, %2").arg(m_fieldFont.FontName()).arg(m_fieldFont.Size()));
    PropDefaultPos->setChecked(UserField->DefaultPos());
    PropLeft->setValue(UserField->X());
    PropTop->setValue(UserField->Y());
    m_showingField = false;
}

void TDlgOptions::StoreUserField()
{
    // Ignores signals caused by ShowUserField itself, and edits while no field is selected.
    if (m_showingField || !UserField)
        return;
    // Writes all the properties, whichever of them was changed. This is correct only as long as
    // the controls and m_fieldFont mirror the selected field, which ShowUserField sees to.
    UserField->SetVisible(PropVisible->isChecked());
    UserField->SetCaption(PropCaption->text());
    UserField->SetDefaultFont(PropDefaultFont->isChecked());
    UserField->Font() = m_fieldFont;
    UserField->SetDefaultPos(PropDefaultPos->isChecked());
    UserField->SetX(PropLeft->value());
    UserField->SetY(PropTop->value());
}

void TDlgOptions::LoadLogoPreview()
{
    QImage image;
    // The picture is scaled to fit the 120 by 60 label with its proportions kept: one of 400 by
    // 100 becomes 120 by 30. While a path is being typed it may not name a readable image yet;
    // loading then fails without a message.
    if (!EdtLogoFile->text().isEmpty() && image.load(EdtLogoFile->text()) && !image.isNull())
        ImageLogo->setPixmap(
            QPixmap::fromImage(image.scaled(ImageLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TDlgOptions::SetCompanyFont(const TStreamFont &Font)
{
    // The stream font is kept beside the one given to the text box, because it holds the colour,
    // which a QFont cannot. BtnFontClick starts from it.
    m_companyFont = Font;
    QFont f = Font.ToQFont();
    REdtCompany->setFont(f);
}

void TDlgOptions::BtnFontClick()
{
    QFont font = m_companyFont.ToQFont();
    // Ends without a change when no font dialog is set or the user cancels.
    if (!RunFontDialog || !RunFontDialog(font))
        return;
    // Starts as a copy of the present font and passes its colour on. The result goes through
    // SetCompanyFont, so the kept font and the one on the screen stay the same.
    TStreamFont chosen = m_companyFont;
    chosen.Assign(font, m_companyFont.Color());
    SetCompanyFont(chosen);
}

void TDlgOptions::accept()
{
    // The constants are taken only as numbers within their physical range: a
    // density or gravity of 0 gives infinite heads, a confidence of 0 % or
    // 100 % or more no trend test at all, and no fit ever succeeds with a
    // tolerance of 0 or less. Anything else is named and nothing is stored.
    // The tolerance is held to the rule of the fit, which the fit's own
    // dialogs apply as well.
    enum class Range { Positive, Percent, FitTolerance };
    const struct {
        QLineEdit *edit;
        QString field;
        Range range;
    } numbers[] = {{EdtDensWater, tr("Density of Water [kg/m³]"), Range::Positive},
                   {EdtGravity, tr("Gravitational Acceleration [m/s²]"), Range::Positive},
                   {EdtTTest, tr("Confidence interval for t-Test [%]"), Range::Percent},
                   {EdtTolerance, tr("Tolerance (Default=1E-8)"), Range::FitTolerance}};
    // Stops at the first bad value, in the order of the table, so the user gets one message at a
    // time.
    for (const auto &n : numbers) {
        QString problem;
        double v = 0;
        if (n.range == Range::FitTolerance) {
            // The tolerance has its own branch because this one call checks both the form of the
            // text and its value.
            problem = FitToleranceTextProblem(n.field, n.edit->text(), v);
        } else if (problem = NotANumberProblem(n.field, n.edit->text()); problem.isEmpty()) {
            // Reached only after NotANumberProblem found nothing to report, so the conversion
            // works on text already known to be a number.
            v = StrToFloat(n.edit->text().trimmed());
            // Written as "not greater than 0" so that a NaN is refused too, since every comparison
            // with it is false. The percent test works the same way: 95 passes, 0 and 100 do not.
            if (n.range == Range::Positive && !(v > 0))
                problem = tr("%1: the value must be greater than 0.").arg(n.field);
            else if (n.range == Range::Percent && !(v > 0 && v < 100))
                problem = tr("%1: the value must be greater than 0 and less than 100.").arg(n.field);
        }
        if (!problem.isEmpty()) {
            ui().ShowMessage(problem, mtError);
            // The tab is brought to the front first, so that the field is visible when it takes
            // the focus. Its text is selected and can be typed over at once.
            PageControl1->setCurrentWidget(TabSheetConstants);
            n.edit->setFocus();
            n.edit->selectAll();
            // Leaving without the call to the base keeps the dialog open, with all other entries
            // as they were.
            return;
        }
    }
    // Reached only when all four values hold. Nothing is written here, and the marker rows in
    // particular still have to be collected by ReadPointerStyles.
    QDialog::accept();
}

} // namespace brv
