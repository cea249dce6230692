/*
 * Edits the look and the model parameters of one type curve in a modal dialog. RunTypecurveDialog
 * copies the caller's state into the widgets with LoadState, and State reads them back for both OK
 * and Apply. In between, the widgets themselves hold the settings, apart from the font and the
 * slug-test flag, which live in members. The selected list entry decides what the grid shows, so
 * parameter texts must go in after the selection. Apply and OK both pass CheckParamTexts first,
 * while Cancel skips it.
 */
#include "solutions/gui/type_curve_properties_dlg.h"

#include "platform/format.h"
#include "platform/ui_service.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

namespace {
// Item data slot in which SetModels stores the method pointer and methodOf looks for it.
constexpr int kMethodRole = Qt::UserRole;

struct NamedColor {
    TColor color;
    const char *name;
};
// The standard colours followed by the extended ones, with the names the
// colour box shows.
constexpr NamedColor kColors[] = {
    {clBlack, "Black"},         {clMaroon, "Maroon"},     {clGreen, "Green"},   {clOlive, "Olive"},
    {clNavy, "Navy"},           {clPurple, "Purple"},     {clTeal, "Teal"},     {clGray, "Gray"},
    {clSilver, "Silver"},       {clRed, "Red"},           {clLime, "Lime"},     {clYellow, "Yellow"},
    {clBlue, "Blue"},           {clFuchsia, "Fuchsia"},   {clAqua, "Aqua"},     {clWhite, "White"},
    {clMoneyGreen, "Money Green"}, {clSkyBlue, "Sky Blue"}, {clCream, "Cream"}, {clMedGray, "Medium Gray"},
};

QIcon colorIcon(TColor c)
{
    QPixmap pm(16, 16);
    pm.fill(toQColor(c));
    return QIcon(pm);
}

// The pointer travels through QVariant as void *, so it must be stored from a TMethod * and cast
// back to that same type. The list item does not own the method.
TMethod *methodOf(const QListWidgetItem *item)
{
    return item ? static_cast<TMethod *>(item->data(kMethodRole).value<void *>()) : nullptr;
}
} // namespace

TDlgTypeCurveProperties::TDlgTypeCurveProperties(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TDlgTypeCurveProperties::tr("Type curve properties"));
    setMinimumSize(535, 411);

    GroupModels = new QGroupBox(TDlgTypeCurveProperties::tr("Select a model function:"), this);
    LBModels = new QListWidget(GroupModels);
    (new QVBoxLayout(GroupModels))->addWidget(LBModels);

    GroupParams = new QGroupBox(TDlgTypeCurveProperties::tr("Set the dimensionless curve parameters:"), this);
    GridParam = new QTableWidget(GroupParams);
    GridParam->setColumnCount(3);
    GridParam->horizontalHeader()->hide();
    GridParam->verticalHeader()->hide();
    (new QVBoxLayout(GroupParams))->addWidget(GridParam);

    GroupAppearance = new QGroupBox(TDlgTypeCurveProperties::tr("Curve Appearance"), this);
    ColorBox = new QComboBox(GroupAppearance);
    // The colour is kept as quint32 item data; SetSelectedColor searches with the same type and
    // SelectedColor reads it back.
    for (const NamedColor &c : kColors)
        ColorBox->addItem(colorIcon(c.color), QString::fromLatin1(c.name), QVariant::fromValue(quint32(c.color)));
    SpinWidth = new QSpinBox(GroupAppearance);
    // The spin box clamps what LoadState sets: a line width of 25 would show, and come back from
    // State, as 20.
    SpinWidth->setRange(0, 20);
    EdtLabel = new QLineEdit(GroupAppearance);
    EdtHorzPos = new QLineEdit(GroupAppearance);
    CBVertPos = new QComboBox(GroupAppearance);
    // The state holds the index of the entry, not its text, so the order matters: 0 is above, 1 on
    // and 2 below the curve. The same goes for the styles further down.
    CBVertPos->addItems({TDlgTypeCurveProperties::tr("above curve"), TDlgTypeCurveProperties::tr("on curve"),
                         TDlgTypeCurveProperties::tr("below curve")});
    CBStyle = new QComboBox(GroupAppearance);
    CBStyle->addItems({TDlgTypeCurveProperties::tr("solid"), TDlgTypeCurveProperties::tr("dashed"),
                       TDlgTypeCurveProperties::tr("dotted"), TDlgTypeCurveProperties::tr("dash-dot"),
                       TDlgTypeCurveProperties::tr("dash-dot-dot")});
    BtnFont = new QPushButton(TDlgTypeCurveProperties::tr("Font..."), GroupAppearance);
    auto *form = new QFormLayout(GroupAppearance);
    form->addRow(TDlgTypeCurveProperties::tr("Color"), ColorBox);
    form->addRow(TDlgTypeCurveProperties::tr("Width"), SpinWidth);
    form->addRow(TDlgTypeCurveProperties::tr("Label"), EdtLabel);
    form->addRow(TDlgTypeCurveProperties::tr("Horz. Position (tD)"), EdtHorzPos);
    form->addRow(TDlgTypeCurveProperties::tr("Vertical Position"), CBVertPos);
    form->addRow(TDlgTypeCurveProperties::tr("Style"), CBStyle);
    // The style row is hidden, but LoadState still sets the box and State still reads it, so the
    // curve's style index passes through the dialog.
    form->setRowVisible(CBStyle, false);
    form->addRow(BtnFont);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(TDlgTypeCurveProperties::tr("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(TDlgTypeCurveProperties::tr("Cancel"));
    // A button with ApplyRole triggers neither accepted nor rejected, so the dialog stays open and
    // the button needs its own connection below.
    BtnApply = Buttons->addButton(TDlgTypeCurveProperties::tr("Apply"), QDialogButtonBox::ApplyRole);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupModels);
    left->addWidget(GroupParams);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(GroupAppearance);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Buttons);

    // On cancel the font is left untouched and false is returned, which tells BtnFontClick to
    // change nothing.
    FontChooser = [this](QFont &f) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, f, this);
        if (ok)
            f = chosen;
        return ok;
    };

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (OnApply && CheckParamTexts())
            OnApply(State());
    });
    connect(BtnFont, &QPushButton::clicked, this, &TDlgTypeCurveProperties::BtnFontClick);
    // A click resets the grid to the model's defaults even on the entry
    // already selected; moving the selection with the keys does it too.
    connect(LBModels, &QListWidget::itemClicked, this, [this] { UpdateUIforModel(); });
    // Clicking a new entry raises both signals and fills the grid twice, so UpdateUIforModel has
    // to give the same result when repeated.
    connect(LBModels, &QListWidget::currentRowChanged, this, [this] { UpdateUIforModel(); });

    // Without a pump-test catalogue the list stays empty and the grid says that no model is
    // selected.
    QList<TMethod *> methods;
    if (PumptestMethods)
        for (int i = 0; i < PumptestMethods->Count(); ++i)
            methods << (*PumptestMethods)[i];
    SetModels(methods);
}

void TDlgTypeCurveProperties::SetModels(const QList<TMethod *> &Methods)
{
    LBModels->clear();
    for (TMethod *m : Methods) {
        // Method names carry the menu escape of the ampersand.
        const QString shown = QString(m->Name()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        auto *item = new QListWidgetItem(shown, LBModels);
        item->setData(kMethodRole, QVariant::fromValue(static_cast<void *>(m)));
    }
    // Adding items selects none of them, so a selection has to follow, from SelectMethod or the
    // user, before the grid can show parameters.
    UpdateUIforModel();
}

TMethod *TDlgTypeCurveProperties::SelectedMethod() const
{
    // The current row can exist without being selected; that counts as no model, just like row -1.
    const int row = LBModels->currentRow();
    return row >= 0 && LBModels->item(row)->isSelected() ? methodOf(LBModels->item(row)) : nullptr;
}

void TDlgTypeCurveProperties::SelectMethod(TMethod *Method)
{
    // The search runs to the end, so the last match wins if a method is listed twice. An empty
    // list is left without a current row.
    int row = 0;
    for (int i = 0; i < LBModels->count(); ++i)
        if (methodOf(LBModels->item(i)) == Method)
            row = i;
    if (LBModels->count() > 0)
        LBModels->setCurrentRow(row);
}

void TDlgTypeCurveProperties::ShowGridMessage(const QString &Text)
{
    // clear() removes the cells but keeps the row count, so the grid is cut to one row here. Loops
    // over the parameter values start at row 1 and so find nothing to read.
    GridParam->clear();
    GridParam->setRowCount(1);
    auto *cell = new QTableWidgetItem(Text);
    cell->setFlags(Qt::ItemIsEnabled);
    GridParam->setItem(0, 0, cell);
}

// Rebuilds the grid from the method's own values, which discards any text typed into it. Callers
// that want other values, such as LoadState, write them afterwards.
void TDlgTypeCurveProperties::UpdateUIforModel()
{
    TMethod *method = SelectedMethod();
    if (!method) {
        ShowGridMessage(TDlgTypeCurveProperties::tr("No model selected"));
    } else if (method->DimLessParams.Count() == 0) {
        ShowGridMessage(TDlgTypeCurveProperties::tr("There are no dimensionless parameters for that model"));
    } else {
        GridParam->clear();
        const int n = method->DimLessParams.Count();
        // Row 0 is the heading, made of ordinary cells because the real headers are hidden.
        // Parameter i therefore sits in row i + 1: two parameters give three rows, with values in
        // rows 1 and 2.
        GridParam->setRowCount(n + 1);
        const QStringList header{TDlgTypeCurveProperties::tr("Parameter"), TDlgTypeCurveProperties::tr("Value"),
                                 TDlgTypeCurveProperties::tr("Description")};
        for (int c = 0; c < 3; ++c) {
            auto *cell = new QTableWidgetItem(header[c]);
            // Without the editable flag the heading cannot be typed over.
            cell->setFlags(Qt::ItemIsEnabled);
            QFont bold = cell->font();
            bold.setBold(true);
            cell->setFont(bold);
            GridParam->setItem(0, c, cell);
        }
        for (int i = 0; i < n; ++i) {
            const TDimLessParam *p = method->DimLessParams[i];
            GridParam->setItem(i + 1, 0, new QTableWidgetItem(p->Name()));
            GridParam->setItem(i + 1, 1, new QTableWidgetItem(FloatToStr(p->Value())));
            GridParam->setItem(i + 1, 2, new QTableWidgetItem(p->Description()));
        }
    }
    GridParam->resizeColumnsToContents();
}

void TDlgTypeCurveProperties::BtnFontClick()
{
    // A QFont carries no colour, so the present colour is handed back to Assign along with the new
    // font.
    QFont f = Font.ToQFont();
    if (FontChooser && FontChooser(f))
        Font.Assign(f, Font.Color());
}

void TDlgTypeCurveProperties::SetSelectedColor(TColor c)
{
    int index = ColorBox->findData(QVariant::fromValue(quint32(c)));
    if (index < 0) {
        // An unlisted colour is named by its value as eight hexadecimal digits: 0xABCDEF becomes
        // $00ABCDEF.
        ColorBox->addItem(colorIcon(c), QStringLiteral("$%1").arg(quint32(c), 8, 16, QChar(u'0')).toUpper(),
                          QVariant::fromValue(quint32(c)));
        index = ColorBox->count() - 1;
    }
    ColorBox->setCurrentIndex(index);
}

TColor TDlgTypeCurveProperties::SelectedColor() const { return static_cast<TColor>(ColorBox->currentData().toUInt()); }

void TDlgTypeCurveProperties::LoadState(const TTypecurveDialogState &State)
{
    FForSlugtest = State.ForSlugtest;
    if (State.ForSlugtest) {
        // A slug-test curve has no choice of model: the list holds its own
        // method, so OK keeps it.
        QList<TMethod *> methods;
        if (State.Method)
            methods << State.Method;
        else if (SlugtestMethods && SlugtestMethods->Count() > 0)
            methods << (*SlugtestMethods)[0];
        // Only the slug-test case replaces the list; otherwise the pump-test methods loaded by the
        // constructor stay.
        SetModels(methods);
    }
    SetSelectedColor(State.Color);
    SpinWidth->setValue(State.LineWidth);
    EdtLabel->setText(State.Name);
    EdtHorzPos->setText(State.LabelPosText);
    CBVertPos->setCurrentIndex(State.LabelVertPosIndex);
    CBStyle->setCurrentIndex(State.LineStyleIndex);
    SelectMethod(State.Method);
    // Setting the row that is already current raises no signal, so the grid is refilled
    // explicitly. This must come before the saved texts are written, or the model's values would
    // overwrite them.
    UpdateUIforModel();
    // Saved texts beyond the grid's rows are ignored, and parameters without a saved text keep the
    // model's value. With three parameters and two texts, rows 1 and 2 are replaced and row 3
    // stays.
    if (SelectedMethod() && SelectedMethod()->DimLessParams.Count() > 0)
        for (int i = 0; i < State.ParamTexts.size() && i + 1 < GridParam->rowCount(); ++i)
            GridParam->item(i + 1, 1)->setText(State.ParamTexts[i]);
    Font = State.Font;
}

TTypecurveDialogState TDlgTypeCurveProperties::State() const
{
    TTypecurveDialogState s;
    s.ForSlugtest = FForSlugtest;
    s.Method = SelectedMethod();
    s.Font = Font;
    s.LineWidth = SpinWidth->value();
    s.Color = SelectedColor();
    s.Name = EdtLabel->text();
    s.LabelPosText = EdtHorzPos->text();
    s.LabelVertPosIndex = CBVertPos->currentIndex();
    s.LineStyleIndex = CBStyle->currentIndex();
    // The texts are collected in the order of DimLessParams, the order LoadState expects. They are
    // taken as typed, without conversion; with no model selected the list stays empty.
    if (s.Method)
        for (int i = 0; i < s.Method->DimLessParams.Count() && i + 1 < GridParam->rowCount(); ++i) {
            const QTableWidgetItem *cell = GridParam->item(i + 1, 1);
            s.ParamTexts << (cell ? cell->text() : QString());
        }
    return s;
}

bool TDlgTypeCurveProperties::CheckParamTexts()
{
    // The curve refuses a set with a cell that is not a number; saying so
    // here keeps the user's edits instead of losing them silently.
    const TTypecurveDialogState s = State();
    // Stops at the first bad text, so the user sees one message at a time. The label position is
    // not checked here.
    for (const QString &text : s.ParamTexts) {
        try {
            StrToFloat(text);
        } catch (const EConvertError &e) {
            ui().ShowMessage(e.text(), mtError);
            return false;
        }
    }
    return true;
}

void TDlgTypeCurveProperties::done(int r)
{
    // accept() ends in done(), so returning before the base call keeps the dialog open with the
    // edits intact. Any other result closes it unchecked.
    if (r == QDialog::Accepted && !CheckParamTexts())
        return;
    QDialog::done(r);
}

bool RunTypecurveDialog(TTypecurveDialogState &state,
                        const std::function<void(const TTypecurveDialogState &)> &apply, QWidget *parent)
{
    TDlgTypeCurveProperties dlg(parent);
    dlg.LoadState(state);
    dlg.OnApply = apply;
    // Cancel leaves the caller's state as it was, but does not take back settings already handed
    // out through Apply.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    state = dlg.State();
    return true;
}

} // namespace brv
