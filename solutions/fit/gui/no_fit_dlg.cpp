/*
 * Offers remedies after a failed fit: a column of fixed-height panels for start values, parameter
 * locks, iteration limit and tolerance, closed by "Fit again" or "Cancel". ExecNoFitDialog fills
 * the dialog through PrepareNoFitDialog and BuildParamText, then runs it modally. Links in the two
 * parameter lists act on the parameters of Data at once, and Cancel does not take those changes
 * back. The edits and the check box, by contrast, reach the preferences only in done(), and only
 * on acceptance. Panel heights are computed by hand, so a change to one must be followed by
 * fitClientHeight.
 */
#include "solutions/fit/gui/no_fit_dlg.h"

#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "solutions/method_param.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace brv {

namespace {
constexpr int kCaptionBar = 20;
// Height reserved for one parameter line in the two lists; grow adds it once per line.
constexpr int kLineHeight = 26;
constexpr int kDialogWidth = 460;
} // namespace

// ---------------------------------------------------------------- TNoFitPanel

TNoFitPanel::TNoFitPanel(const QString &Caption, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!Caption.isEmpty()) {
        FCaption = new QLabel(Caption, this);
        QFont bold = FCaption->font();
        bold.setBold(true);
        FCaption->setFont(bold);
        FCaption->setFixedHeight(kCaptionBar);
        FCaption->setAutoFillBackground(true);
        FCaption->setBackgroundRole(QPalette::Mid);
        FCaption->setContentsMargins(6, 0, 6, 0);
        layout->addWidget(FCaption);
    }
    FLabel = new QLabel(this);
    FLabel->setTextFormat(Qt::RichText);
    FLabel->setWordWrap(true);
    FLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FLabel->setContentsMargins(8, 4, 8, 0);
    // Links react to mouse and keyboard, but the text cannot be selected. QLabel does not open
    // links itself by default, so linkActivated passes the href on as AnchorClick.
    FLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(FLabel, &QLabel::linkActivated, this, &TNoFitPanel::AnchorClick);
    FBody = new QVBoxLayout;
    FBody->setContentsMargins(8, 0, 8, 4);
    // The stretch factor gives spare height to the text, while the body keeps the height of its
    // own widgets.
    layout->addWidget(FLabel, 1);
    layout->addLayout(FBody);
}

void TNoFitPanel::SetText(const QString &Text)
{
    FText = Text;
    FLabel->setText(Text);
}

// The bare height of a panel without text lines, from which the two growing lists start.
int TNoFitPanel::CaptionHeight() const { return FCaption ? kCaptionBar : 0; }

// ---------------------------------------------------------------- TDlgNoFit

TDlgNoFit::TDlgNoFit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Data fit"));

    AdvPanelHeader = new TNoFitPanel(QString(), this);
    Picture = new QLabel(AdvPanelHeader);
    Picture->setFixedSize(32, 32);
    AdvPanelHeader->Body()->addWidget(Picture, 0, Qt::AlignRight);
    AdvPanelHeader->setFixedHeight(96);

    AdvPanelParams = new TNoFitPanel(QStringLiteral("Change the start parameters"), this);
    AdvPanelLocked = new TNoFitPanel(QStringLiteral("Lock one or more parameters"), this);

    AdvPanelIterations = new TNoFitPanel(QStringLiteral("Increase the number of iterations"), this);
    LblEditNumIterations = new QLineEdit(AdvPanelIterations);
    // The pattern admits digits only, so no sign or decimal point can be typed; it also matches an
    // empty edit, which PrepareNoFitDialog leaves behind for "no new value".
    LblEditNumIterations->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), LblEditNumIterations));
    auto *iterRow = new QFormLayout;
    iterRow->addRow(QStringLiteral("New number of iterations"), LblEditNumIterations);
    AdvPanelIterations->Body()->addLayout(iterRow);
    AdvPanelIterations->setFixedHeight(80);

    AdvPanelTolerance = new TNoFitPanel(QStringLiteral("Increase the tolerance"), this);
    LblEditTolerance = new QLineEdit(AdvPanelTolerance);
    auto *tolRow = new QFormLayout;
    tolRow->addRow(QStringLiteral("New tolerance"), LblEditTolerance);
    AdvPanelTolerance->Body()->addLayout(tolRow);
    AdvPanelTolerance->setFixedHeight(80);

    AdvPanelWrongMeth = new TNoFitPanel(QStringLiteral("Inappropriate Solution Method"), this);
    AdvPanelWrongMeth->SetText(QStringLiteral(
        "Please verify that your data set meets the assumptions of the selected solution method. Check the curve "
        "characteristics in the Diagnostic Graph, and if  necessary, select a different solution and fit again."));
    AdvPanelWrongMeth->setFixedHeight(90);

    ButtonPanel = new QWidget(this);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ButtonPanel);
    QPushButton *ok = Buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Fit again"));
    ok->setFixedWidth(90);
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    // Both buttons end in done(), since QDialog's accept and reject call it with their result
    // code; that is where the edits are read.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    CBoxShowDialog = new QCheckBox(QStringLiteral("Show this window if fit is not successful"), ButtonPanel);
    auto *buttonLayout = new QVBoxLayout(ButtonPanel);
    buttonLayout->setContentsMargins(8, 4, 8, 4);
    buttonLayout->addWidget(Buttons);
    buttonLayout->addWidget(CBoxShowDialog);
    ButtonPanel->setFixedHeight(64);

    connect(AdvPanelParams, &TNoFitPanel::AnchorClick, this, &TDlgNoFit::AdvPanelParamsAnchorClick);
    connect(AdvPanelLocked, &TNoFitPanel::AnchorClick, this, &TDlgNoFit::AdvPanelLockedAnchorClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order of this list is the order of the panels from top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(AdvPanelHeader), static_cast<QWidget *>(AdvPanelParams),
                       static_cast<QWidget *>(AdvPanelLocked), static_cast<QWidget *>(AdvPanelIterations),
                       static_cast<QWidget *>(AdvPanelTolerance), static_cast<QWidget *>(AdvPanelWrongMeth),
                       ButtonPanel})
        layout->addWidget(w);
    setFixedWidth(kDialogWidth);
    for (QWidget *w : {static_cast<QWidget *>(AdvPanelHeader), static_cast<QWidget *>(AdvPanelParams),
                       static_cast<QWidget *>(AdvPanelLocked), static_cast<QWidget *>(AdvPanelIterations),
                       static_cast<QWidget *>(AdvPanelTolerance), static_cast<QWidget *>(AdvPanelWrongMeth),
                       ButtonPanel})
        w->setFixedWidth(kDialogWidth);
    // Without parameters these two panels show just their caption; BuildParamText adds the room
    // for the lines.
    AdvPanelParams->setFixedHeight(AdvPanelParams->CaptionHeight());
    AdvPanelLocked->setFixedHeight(AdvPanelLocked->CaptionHeight());
    fitClientHeight();
}

// Works cumulatively, because height() already reflects the previous setFixedHeight: a caption of
// 20 with three lines gives 20 + 3 * 26 = 98.
void TDlgNoFit::grow(TNoFitPanel *Panel) { Panel->setFixedHeight(Panel->height() + kLineHeight); }

// Sets the window to the sum of its panels, which is exact because the layout has no margins or
// spacing. With empty lists that is 64 + 96 + 20 + 20 + 80 + 80 + 90 = 450, and each visible
// parameter adds 26 to both lists, 52 in all.
void TDlgNoFit::fitClientHeight()
{
    int h = ButtonPanel->height();
    for (TNoFitPanel *p : {AdvPanelHeader, AdvPanelParams, AdvPanelLocked, AdvPanelIterations, AdvPanelTolerance,
                           AdvPanelWrongMeth})
        h += p->height();
    setFixedHeight(h);
}

// Collects borrowed pointers to the parameters of the current data. The list is empty when Data or
// its parameter list is null, so callers can loop without a test; single entries are passed on
// unchecked.
std::vector<TMethodParam *> TDlgNoFit::params() const
{
    std::vector<TMethodParam *> list;
    if (const TObjectListOf<TMethodParam> *mp = Data ? Data->MethodParams() : nullptr)
        for (int i = 0; i < mp->Count(); ++i)
            list.push_back(mp->Items(i));
    return list;
}

// Compares the short name exactly, including case, and returns null when nothing matches, as for a
// link whose parameter is no longer there.
TMethodParam *TDlgNoFit::findParam(const QString &ShortName) const
{
    for (TMethodParam *p : params())
        if (p && p->ShortName() == ShortName)
            return p;
    return nullptr;
}

// Appends one line to the start value list; null and hidden parameters are skipped. Grow is true
// when the list is built from nothing and false when its text is merely refreshed, because the
// panel then already has room for the lines.
void TDlgNoFit::AddParamText(TMethodParam *Param, bool Grow)
{
    if (!Param || !Param->Visible())
        return;
    QString line = Format(QStringLiteral("Start value of <b>%s</b> is "), {Param->Name()}) +
                   Param->ValueAsFormattedString();
    if (Param->ValueUnit() != 0)
        line += QStringLiteral(" [") + UnitDescription(Param->ValueUnit()) + QStringLiteral("]");
    // The href is "Change" plus the short name; AdvPanelParamsAnchorClick cuts off exactly those
    // six characters, so the two must change together.
    line += QStringLiteral("  ") +
            Format(QStringLiteral("<A href=\"Change%s\">Change value</A><BR><BR>"), {Param->ShortName()});
    AdvPanelParams->SetText(AdvPanelParams->Text() + line);
    if (Grow)
        grow(AdvPanelParams);
}

// Counterpart of AddParamText for the lock list, with the same meaning of Grow.
void TDlgNoFit::AddLockText(TMethodParam *Param, bool Grow)
{
    if (!Param || !Param->Visible())
        return;
    // The link offers the opposite of the present state. Its prefix, "Lock" or "Unlock", carries
    // both the action and the number of characters that AdvPanelLockedAnchorClick strips.
    const QString line =
        Param->Name() +
        (Param->Locked()
             ? Format(QStringLiteral(" is locked. <A href=\"Unlock%s\">Unlock it now</A><BR><BR>"),
                      {Param->ShortName()})
             : Format(QStringLiteral(" is unlocked. <A href=\"Lock%s\">Lock it now</A><BR><BR>"), {Param->ShortName()}));
    AdvPanelLocked->SetText(AdvPanelLocked->Text() + line);
    if (Grow)
        grow(AdvPanelLocked);
}

void TDlgNoFit::BuildParamText()
{
    // Texts and heights are reset together before the lines are appended; otherwise a second run
    // on the same dialog would repeat the old lines and keep growing the panels.
    AdvPanelParams->SetText(QString());
    AdvPanelLocked->SetText(QString());
    AdvPanelParams->setFixedHeight(AdvPanelParams->CaptionHeight());
    AdvPanelLocked->setFixedHeight(AdvPanelLocked->CaptionHeight());
    for (TMethodParam *p : params()) {
        AddParamText(p, true);
        AddLockText(p, true);
    }
    // Has to follow the loop, since the lines have just changed the panel heights.
    fitClientHeight();
    // Without data, datalist or well the heading is still shown, with an empty name.
    const TDatalist *list = Data ? Data->Datalist() : nullptr;
    const QString wellName = list && list->Well() ? list->Well()->Name() : QString();
    AdvPanelHeader->SetText(Format(QStringLiteral("The automatic fit for <B>%s</B> was<B> not successful</B>. This "
                                                  "can have differrent reasons.<BR><BR>Try one or more of the "
                                                  "following options:"),
                                   {wellName}));
}

// Asks for a new start value, writes it to the parameter immediately and rebuilds the list so that
// it shows the value now held.
void TDlgNoFit::AdvPanelParamsAnchorClick(const QString &Anchor)
{
    // Skips "Change" and takes up to 20 characters, so "ChangeKD" looks for "KD". A short name has
    // to fit in those 20 characters to be found.
    TMethodParam *param = findParam(Anchor.mid(6, 20));
    if (!param)
        return;
    QString prompt = QStringLiteral("New value");
    if (param->ValueUnit() > 0)
        prompt += QStringLiteral(" [") + UnitDescription(param->ValueUnit()) + QStringLiteral("]");
    // No result means the prompt was cancelled; parameter and list then stay as they are.
    const std::optional<QString> input = ui().InputBox(param->Name(), prompt, QString());
    if (!input)
        return;
    AdvPanelParams->SetText(QString());
    double value = 0;
    // Input that does not parse as a number writes the present value back, so the start value is
    // kept.
    param->SetValue(TryStrToFloat(*input, value, DefaultFormatSettings()) ? value : param->Value());
    for (TMethodParam *p : params())
        AddParamText(p, false);
}

void TDlgNoFit::AdvPanelLockedAnchorClick(const QString &Anchor)
{
    // "Unlock..." starts with "Unlo", so the first four characters are enough to tell the two
    // actions apart. "LockS" locks "S", while "UnlockS" skips six characters and unlocks it.
    const bool lock = Anchor.left(4) == QStringLiteral("Lock");
    if (TMethodParam *param = findParam(lock ? Anchor.mid(4, 20) : Anchor.mid(6, 20)))
        param->SetLocked(lock);
    // The list is rewritten even if no parameter matched; the number of lines is not expected to
    // change, hence no growing.
    AdvPanelLocked->SetText(QString());
    for (TMethodParam *p : params())
        AddLockText(p, false);
}

// Passed on every way of closing through accept or reject. The preferences are written before
// QDialog::done ends the modal loop, so the caller of ExecNoFitDialog already finds the new limits
// when it gets its answer.
void TDlgNoFit::done(int r)
{
    if (r == QDialog::Accepted) {
        TPreferences &prefs = Preferences();
        prefs.ShowNoFitDialog = CBoxShowDialog->isChecked();
        int iterations = 0;
        // Text that does not convert leaves the preference alone; the same holds for the tolerance
        // below.
        if (TryStrToInt(LblEditNumIterations->text(), iterations))
            prefs.MaxIterations = iterations;
        double tolerance = 0;
        if (TryStrToFloat(LblEditTolerance->text(), tolerance, DefaultFormatSettings()))
            prefs.FitTolerance = tolerance;
    }
    QDialog::done(r);
}

void PrepareNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data)
{
    const TPreferences &prefs = Preferences();
    // Must be set before BuildParamText, which reads it. The dialog keeps the pointer for later
    // link clicks, so the data has to stay alive while the window is open.
    Dlg.Data = Data;
    Dlg.CBoxShowDialog->setChecked(prefs.ShowNoFitDialog);
    Dlg.AdvPanelIterations->SetText(
        Format(QStringLiteral("The current maximum number of iterations is %d."), {prefs.MaxIterations}));
    // The edits start empty and the current values appear in the panel text, so a number typed in
    // an earlier run is not applied again.
    Dlg.LblEditNumIterations->clear();
    Dlg.AdvPanelTolerance->SetText(QStringLiteral("The current tolerance is ") +
                                   FormatFloat(QStringLiteral("0.##E-##"), prefs.FitTolerance));
    Dlg.LblEditTolerance->clear();
    Dlg.BuildParamText();
}

// True means that the user wants another fit. False covers both a cancelled dialog and one
// switched off in the preferences, in which case nothing is prepared or shown.
bool ExecNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data)
{
    if (!Preferences().ShowNoFitDialog)
        return false;
    PrepareNoFitDialog(Dlg, Data);
    return Dlg.exec() == QDialog::Accepted;
}

} // namespace brv
