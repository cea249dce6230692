/*
 * Guides the user through six steps that turn a logger file into samples: start row, separators,
 * date column, time column, value column, and t=0 with data reduction. The choices live in
 * m_state, and the grids' models read from that same object without copies, so the state has to
 * change before a model is told to reload or refresh. Control handlers write into m_state.S, while
 * ShowSettings goes the other way with m_filling raised so that nothing is written back. GoToStep
 * lets the state prepare a step before its page is refreshed. After the dialog is accepted,
 * ImportNow does the reading.
 */
#include "model/gui/logger_wizard_dlg.h"

#include "model/gui/save_settings_dlg.h"
#include "platform/ini_file.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {

namespace {

// Has to equal the number of pages added in the constructor: it limits GoToStep, decides where
// Next ends and where Save appears, and is shown in the caption.
constexpr int kSteps = 6;

// Read-only table shared by all steps. Rows have one fixed height taken from the font, and
// wrapping is off, so a long cell never makes its row taller.
QTableView *makeGrid(QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultSectionSize(90);
    view->horizontalHeader()->setMinimumSectionSize(60);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->setStyleSheet(QStringLiteral("QTableView { gridline-color: #b0b0b0; }"));
    return view;
}

// A line under a step that says why its button is off.
QLabel *makeHint()
{
    // Created without a parent; the layout it is added to gives it one. It stays hidden until
    // showHint has a text for it.
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    label->hide();
    return label;
}

// An empty text hides the label, which also gives its space in the layout back to the grid.
void showHint(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

// Draws the icon in code on a transparent 16 x 16 pixmap. The kind is the index of the entry in
// CBoxCoordinates: 0 gives a grey upright tube with a line across its top, 1 two blue level lines,
// and any other value a red triangle.
QIcon TWizardDlg::DatumIcon(int kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (kind == 0) {
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(5, 2, 6, 13);
        p.drawLine(2, 2, 14, 2);
    } else if (kind == 1) {
        p.setPen(QPen(QColor(0, 90, 200), 2));
        for (int y : {5, 10})
            p.drawLine(1, y, 15, y);
    } else {
        p.setBrush(QColor(200, 40, 40));
        const QPoint tri[3] = {QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)};
        p.drawPolygon(tri, 3);
    }
    return QIcon(pm);
}

// --- preview model ---

LoggerPreviewModel::LoggerPreviewModel(const LoggerWizardState &state, QObject *parent)
    : QAbstractTableModel(parent), m_state(state)
{}

// A valid parent means a child of a cell; a flat table has none, so the answer is 0. The other
// counts here follow the same rule.
int LoggerPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_state.Preview().Lines.size());
}

int LoggerPreviewModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant LoggerPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // Column 0 shows the line's number counted from 1, the same number a click writes into
    // RowEdit.
    if (index.column() == 0)
        return index.row() + 1;
    const TLoggerPreview &p = m_state.Preview();
    QString text = p.Lines[index.row()];
    // Lines flagged in Cut get an ellipsis, so the user can tell that the shown text is not the
    // whole line.
    if (p.Cut[std::size_t(index.row())])
        text += QChar(0x2026);
    return text;
}

QVariant LoggerPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QVariant(QString()) : QVariant(TWizardDlg::tr("Text"));
}

// The model keeps no rows of its own, so an empty reset is enough to make the view ask for counts
// and texts again after the state has loaded a preview.
void LoggerPreviewModel::reload()
{
    beginResetModel();
    endResetModel();
}

// --- split model ---

LoggerSplitModel::LoggerSplitModel(const LoggerWizardState &state, int step, QObject *parent)
    : QAbstractTableModel(parent), m_state(state), m_step(step),
      m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{}

int LoggerSplitModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_state.RowCount(); }

int LoggerSplitModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_state.ColumnCount();
}

QVariant LoggerSplitModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_state.Cell(index.row(), index.column()).toString();
    // Marks depend on the step as well as the cell, so the same cell can carry a warning on one
    // page and none on another.
    if (role == Qt::DecorationRole && m_state.IsMarked(m_step, index.row(), index.column()))
        return m_warning;
    if (role == Qt::BackgroundRole) {
        // The columns chosen so far stand out from the others.
        const TLoggerWizardSettings &s = m_state.S;
        const int c = index.column();
        // Each step also shows the choices of the steps before it: at step 4 the date and time
        // columns are tinted, at step 5 the value column too. A column still at -1 matches
        // nothing.
        if ((m_step >= 3 && c == s.DateCol) || (m_step >= 4 && c == s.TimeCol) || (m_step >= 5 && c == s.DataCol))
            return QColor(255, 246, 196);
        return {};
    }
    if (role == Qt::ToolTipRole && m_state.IsMarked(m_step, index.row(), index.column()))
        return TWizardDlg::tr("This cell cannot be read in the chosen format.");
    return {};
}

QVariant LoggerSplitModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The column captions vary with the step, while the row captions come from LineOfRow instead
    // of being counted here.
    if (orientation == Qt::Horizontal)
        return m_state.ColumnLabel(m_step, section);
    return m_state.LineOfRow(section);
}

// For a new split, where rows or columns may have changed in number. When only formats or marks
// change, refresh is the milder call.
void LoggerSplitModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Announces changed contents without a reset, so the view keeps its scroll position. It is valid
// only while the numbers of rows and columns are unchanged.
void LoggerSplitModel::refresh()
{
    // An empty table has no first and last cell to build the index range from.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// --- the wizard ---

TWizardDlg::TWizardDlg(QWidget *owner, const QString &pathToSettings, const TFormatSettings &user, int currentYear)
    : QDialog(owner), m_state(user, currentYear, pathToSettings), m_user(user)
{
    // The constructor builds the six pages, then the models and buttons, then sets first values,
    // and connects the signals last. Coordinate and unit boxes stay empty here; the caller fills
    // them before showing the dialog.
    setObjectName(QStringLiteral("WizardDlg"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(550, 400);
    resize(760, 560);
    m_pages = new QStackedWidget(this);

    // Step 1
    auto *page1 = new QWidget;
    Label5 = new QLabel(tr("Load Import Settings"));
    CmbLoadSettings = new QComboBox;
    CmbLoadSettings->setMinimumWidth(220);
    BtnDeleteSettings = new QToolButton;
    BtnDeleteSettings->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnDeleteSettings->setToolTip(tr("Delete current selected settings"));
    LblRowEdit = new QLabel(tr("Start Import at row"));
    RowEdit = new QLineEdit(QStringLiteral("1"));
    RowEdit->setMaximumWidth(90);
    PreviewLabel = new QLabel;
    LblMoreLines = new QLabel;
    SGPreview = makeGrid(page1);
    SGPreview->verticalHeader()->hide();
    SGPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Replaces the NoSelection set by makeGrid, so that the row clicked as start of the import
    // stays visibly selected.
    SGPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_previewModel = new LoggerPreviewModel(m_state, this);
    SGPreview->setModel(m_previewModel);
    SGPreview->horizontalHeader()->setStretchLastSection(true);
    {
        // The widgets above were mostly made without a parent; adding them to a layout installed
        // on the page makes the page their owner.
        auto *top = new QGridLayout;
        top->addWidget(Label5, 0, 0);
        auto *presetRow = new QHBoxLayout;
        presetRow->addWidget(CmbLoadSettings);
        presetRow->addWidget(BtnDeleteSettings);
        presetRow->addStretch();
        top->addLayout(presetRow, 0, 1);
        top->addWidget(LblRowEdit, 1, 0);
        top->addWidget(RowEdit, 1, 1, Qt::AlignLeft);
        auto *l = new QVBoxLayout(page1);
        l->addLayout(top);
        l->addWidget(PreviewLabel);
        l->addWidget(SGPreview, 1);
        l->addWidget(LblMoreLines);
    }

    // Step 2
    auto *page2 = new QWidget;
    GroupBox1 = new QGroupBox(tr("Separators"));
    TabCB = new QCheckBox(tr("TAB"));
    SemicolonCB = new QCheckBox(tr("Semicolon"));
    CommaCB = new QCheckBox(tr("Comma"));
    SpaceCB = new QCheckBox(tr("Space"));
    OtherCB = new QCheckBox(tr("Others:"));
    OtherEdit = new QLineEdit;
    OtherEdit->setMaximumWidth(80);
    TreatCB = new QCheckBox(tr("Treat consecutive delimiters as one"));
    SeperatorGrid = makeGrid(page2);
    LblSplitHint = makeHint();
    {
        auto *g = new QHBoxLayout(GroupBox1);
        for (QWidget *w : std::initializer_list<QWidget *>{TabCB, SemicolonCB, CommaCB, SpaceCB, OtherCB, OtherEdit})
            g->addWidget(w);
        g->addStretch();
        auto *l = new QVBoxLayout(page2);
        l->addWidget(GroupBox1);
        l->addWidget(TreatCB);
        l->addWidget(LblSplitHint);
        l->addWidget(SeperatorGrid, 1);
    }

    // Step 3
    auto *page3 = new QWidget;
    Label4 = new QLabel(tr("Click on Column with the DATE"));
    GroupBoxDateFormat = new QGroupBox(tr("Date format"));
    Label11 = new QLabel(tr("Sequence"));
    CBoxDateFormat = new QComboBox;
    // The position in the list is what S.DateSequence holds, so entries must stay in the order of
    // DateSequenceText.
    for (int i = 0; i < kDateSequenceCount; ++i)
        CBoxDateFormat->addItem(DateSequenceText(i));
    Label1 = new QLabel(tr("Separator"));
    CBoxDateSep = new QComboBox;
    for (int i = 0; i < 3; ++i)
        CBoxDateSep->addItem(QString(LoggerDateSeparator(i)));
    DateGrid = makeGrid(page3);
    {
        auto *g = new QHBoxLayout(GroupBoxDateFormat);
        g->addWidget(Label11);
        g->addWidget(CBoxDateFormat);
        g->addSpacing(16);
        g->addWidget(Label1);
        g->addWidget(CBoxDateSep);
        g->addStretch();
        auto *l = new QVBoxLayout(page3);
        l->addWidget(Label4);
        l->addWidget(GroupBoxDateFormat);
        l->addWidget(DateGrid, 1);
    }

    // Step 4
    auto *page4 = new QWidget;
    Label7 = new QLabel(tr("Click on Column with the TIME"));
    Label2 = new QLabel(tr("Decimal separator"));
    CBoxDecimalSep = new QComboBox;
    TimeStringGrid = makeGrid(page4);
    LblTimeHint = makeHint();
    // Step 5
    auto *page5 = new QWidget;
    LblData = new QLabel(tr("Click on Column with the %1").arg(m_state.GetDataLabel().toUpper()));
    Label3 = new QLabel(tr("Decimal separator"));
    CBoxDecimalSep2 = new QComboBox;
    // Both boxes get the same entries in the same order, because one index, S.DecimalSeparator, is
    // shown in both.
    for (QComboBox *c : {CBoxDecimalSep, CBoxDecimalSep2})
        for (int i = 0; i < 2; ++i)
            c->addItem(QString(LoggerDecimalSeparator(i)));
    DataStringGrid = makeGrid(page5);
    LblValueHint = makeHint();
    LblCoordinate = new QLabel(tr("Co-ordinate system"));
    CBoxCoordinates = new QComboBox;
    CBoxCoordinates->setIconSize(QSize(16, 16));
    LblTOC = new QLabel;
    LblUnit = new QLabel(tr("Unit"));
    CBoxDataUnit = new QComboBox;
    {
        auto *row = new QHBoxLayout;
        row->addWidget(Label2);
        row->addWidget(CBoxDecimalSep);
        row->addStretch();
        auto *l = new QVBoxLayout(page4);
        l->addWidget(Label7);
        l->addLayout(row);
        l->addWidget(LblTimeHint);
        l->addWidget(TimeStringGrid, 1);
    }
    {
        auto *row = new QHBoxLayout;
        row->addWidget(Label3);
        row->addWidget(CBoxDecimalSep2);
        row->addSpacing(16);
        row->addWidget(LblUnit);
        row->addWidget(CBoxDataUnit);
        row->addSpacing(16);
        row->addWidget(LblCoordinate);
        row->addWidget(CBoxCoordinates);
        row->addWidget(LblTOC);
        row->addStretch();
        auto *l = new QVBoxLayout(page5);
        l->addWidget(LblData);
        l->addLayout(row);
        l->addWidget(LblValueHint);
        l->addWidget(DataStringGrid, 1);
    }

    // Step 6
    auto *page6 = new QWidget;
    GroupBox4 = new QGroupBox(tr("Time at t=0"));
    Label9 = new QLabel(tr("Date:"));
    ZeroDateEdit = new QLineEdit;
    Label10 = new QLabel(tr("Time:"));
    ZeroTimeEdit = new QLineEdit;
    LblFormat = new QLabel(tr("Format :"));
    // The form t=0 is typed in, which is also the one the wizard fills in.
    LblDateFormat = new QLabel(m_state.T0DatePattern());
    GroupBox3 = new QGroupBox(tr("Import"));
    AllDataRB = new QRadioButton(tr("All Data"));
    TimeChangeRB = new QRadioButton(tr("By change in time [s]"));
    ChangeTimeEdit = new QLineEdit;
    ChangeDataRB = new QRadioButton;
    ChangeDataEdit = new QLineEdit;
    LblImportHint = makeHint();
    // The group makes the three buttons exclusive and gives one signal for all of them.
    m_radioGroup = new QButtonGroup(this);
    for (QRadioButton *rb : {AllDataRB, TimeChangeRB, ChangeDataRB})
        m_radioGroup->addButton(rb);
    AllDataRB->setChecked(true);
    {
        auto *g4 = new QGridLayout(GroupBox4);
        g4->addWidget(Label9, 0, 0);
        g4->addWidget(ZeroDateEdit, 0, 1);
        g4->addWidget(LblFormat, 0, 2);
        g4->addWidget(LblDateFormat, 0, 3);
        g4->addWidget(Label10, 1, 0);
        g4->addWidget(ZeroTimeEdit, 1, 1);
        g4->setColumnStretch(4, 1);
        auto *g3 = new QGridLayout(GroupBox3);
        g3->addWidget(AllDataRB, 0, 0);
        g3->addWidget(TimeChangeRB, 1, 0);
        g3->addWidget(ChangeTimeEdit, 1, 1);
        g3->addWidget(ChangeDataRB, 2, 0);
        g3->addWidget(ChangeDataEdit, 2, 1);
        g3->setColumnStretch(2, 1);
        auto *l = new QVBoxLayout(page6);
        l->addWidget(GroupBox4);
        l->addWidget(GroupBox3);
        l->addWidget(LblImportHint);
        l->addStretch();
    }

    // The order defines the step numbers: step n is the page at index n - 1.
    for (QWidget *p : {page1, page2, page3, page4, page5, page6})
        m_pages->addWidget(p);
    // One model per grid step, stored at index step - 2. They share m_state but carry their own
    // step, on which marks, tints and column captions depend.
    m_splitModels[0] = new LoggerSplitModel(m_state, 2, this);
    m_splitModels[1] = new LoggerSplitModel(m_state, 3, this);
    m_splitModels[2] = new LoggerSplitModel(m_state, 4, this);
    m_splitModels[3] = new LoggerSplitModel(m_state, 5, this);
    for (int s = 2; s <= 5; ++s)
        GridOfStep(s)->setModel(m_splitModels[s - 2]);

    BtnSaveSettings = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString());
    BtnSaveSettings->setToolTip(tr("Save current wizard settings"));
    CancelBtn = new QPushButton(tr("Cancel"));
    PrevBtn = new QPushButton(tr("< &Previous"));
    nextBtn = new QPushButton(tr("&Next >"));
    // The default button answers the Enter key in the line edits.
    nextBtn->setDefault(true);
    ImportBtn = new QPushButton(tr("&Import"));
    ImportBtn->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSaveSettings);
    buttons->addStretch();
    for (QPushButton *b : {CancelBtn, PrevBtn, nextBtn, ImportBtn})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // Creation: the date format and separators follow the user's formats.
    const TLoggerWizardSettings &s = m_state.S;
    // No signal is connected yet, so these first values cannot run a handler and write back into
    // the state.
    CBoxDateFormat->setCurrentIndex(s.DateSequence);
    CBoxDateSep->setCurrentIndex(s.DateSeparator);
    CBoxDecimalSep->setCurrentIndex(s.DecimalSeparator);
    CBoxDecimalSep2->setCurrentIndex(s.DecimalSeparator);
    TabCB->setChecked(true);
    TreatCB->setChecked(true);
    // Index 0 is the entry for no preset; the handlers for loading and deleting ignore it.
    CmbLoadSettings->addItem(tr("<None>"));
    CmbLoadSettings->addItems(m_state.PresetNames());
    CmbLoadSettings->setCurrentIndex(0);
    BtnDeleteSettings->setEnabled(false);

    // Step 1
    connect(CmbLoadSettings, &QComboBox::activated, this, &TWizardDlg::CmbLoadSettingsChange);
    connect(BtnDeleteSettings, &QToolButton::clicked, this, &TWizardDlg::BtnDeleteSettingsClick);
    connect(RowEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        // While ShowSettings fills the controls the state is the source, so nothing is stored
        // back.
        if (!m_filling)
            m_state.S.RowText = t;
    });
    // A click on the first row gives "1". The text goes through RowEdit, whose textChanged handler
    // stores it in the settings.
    connect(SGPreview, &QTableView::clicked, this,
            [this](const QModelIndex &i) { RowEdit->setText(QString::number(i.row() + 1)); });
    // Step 2
    auto delimiterChanged = [this] {
        if (m_filling)
            return;
        // One handler serves all boxes and the edit, so it simply reads every control again
        // instead of finding out which one changed.
        TLoggerDelimiters &d = m_state.S.Delimiters;
        d.Tab = TabCB->isChecked();
        d.Semicolon = SemicolonCB->isChecked();
        d.Comma = CommaCB->isChecked();
        d.Space = SpaceCB->isChecked();
        d.Others = OtherCB->isChecked();
        d.OtherText = OtherEdit->text();
        d.OneDel = TreatCB->isChecked();
        // The state splits the lines first; only then may the model reload, since it asks the
        // state for the new columns. Widths and buttons depend on the result and come last.
        m_state.FillSeparatorGrid();
        m_splitModels[0]->reload();
        FitColumns(2);
        UpdateButtons();
    };
    for (QCheckBox *cb : {TabCB, SemicolonCB, CommaCB, SpaceCB, OtherCB, TreatCB})
        connect(cb, &QCheckBox::toggled, this, delimiterChanged);
    connect(OtherEdit, &QLineEdit::textChanged, this, delimiterChanged);
    // Steps 3 to 5: a click on a cell or on the header chooses the column.
    for (int step = 3; step <= 5; ++step) {
        // The step is captured by value in both handlers below, so each grid keeps reporting its
        // own step after the loop has moved on.
        QTableView *grid = GridOfStep(step);
        connect(grid, &QTableView::clicked, this,
                [this, step](const QModelIndex &i) { ChooseColumn(step, i.column()); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, step](int col) { ChooseColumn(step, col); });
    }
    connect(CBoxDateFormat, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling)
            return;
        // The state takes the new sequence before the grid is refreshed, because the warning marks
        // are worked out by the state.
        m_state.SetDateSequence(i);
        RefreshGrid(3);
    });
    connect(CBoxDateSep, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling)
            return;
        m_state.SetDateSeparator(i);
        RefreshGrid(3);
    });
    // One decimal separator serves times and values.
    auto decimalChanged = [this](QComboBox *other, int step) {
        return [this, other, step](int i) {
            if (m_filling)
                return;
            m_state.SetDecimalSeparator(i);
            // Keeps the other box from running this same handler in turn when it is set to match;
            // the blocker ends with the handler.
            const QSignalBlocker block(other);
            other->setCurrentIndex(i);
            RefreshGrid(step);
            UpdateButtons();
        };
    };
    connect(CBoxDecimalSep, &QComboBox::currentIndexChanged, this, decimalChanged(CBoxDecimalSep2, 4));
    connect(CBoxDecimalSep2, &QComboBox::currentIndexChanged, this, decimalChanged(CBoxDecimalSep, 5));
    connect(CBoxCoordinates, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            m_state.S.DataDatum = i;
        // Runs during filling too, since the label has to follow the box whoever changed it.
        SetTOCLabel();
    });
    connect(CBoxDataUnit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            m_state.S.DataUnit = i;
    });
    // Step 6
    auto edited = [this](QString TLoggerWizardSettings::*field) {
        // Builds one handler for each of the four edits. The pointer to member says which text of
        // the settings the edit writes, and every change checks again whether the import may
        // start.
        return [this, field](const QString &t) {
            if (m_filling)
                return;
            m_state.S.*field = t;
            UpdateImportButton();
        };
    };
    connect(ZeroDateEdit, &QLineEdit::textChanged, this, edited(&TLoggerWizardSettings::T0Date));
    connect(ZeroTimeEdit, &QLineEdit::textChanged, this, edited(&TLoggerWizardSettings::T0Time));
    connect(ChangeTimeEdit, &QLineEdit::textChanged, this, edited(&TLoggerWizardSettings::DeltaTime));
    connect(ChangeDataEdit, &QLineEdit::textChanged, this, edited(&TLoggerWizardSettings::DeltaData));
    // buttonClicked comes from clicks, not from setChecked, so SetRadio can show a preset without
    // overwriting the three flags.
    connect(m_radioGroup, &QButtonGroup::buttonClicked, this, [this] {
        m_state.S.AllData = AllDataRB->isChecked();
        m_state.S.TimeChange = TimeChangeRB->isChecked();
        m_state.S.DataChange = ChangeDataRB->isChecked();
        UpdateImportButton();
    });
    // Buttons
    connect(BtnSaveSettings, &QPushButton::clicked, this, &TWizardDlg::BtnSaveSettingsClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrevBtn, &QPushButton::clicked, this, [this] { GoToStep(CurrentStep() - 1); });
    connect(nextBtn, &QPushButton::clicked, this, [this] {
        // Asked again although UpdateButtons has already done so: CmbLoadSettingsChange enables
        // this button without asking.
        if (m_state.CanGoNext(CurrentStep()))
            GoToStep(CurrentStep() + 1);
    });
    connect(ImportBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Brings all controls in line with m_state.S, replacing the first values set above wherever
    // they differ.
    ShowSettings();
    UpdateButtons();
    UpdateCaption();
}

// Steps 1 and 6 have no split grid and give null, which FitColumns checks for.
QTableView *TWizardDlg::GridOfStep(int step) const
{
    switch (step) {
    case 2: return SeperatorGrid;
    case 3: return DateGrid;
    case 4: return TimeStringGrid;
    case 5: return DataStringGrid;
    default: return nullptr;
    }
}

int TWizardDlg::CurrentStep() const { return m_pages->currentIndex() + 1; }

void TWizardDlg::UpdateCaption()
{
    setWindowTitle(tr("Logger file Wizard - Step %1 of %2").arg(CurrentStep()).arg(kSteps));
}

// Called after each change that can open or block the way forward. The hints of steps 2, 4 and 5
// are renewed together, whichever page is shown; the Import button is left to UpdateImportButton.
void TWizardDlg::UpdateButtons()
{
    const int step = CurrentStep();
    PrevBtn->setEnabled(step > 1);
    nextBtn->setEnabled(step < kSteps && m_state.CanGoNext(step));
    BtnSaveSettings->setVisible(step == kSteps);
    showHint(LblSplitHint, m_state.SplitBlockReason());
    showHint(LblTimeHint, m_state.DecimalSeparatorHint(4));
    showHint(LblValueHint, m_state.DecimalSeparatorHint(5));
}

void TWizardDlg::UpdateImportButton()
{
    ChangeTimeEdit->setEnabled(TimeChangeRB->isChecked());
    ChangeDataEdit->setEnabled(ChangeDataRB->isChecked());
    // The state decides first; its ImportEnabled flag and the reason for a block are read
    // afterwards.
    m_state.UpdateImportButton();
    ImportBtn->setEnabled(m_state.ImportEnabled);
    showHint(LblImportHint, m_state.ImportBlockReason());
}

void TWizardDlg::FitColumns(int step)
{
    // Every cell shown in full, an AM/PM marker and a warning mark included;
    // a split into hundreds of columns keeps the default width, since
    // measuring it would cost more than it shows.
    QTableView *grid = GridOfStep(step);
    if (!grid || m_state.ColumnCount() > 64)
        return;
    grid->resizeColumnsToContents();
}

// Shows changed formats or marks of a step whose split is the same as before; steps without a
// split grid are ignored.
void TWizardDlg::RefreshGrid(int step)
{
    if (step >= 2 && step <= 5) {
        m_splitModels[step - 2]->refresh();
        FitColumns(step); // marks come and go with the format
    }
}

void TWizardDlg::GoToStep(int step)
{
    // Out-of-range steps are held at the ends, so 0 becomes 1 and 7 becomes 6.
    step = std::clamp(step, 1, kSteps);
    m_pages->setCurrentIndex(step - 1);
    // The state gets ready for the step before the models below read from it and before its t=0
    // texts are copied into the edits.
    m_state.ArriveAtStep(step);
    if (step >= 2 && step <= 5) {
        m_splitModels[step - 2]->reload();
        FitColumns(step);
    }
    if (step == 6) {
        // The texts come from the state, so the edits must not report them back;
        // UpdateImportButton then runs once, with both edits filled.
        const QSignalBlocker b1(ZeroDateEdit), b2(ZeroTimeEdit);
        ZeroDateEdit->setText(m_state.S.T0Date);
        ZeroTimeEdit->setText(m_state.S.T0Time);
        // Put together on arrival because the label and the unit can still change on the steps
        // before.
        ChangeDataRB->setText(tr("By change in %1 [%2]").arg(m_state.GetDataLabel(), CBoxDataUnit->currentText()));
        UpdateImportButton();
    }
    UpdateButtons();
    UpdateCaption();
}

// Loads the preview and always returns to step 1. It runs at the first show and again after the
// name dialog for saving settings has closed.
void TWizardDlg::Activate()
{
    m_pages->setCurrentIndex(0);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_state.LoadPreview(error);
    // The normal cursor is back before any error box opens.
    QApplication::restoreOverrideCursor();
    if (ok) {
        // Forgetting the last error after a success lets the same message be shown again if the
        // file fails later.
        m_reportedError.clear();
        m_previewModel->reload();
        SGPreview->resizeColumnToContents(0);
    } else if (error != m_reportedError) {
        // Reported once: the box's closing re-activates the wizard, and a
        // second report at every activation would never end.
        m_reportedError = error;
        ui().ShowMessage(tr("Cannot read %1: %2").arg(m_state.FileName, error), mtError);
    }
    const TLoggerPreview &p = m_state.Preview();
    LblMoreLines->setText(p.MoreLines() > 0 ? tr("%1 more lines of the file are not shown here; the import reads "
                                                 "them all.")
                                                  .arg(p.MoreLines())
                                            : QString());
    LblMoreLines->setVisible(p.MoreLines() > 0);
    // Long paths lose their middle, so the start and the file name stay readable. At a dialog
    // width of 760 the path gets 600 pixels, and it is never given less than 200.
    const QString shown =
        QFontMetrics(PreviewLabel->font()).elidedText(m_state.FileName, Qt::ElideMiddle, std::max(width() - 160, 200));
    PreviewLabel->setText(tr("Preview of File %1").arg(shown));
    UpdateButtons();
    UpdateCaption();
}

void TWizardDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog can be shown more than once, but the column choices are cleared and the preview
    // loaded here only the first time.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // No column counts as chosen at the start (-1). This runs after everything the caller did
    // before exec, so columns set up to then are dropped.
    m_state.S.DateCol = m_state.S.TimeCol = m_state.S.DataCol = -1;
    Activate();
}

void TWizardDlg::ChooseColumn(int step, int col)
{
    // The state decides whether the column is accepted. A refusal only beeps, and choosing the
    // same column again changes nothing, so the grid is refreshed just for a new choice.
    switch (m_state.ChooseColumn(step, col)) {
    case LoggerWizardState::ChoiceResult::Beep: QApplication::beep(); return;
    case LoggerWizardState::ChoiceResult::Unchanged: return;
    case LoggerWizardState::ChoiceResult::Chosen: break;
    }
    RefreshGrid(step);
    UpdateButtons();
}

void TWizardDlg::SetRadio(bool all, bool time, bool data)
{
    // A preset may clear every button, which an exclusive group refuses.
    m_radioGroup->setExclusive(false);
    AllDataRB->setChecked(all);
    TimeChangeRB->setChecked(time);
    ChangeDataRB->setChecked(data);
    // Exclusive again, so that the next click leaves just one button checked.
    m_radioGroup->setExclusive(true);
}

void TWizardDlg::ShowSettings()
{
    // Most setters below emit change signals. Without the flag the first of them would have its
    // handler copy controls not yet filled over the settings still to be shown.
    m_filling = true;
    const TLoggerWizardSettings &s = m_state.S;
    RowEdit->setText(s.RowText);
    TabCB->setChecked(s.Delimiters.Tab);
    SemicolonCB->setChecked(s.Delimiters.Semicolon);
    CommaCB->setChecked(s.Delimiters.Comma);
    SpaceCB->setChecked(s.Delimiters.Space);
    OtherCB->setChecked(s.Delimiters.Others);
    OtherEdit->setText(s.Delimiters.OtherText);
    TreatCB->setChecked(s.Delimiters.OneDel);
    CBoxDateFormat->setCurrentIndex(s.DateSequence);
    CBoxDateSep->setCurrentIndex(s.DateSeparator);
    CBoxDecimalSep->setCurrentIndex(s.DecimalSeparator);
    CBoxDecimalSep2->setCurrentIndex(s.DecimalSeparator);
    // The box may hold fewer units than the stored index needs, and it is empty while the
    // constructor runs; an index that does not fit leaves the selection alone. The same holds for
    // the datum below.
    if (s.DataUnit >= 0 && s.DataUnit < CBoxDataUnit->count())
        CBoxDataUnit->setCurrentIndex(s.DataUnit);
    if (s.DataDatum >= 0 && s.DataDatum < CBoxCoordinates->count())
        CBoxCoordinates->setCurrentIndex(s.DataDatum);
    ZeroDateEdit->setText(s.T0Date);
    ZeroTimeEdit->setText(s.T0Time);
    SetRadio(s.AllData, s.TimeChange, s.DataChange);
    ChangeTimeEdit->setText(s.DeltaTime);
    ChangeDataEdit->setText(s.DeltaData);
    // Set here because the handler that would call UpdateImportButton returns early while filling.
    ChangeTimeEdit->setEnabled(s.TimeChange);
    ChangeDataEdit->setEnabled(s.DataChange);
    m_filling = false;
}

void TWizardDlg::SetTOCLabel()
{
    const QString text = LoggerWizardState::TOCLabel(CBoxCoordinates->currentIndex(), FAmslDatum, FBenchmarkDatum,
                                                     FStrAltitudeUnit, m_user);
    // A null text means there is nothing new to show and the old label stays, whereas an empty but
    // non-null text would clear it.
    if (!text.isNull())
        LblTOC->setText(text);
}

void TWizardDlg::SaveSettings(const QString &name) { m_state.SaveSettings(name); }

void TWizardDlg::LoadSettings(const QString &name)
{
    // The state learns the present number of units before it reads the preset. The controls are
    // filled from the loaded settings afterwards, and the datum label last, as it depends on the
    // chosen entry.
    m_state.UnitCount = CBoxDataUnit->count();
    m_state.LoadSettings(name);
    ShowSettings();
    SetTOCLabel();
}

void TWizardDlg::CmbLoadSettingsChange(int index)
{
    if (index <= 0)
        return;
    LoadSettings(CmbLoadSettings->itemText(index));
    BtnDeleteSettings->setEnabled(true);
    // Choosing a preset happens on step 1, so the way on is Next. Its handler still asks
    // CanGoNext, so enabling it here cannot skip a check.
    ImportBtn->setEnabled(false);
    nextBtn->setEnabled(true);
}

void TWizardDlg::BtnDeleteSettingsClick()
{
    const int index = CmbLoadSettings->currentIndex();
    if (index <= 0)
        return;
    // The stored preset goes first; if that throws, the entry stays in the box and matches what is
    // still stored.
    try {
        m_state.DeleteSettings(CmbLoadSettings->itemText(index));
    } catch (const EBrivantoError &e) {
        ui().ShowMessage(e.message(), mtError);
        return;
    }
    CmbLoadSettings->removeItem(index);
    // Back to the entry for no preset. setCurrentIndex does not emit activated, so no settings are
    // loaded and the present choices stay.
    CmbLoadSettings->setCurrentIndex(0);
    BtnDeleteSettings->setEnabled(false);
}

void TWizardDlg::BtnSaveSettingsClick()
{
    TDlgSaveSettings dlg(m_state.PresetNames(), this);
    dlg.setWindowTitle(tr("Save wizard settings"));
    dlg.Label1->setText(tr("Save current wizard settings as "));
    if (dlg.exec() == QDialog::Accepted) {
        try {
            SaveSettings(dlg.SettingName());
        } catch (const EBrivantoError &e) {
            // A failed save is reported and the wizard goes on; the choices are still in m_state.
            ui().ShowMessage(e.message(), mtError);
        }
    }
    // Coming back from the name dialog shows step 1 again, the choices kept.
    Activate();
}

// Called by TLoggerImport::Execute after the dialog was accepted, so it works on the settings left
// in m_state. The progress callback goes through unchanged and can end the reading by returning
// false; cancelled lets the caller tell that from a failure.
bool TWizardDlg::ImportNow(QString &error, const std::function<bool(qint64, qint64)> &progress, bool *cancelled)
{
    return m_state.ImportNow(error, progress, cancelled);
}

} // namespace brv
