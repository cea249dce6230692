/*
 * Edits how a contour map looks, on one page for the lines with their labels and one for the
 * colour shading. Fill copies the settings into m_state and the widgets, and Read builds the
 * result from both: m_state supplies the label font, which has no field of its own, and the stored
 * numbers that a spin box could not show. Read therefore relies on an earlier Fill. The colour and
 * font choosers are function members that can be replaced, and an empty result from them means
 * that nothing was chosen.
 */
#include "views/maps/gui/map_appearance_dlg.h"

#include "views/maps/gui/state_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

// Gives the strings the translation context of the dialog class, as this function lies outside it.
QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgMapAppear", source); }

// A spin box clamps a stored value outside its range (a line width of 0, a
// label distance below 1 mm) to what it shows. Left as shown, the field
// hands back the stored value, so that OK without an edit changes nothing.
int readSpin(const QSpinBox *spin, int stored)
{
    // With a range of 1 to 100, a stored 0 is shown as 1; if the box still reads 1, the result is
    // the stored 0, and if it reads 5, the result is 5. A stored value within the range simply
    // equals what is shown.
    return spin->value() == std::clamp(stored, spin->minimum(), spin->maximum()) ? stored : spin->value();
}

// An editable box for a level: the user picks "Auto" or types a value, and Read hands back the
// text in either case. "Auto" is not translated, so the text in State does not depend on the
// language shown.
QComboBox *levelCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItem(QStringLiteral("Auto"));
    c->setMinimumWidth(110);
    return c;
}

} // namespace

// A button that shows its colour as a swatch and asks for a new one when clicked. The chooser is
// kept in ColorDialog, so another function can take its place; with an empty one a click does
// nothing.
TColorSelector::TColorSelector(QWidget *parent) : QToolButton(parent)
{
    setFixedSize(48, 22);
    ColorDialog = [this](TColor start) -> std::optional<TColor> {
        const QColor c = QColorDialog::getColor(toQColor(start), this);
        // Qt returns an invalid colour when its dialog is cancelled. That becomes an empty result,
        // and the click handler then keeps the present colour.
        if (!c.isValid())
            return std::nullopt;
        return fromQColor(c);
    };
    connect(this, &QToolButton::clicked, this, [this] {
        if (ColorDialog)
            if (const std::optional<TColor> c = ColorDialog(m_color))
                SetColor(*c);
    });
    // Gives the button a valid colour and a swatch before anyone sets one.
    SetColor(clBlack);
}

// Keeps the value and the picture in step, so every change of colour has to go through here.
void TColorSelector::SetColor(TColor c)
{
    m_color = c;
    QPixmap swatch(36, 14);
    swatch.fill(toQColor(c));
    {
        // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&swatch);
        p.setPen(Qt::black);
        // A one-pixel outline is drawn one pixel wider and higher than its rectangle. The 36 x 14
        // swatch thus needs a rectangle of 35 x 13, or the right and bottom edges would fall
        // outside.
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(swatch));
    // Shows the swatch at its own size; a smaller icon size would shrink it.
    setIconSize(swatch.size());
}

TDlgMapAppear::TDlgMapAppear(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Map Appearance"));
    Pages = new QTabWidget(this);

    // Page "Contour lines".
    auto *lines = new QWidget(Pages);
    CBoxShowLine = new QCheckBox(DlgText("Show contour lines"), lines);
    AdvColorSelectorLine = new TColorSelector(lines);
    SpinEditLineWidth = new QSpinBox(lines);
    // Narrower than what may be stored, so Read takes this box and the label distance through
    // readSpin.
    SpinEditLineWidth->setRange(1, 100);
    auto *lineForm = new QFormLayout;
    lineForm->addRow(DlgText("Color"), AdvColorSelectorLine);
    lineForm->addRow(DlgText("Width"), SpinEditLineWidth);
    auto *labels = new QGroupBox(DlgText("Labels"), lines);
    CBoxShowLabels = new QCheckBox(DlgText("Display"), labels);
    SpinEditLblDistance = new QSpinBox(labels);
    SpinEditLblDistance->setRange(1, 1000);
    SpinEditLblDistance->setToolTip(DlgText("Minimum distance between labels on a single line"));
    AdvComboLblFormat = new QComboBox(labels);
    AdvComboLblFormat->setEditable(true);
    AdvComboLblFormat->setMinimumWidth(110);
    // Suggestions only: the box is editable, and Read returns whatever text stands in it.
    AdvComboLblFormat->addItems({QStringLiteral("##0.0#"), QStringLiteral("##0.0"), QStringLiteral("##0.")});
    AdvComboLblFormat->setToolTip(DlgText("use 0 for fixed digit, # for optional digit, Dot as decimal separator"));
    BtnFont = new QPushButton(DlgText("Font..."), labels);
    CBoxDeleteLabelBackground = new QCheckBox(DlgText("Hide background"), labels);
    auto *labelForm = new QFormLayout(labels);
    labelForm->addRow(CBoxShowLabels);
    labelForm->addRow(DlgText("Min. distance [mm]"), SpinEditLblDistance);
    labelForm->addRow(DlgText("Value format"), AdvComboLblFormat);
    labelForm->addRow(BtnFont);
    labelForm->addRow(CBoxDeleteLabelBackground);
    // The unit here and on the shading page is a placeholder until Fill writes the real one.
    GroupIntervals = new QGroupBox(DlgText("Intervals [%1]").arg(QStringLiteral("m")), lines);
    AdvComboMin = levelCombo(GroupIntervals, "AdvComboMin");
    AdvComboMax = levelCombo(GroupIntervals, "AdvComboMax");
    AdvComboInterval = levelCombo(GroupIntervals, "AdvComboInterval");
    auto *intervalForm = new QFormLayout(GroupIntervals);
    intervalForm->addRow(DlgText("Minimum"), AdvComboMin);
    intervalForm->addRow(DlgText("Maximum"), AdvComboMax);
    intervalForm->addRow(DlgText("Distance"), AdvComboInterval);
    auto *linesLayout = new QGridLayout(lines);
    linesLayout->addWidget(CBoxShowLine, 0, 0, 1, 2);
    linesLayout->addLayout(lineForm, 1, 0);
    // Spans two rows, so the intervals stand to the right of both the line settings and the label
    // group. The empty row 3 takes up the spare height.
    linesLayout->addWidget(GroupIntervals, 1, 1, 2, 1);
    linesLayout->addWidget(labels, 2, 0);
    linesLayout->setRowStretch(3, 1);
    Pages->addTab(lines, DlgText("Contour lines"));

    // Page "Color Shading".
    auto *colors = new QWidget(Pages);
    CBoxShowcolors = new QCheckBox(DlgText("Show color shading"), colors);
    SpinEditTransparency = new QSpinBox(colors);
    SpinEditTransparency->setRange(0, 100);
    GroupColorIntervals = new QGroupBox(DlgText("Intervals [%1]").arg(QStringLiteral("m")), colors);
    AdvComboColorMin = levelCombo(GroupColorIntervals, "AdvComboColorMin");
    AdvComboColorMax = levelCombo(GroupColorIntervals, "AdvComboColorMax");
    ColorSelectorMin = new TColorSelector(GroupColorIntervals);
    ColorSelectorMax = new TColorSelector(GroupColorIntervals);
    ColorSelectorMinThres = new TColorSelector(GroupColorIntervals);
    ColorSelectorMaxThres = new TColorSelector(GroupColorIntervals);
    auto *colorGrid = new QGridLayout(GroupColorIntervals);
    colorGrid->addWidget(new QLabel(DlgText("Minimum"), GroupColorIntervals), 0, 0);
    colorGrid->addWidget(AdvComboColorMin, 0, 1);
    colorGrid->addWidget(ColorSelectorMin, 0, 2);
    // The sign ties the second colour of the row to values below the minimum, as the ">" in the
    // next row does for values above the maximum.
    colorGrid->addWidget(new QLabel(QStringLiteral("<"), GroupColorIntervals), 0, 3);
    colorGrid->addWidget(ColorSelectorMinThres, 0, 4);
    colorGrid->addWidget(new QLabel(DlgText("Maximum"), GroupColorIntervals), 1, 0);
    colorGrid->addWidget(AdvComboColorMax, 1, 1);
    colorGrid->addWidget(ColorSelectorMax, 1, 2);
    colorGrid->addWidget(new QLabel(QStringLiteral(">"), GroupColorIntervals), 1, 3);
    colorGrid->addWidget(ColorSelectorMaxThres, 1, 4);
    // Column 5 is empty and takes the spare width, which keeps the fields together on the left.
    colorGrid->setColumnStretch(5, 1);
    AdvComboLegend = new QComboBox(colors);
    // The position in this list is the value itself: Fill and Read pass LegendPos as the index, 0
    // for none, 1 for bottom and 2 for top. A new entry belongs at the end, or stored settings
    // change their meaning.
    AdvComboLegend->addItems({DlgText("None"), DlgText("Bottom"), DlgText("Top")});
    auto *colorForm = new QFormLayout;
    colorForm->addRow(DlgText("Transparency (%)"), SpinEditTransparency);
    colorForm->addRow(DlgText("Legend"), AdvComboLegend);
    auto *colorsLayout = new QVBoxLayout(colors);
    colorsLayout->addWidget(CBoxShowcolors);
    colorsLayout->addLayout(colorForm);
    colorsLayout->addWidget(GroupColorIntervals);
    colorsLayout->addStretch(1);
    Pages->addTab(colors, DlgText("Color Shading"));

    Buttons = AddStateDialogButtons(this, &BtnApply);
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (!m_state.Apply)
            return;
        // Apply gets a copy, so m_state keeps the values from Fill, which readSpin goes on
        // comparing with.
        TMapAppearanceDialogState s = m_state;
        Read(s);
        m_state.Apply(s);
    });
    FontDialogIsolines = [this](const TStreamFont &start) -> std::optional<TStreamFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, start.ToQFont(), this, DlgText("Font"));
        if (!ok)
            return std::nullopt;
        TStreamFont font(start);
        // A QFont carries no colour, so the colour of the font the dialog started with is handed
        // on.
        font.Assign(chosen, start.Color());
        return font;
    };
    // The chosen font goes into m_state alone and reaches a State through Read. Pressing the
    // button again starts from that font, and a cancelled chooser leaves it unchanged.
    connect(BtnFont, &QPushButton::clicked, this, [this] {
        if (FontDialogIsolines)
            if (const std::optional<TStreamFont> f = FontDialogIsolines(m_state.LabelFont))
                m_state.LabelFont = *f;
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(Buttons);
}

void TDlgMapAppear::Fill(const TMapAppearanceDialogState &State)
{
    // Kept before the widgets are set, because they may clamp what they are given; this copy holds
    // the values as they were stored.
    m_state = State;
    CBoxShowLine->setChecked(State.ShowContours);
    AdvColorSelectorLine->SetColor(State.LineColor);
    SpinEditLineWidth->setValue(State.LineWidth);
    CBoxShowLabels->setChecked(State.LineLabels);
    SpinEditLblDistance->setValue(State.LabelDistanceMm);
    // The box is editable, so a format that is not among the suggestions is shown as well. The
    // same holds for the level boxes below.
    AdvComboLblFormat->setCurrentText(State.LabelFormat);
    CBoxDeleteLabelBackground->setChecked(State.LabelDeleteBackground);
    const QString intervals = DlgText("Intervals [%1]").arg(State.UnitText);
    GroupIntervals->setTitle(intervals);
    GroupColorIntervals->setTitle(intervals);
    AdvComboMin->setCurrentText(State.ZMin);
    AdvComboMax->setCurrentText(State.ZMax);
    AdvComboInterval->setCurrentText(State.ZDist);
    CBoxShowcolors->setChecked(State.ShowColors);
    SpinEditTransparency->setValue(State.Transparency);
    AdvComboColorMin->setCurrentText(State.ColorMin);
    AdvComboColorMax->setCurrentText(State.ColorMax);
    ColorSelectorMin->SetColor(State.MinColor);
    ColorSelectorMax->SetColor(State.MaxColor);
    ColorSelectorMinThres->SetColor(State.MinThresColor);
    ColorSelectorMaxThres->SetColor(State.MaxThresColor);
    AdvComboLegend->setCurrentIndex(State.LegendPos);
}

// Leaves alone the fields the dialog cannot change, such as UnitText, so the State passed in
// should already hold them. The level texts go back as typed, without a check.
void TDlgMapAppear::Read(TMapAppearanceDialogState &State) const
{
    State.ShowContours = CBoxShowLine->isChecked();
    State.LineColor = AdvColorSelectorLine->Color();
    State.LineWidth = readSpin(SpinEditLineWidth, m_state.LineWidth);
    State.LineLabels = CBoxShowLabels->isChecked();
    State.LabelDistanceMm = readSpin(SpinEditLblDistance, m_state.LabelDistanceMm);
    State.LabelFormat = AdvComboLblFormat->currentText();
    // Comes from m_state, where the font button put it, as no widget holds the font.
    State.LabelFont = m_state.LabelFont;
    State.LabelDeleteBackground = CBoxDeleteLabelBackground->isChecked();
    State.ZMin = AdvComboMin->currentText();
    State.ZMax = AdvComboMax->currentText();
    State.ZDist = AdvComboInterval->currentText();
    State.ShowColors = CBoxShowcolors->isChecked();
    // A stored 120, for example, is shown as 100 and goes back as 120 if the box still reads 100.
    State.Transparency = readSpin(SpinEditTransparency, m_state.Transparency);
    State.ColorMin = AdvComboColorMin->currentText();
    State.ColorMax = AdvComboColorMax->currentText();
    State.MinColor = ColorSelectorMin->Color();
    State.MaxColor = ColorSelectorMax->Color();
    State.MinThresColor = ColorSelectorMinThres->Color();
    State.MaxThresColor = ColorSelectorMaxThres->Color();
    State.LegendPos = AdvComboLegend->currentIndex();
}

bool ShowMapAppearanceDialog(TMapAppearanceDialogState &State, QWidget *parent)
{
    return RunStateDialog<TDlgMapAppear>(State, parent);
}

} // namespace brv
