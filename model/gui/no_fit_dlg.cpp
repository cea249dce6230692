/*
 * Runs the dialog offered after an unsuccessful fit. ExecNoFitDialog checks the preference,
 * PrepareNoFitDialog fills the panels from the data and the preferences, and done() checks the
 * entries when the user accepts. The start values and locks are listed as rich text whose links
 * carry a command and a parameter's short name; a click changes the parameter at once, whichever
 * button closes the dialog later. The iteration limit, the tolerance and the check box reach the
 * preferences only through an accepted done(). After the texts change, fitClientHeight() must run,
 * because all heights are fixed.
 */
#include "model/gui/no_fit_dlg.h"

#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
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

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv {

namespace {
constexpr int kCaptionBar = 20;
// In pixels; the panel heights are calculated for exactly this width.
constexpr int kDialogWidth = 460;

// A labelled edit row of a panel, with room between label and field.
QFormLayout *editRow(const QString &Label, QLineEdit *Edit)
{
    // The row starts without a parent. Adding it to a panel's body hands it over, together with
    // the label that addRow creates from the text.
    auto *row = new QFormLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->setHorizontalSpacing(12);
    row->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    row->addRow(Label, Edit);
    return row;
}

// Forgets the cached sizes of a layout and of the layouts inside it (a
// changed font or text changes them all).
void invalidateAll(QLayout *Layout)
{
    // Items that are widgets or spacers return null from layout() and are passed over. Inner
    // layouts are cleared before the outer one.
    for (int i = 0; i < Layout->count(); ++i)
        if (QLayout *inner = Layout->itemAt(i)->layout())
            invalidateAll(inner);
    Layout->invalidate();
}

// The labels of edits in different panels get the width of the widest.
void alignEditRows(std::initializer_list<QLineEdit *> Edits)
{
    // Two passes: the first finds the widest label, the second applies its width to all. Labels
    // that want 150 and 90 pixels both end up at 150.
    std::vector<QWidget *> labels;
    int width = 0;
    // An edit's parent is its panel, and the form layout lies deeper in that panel's layouts, so
    // the search is recursive. labelForField gives null for a form that doesn't hold the edit.
    for (QLineEdit *edit : Edits)
        for (QFormLayout *row : edit->parentWidget()->findChildren<QFormLayout *>())
            if (QWidget *label = row->labelForField(edit)) {
                // Drops the minimum set by an earlier run, so that a label can become narrower
                // again.
                label->setMinimumWidth(0);
                labels.push_back(label);
                width = std::max(width, label->sizeHint().width());
            }
    for (QWidget *label : labels)
        label->setMinimumWidth(width);
}

QString notANumber(const QString &Text) { return TDlgNoFit::tr("'%1' is not a valid floating point value").arg(Text); }
} // namespace

// ---------------------------------------------------------------- TNoFitPanel

TNoFitPanel::TNoFitPanel(const QString &Caption, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The header panel passes an empty caption and gets no bar; CaptionHeight() then gives 0.
    if (!Caption.isEmpty()) {
        FCaption = new QLabel(Caption, this);
        QFont bold = FCaption->font();
        bold.setBold(true);
        FCaption->setFont(bold);
        FCaption->setMinimumHeight(kCaptionBar); // higher with a larger font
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
    // Links must be reachable by keyboard as well as by mouse.
    FLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is passed on unchanged as the argument of AnchorClick, and the dialog
    // decodes it.
    connect(FLabel, &QLabel::linkActivated, this, &TNoFitPanel::AnchorClick);
    FBody = new QVBoxLayout;
    FBody->setContentsMargins(8, 0, 8, 4);
    // The label takes any spare height, which keeps the body with its edits at the bottom of the
    // panel.
    layout->addWidget(FLabel, 1);
    layout->addLayout(FBody);
}

// The text is also kept in FText, since the dialog extends a panel by reading its text and setting
// a longer one.
void TNoFitPanel::SetText(const QString &Text)
{
    FText = Text;
    FLabel->setText(Text);
}

int TNoFitPanel::CaptionHeight() const { return FCaption ? FCaption->height() : 0; }

// ---------------------------------------------------------------- TDlgNoFit

TDlgNoFit::TDlgNoFit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Data fit"));

    AdvPanelHeader = new TNoFitPanel(QString(), this);
    Picture = new QLabel(AdvPanelHeader);
    Picture->setFixedSize(32, 32);
    AdvPanelHeader->Body()->addWidget(Picture, 0, Qt::AlignRight);

    AdvPanelParams = new TNoFitPanel(tr("Change the start parameters"), this);
    AdvPanelLocked = new TNoFitPanel(tr("Lock one or more parameters"), this);

    AdvPanelIterations = new TNoFitPanel(tr("Increase the number of iterations"), this);
    LblEditNumIterations = new QLineEdit(AdvPanelIterations);
    // Lets through digits or an empty edit. Whether the number fits an int and the permitted range
    // is checked in done().
    LblEditNumIterations->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), LblEditNumIterations));
    AdvPanelIterations->Body()->addLayout(editRow(tr("New number of iterations"), LblEditNumIterations));

    AdvPanelTolerance = new TNoFitPanel(tr("Increase the tolerance"), this);
    // This edit has no validator; its text is checked as a whole in done().
    LblEditTolerance = new QLineEdit(AdvPanelTolerance);
    AdvPanelTolerance->Body()->addLayout(editRow(tr("New tolerance"), LblEditTolerance));

    AdvPanelWrongMeth = new TNoFitPanel(tr("Inappropriate Solution Method"), this);
    AdvPanelWrongMeth->SetText(tr(
        "Please verify that your data set meets the assumptions of the selected solution method. Check the curve "
        "characteristics in the Diagnostic Graph, and if  necessary, select a different solution and fit again."));

    ButtonPanel = new QWidget(this);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ButtonPanel);
    QPushButton *ok = Buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Fit again"));
    ok->setFixedWidth(90);
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // Both accept() and reject() end in the overridden done(), which is where the entries are
    // checked.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    CBoxShowDialog = new QCheckBox(tr("Show this window if fit is not successful"), ButtonPanel);
    auto *buttonLayout = new QVBoxLayout(ButtonPanel);
    buttonLayout->setContentsMargins(8, 4, 8, 4);
    buttonLayout->addWidget(Buttons);
    buttonLayout->addWidget(CBoxShowDialog);

    // Only these two panels contain links that change something.
    connect(AdvPanelParams, &TNoFitPanel::AnchorClick, this, &TDlgNoFit::AdvPanelParamsAnchorClick);
    connect(AdvPanelLocked, &TNoFitPanel::AnchorClick, this, &TDlgNoFit::AdvPanelLockedAnchorClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *w : {static_cast<QWidget *>(AdvPanelHeader), static_cast<QWidget *>(AdvPanelParams),
                       static_cast<QWidget *>(AdvPanelLocked), static_cast<QWidget *>(AdvPanelIterations),
                       static_cast<QWidget *>(AdvPanelTolerance), static_cast<QWidget *>(AdvPanelWrongMeth),
                       ButtonPanel})
        layout->addWidget(w);
    // The width has to be settled before the heights, because wrapped text needs more lines in a
    // narrower panel.
    setFixedWidth(kDialogWidth);
    for (QWidget *w : {static_cast<QWidget *>(AdvPanelHeader), static_cast<QWidget *>(AdvPanelParams),
                       static_cast<QWidget *>(AdvPanelLocked), static_cast<QWidget *>(AdvPanelIterations),
                       static_cast<QWidget *>(AdvPanelTolerance), static_cast<QWidget *>(AdvPanelWrongMeth),
                       ButtonPanel})
        w->setFixedWidth(kDialogWidth);
    fitClientHeight();
}

void TDlgNoFit::fitClientHeight()
{
    // Every panel is as high as its wrapped text and its rows need at the
    // dialog's width (with a larger font, too): the dialog takes their sum,
    // and each panel gets exactly its share. The two edits line up although
    // they sit in panels of their own.
    alignEditRows({LblEditNumIterations, LblEditTolerance});
    int h = 0;
    for (QWidget *w : {static_cast<QWidget *>(AdvPanelHeader), static_cast<QWidget *>(AdvPanelParams),
                       static_cast<QWidget *>(AdvPanelLocked), static_cast<QWidget *>(AdvPanelIterations),
                       static_cast<QWidget *>(AdvPanelTolerance), static_cast<QWidget *>(AdvPanelWrongMeth),
                       ButtonPanel}) {
        QLayout *inner = w->layout();
        // Without this, the layout could answer with a height cached for the previous text.
        invalidateAll(inner);
        // Wrapped labels make the height depend on the width; a layout without them is measured by
        // its plain size hint.
        const int needed = inner->hasHeightForWidth() ? inner->totalHeightForWidth(kDialogWidth)
                                                      : inner->totalSizeHint().height();
        // Fixing the height lets a panel shrink as well as grow when its text is replaced.
        w->setFixedHeight(needed);
        h += needed;
    }
    // The sum fits exactly because the outer layout has neither margins nor spacing: panels of 80,
    // 60 and 40 would give 180.
    setFixedHeight(h);
}

// Returns an empty list when there is no data or no parameter list. The pointers are borrowed, and
// callers check each for null.
std::vector<TMethodParam *> TDlgNoFit::params() const
{
    std::vector<TMethodParam *> list;
    if (const TObjectListOf<TMethodParam> *mp = Data ? Data->MethodParams() : nullptr)
        for (int i = 0; i < mp->Count(); ++i)
            list.push_back(mp->Items(i));
    return list;
}

// Gives the first parameter with this short name, or null, which the link handlers treat as
// nothing to do.
TMethodParam *TDlgNoFit::findParam(const QString &ShortName) const
{
    for (TMethodParam *p : params())
        if (p && p->ShortName() == ShortName)
            return p;
    return nullptr;
}

// Appends one line to the panel. Loops pass Grow as false and measure the dialog once at the end
// instead of after each line.
void TDlgNoFit::AddParamText(TMethodParam *Param, bool Grow)
{
    if (!Param || !Param->Visible())
        return;
    QString line =
        Format(TDlgNoFit::tr("Start value of <b>%s</b> is "), {Param->Name()}) + Param->ValueAsFormattedString();
    // A unit of 0 means there is none to show, so the brackets are left out.
    if (Param->ValueUnit() != 0)
        line += QStringLiteral(" [") + UnitDescription(Param->ValueUnit()) + QStringLiteral("]");
    // The href is "Change" followed by the short name: "S" gives "ChangeS", which
    // AdvPanelParamsAnchorClick takes apart again.
    line += QStringLiteral("  ") +
            Format(TDlgNoFit::tr("<A href=\"Change%s\">Change value</A><BR><BR>"), {Param->ShortName()});
    AdvPanelParams->SetText(AdvPanelParams->Text() + line);
    if (Grow)
        fitClientHeight();
}

void TDlgNoFit::AddLockText(TMethodParam *Param, bool Grow)
{
    if (!Param || !Param->Visible())
        return;
    // The link names the opposite of the present state: an unlocked "S" gets "LockS", a locked one
    // "UnlockS".
    const QString line =
        Param->Name() +
        (Param->Locked()
             ? Format(TDlgNoFit::tr(" is locked. <A href=\"Unlock%s\">Unlock it now</A><BR><BR>"), {Param->ShortName()})
             : Format(TDlgNoFit::tr(" is unlocked. <A href=\"Lock%s\">Lock it now</A><BR><BR>"), {Param->ShortName()}));
    AdvPanelLocked->SetText(AdvPanelLocked->Text() + line);
    if (Grow)
        fitClientHeight();
}

void TDlgNoFit::BuildParamText()
{
    // The Add methods only append, so both panels are emptied first; otherwise a second call would
    // list every parameter twice.
    AdvPanelParams->SetText(QString());
    AdvPanelLocked->SetText(QString());
    for (TMethodParam *p : params()) {
        AddParamText(p, false);
        AddLockText(p, false);
    }
    // Data, its datalist and the well may each be null; the name is then empty and the message
    // still appears.
    const TDatalist *list = Data ? Data->Datalist() : nullptr;
    const QString wellName = list && list->Well() ? list->Well()->Name() : QString();
    AdvPanelHeader->SetText(Format(tr("The automatic fit for <B>%s</B> was<B> not successful</B>. This "
                                      "can have different reasons.<BR><BR>Try one or more of the "
                                      "following options:"),
                                   {wellName}));
    fitClientHeight();
}

void TDlgNoFit::AdvPanelParamsAnchorClick(const QString &Anchor)
{
    // Skips the six letters of "Change", so "ChangeS" looks up "S".
    TMethodParam *param = findParam(Anchor.mid(6, 20));
    if (!param)
        return;
    QString prompt = tr("New value");
    if (param->ValueUnit() > 0)
        prompt += QStringLiteral(" [") + UnitDescription(param->ValueUnit()) + QStringLiteral("]");
    // The current value is offered in full precision, so that OK on it
    // changes nothing.
    const QString current = FloatToStr(param->Value());
    const std::optional<QString> input = ui().InputBox(param->Name(), prompt, current);
    // Cancelling gives no value, and an unchanged text counts as no edit. Returning here also
    // avoids writing back a number that went through text.
    if (!input || input->trimmed() == current)
        return;
    double value = 0;
    // Text that doesn't parse leaves the parameter and the panel as they were.
    if (!TryStrToFloat(input->trimmed(), value, DefaultFormatSettings())) {
        ui().ShowMessage(notANumber(*input), mtError);
        return;
    }
    param->SetValue(value);
    // Only this panel shows values, so the lock panel needs no rebuild.
    AdvPanelParams->SetText(QString());
    for (TMethodParam *p : params())
        AddParamText(p, false);
    fitClientHeight();
}

void TDlgNoFit::AdvPanelLockedAnchorClick(const QString &Anchor)
{
    // The first four letters are enough to tell the commands apart: "UnlockS" begins with "Unlo".
    // The name then starts at position 4 or 6.
    const bool lock = Anchor.left(4) == QStringLiteral("Lock");
    if (TMethodParam *param = findParam(lock ? Anchor.mid(4, 20) : Anchor.mid(6, 20)))
        param->SetLocked(lock);
    // Rebuilding the lines turns the clicked link into its opposite.
    AdvPanelLocked->SetText(QString());
    for (TMethodParam *p : params())
        AddLockText(p, false);
    fitClientHeight();
}

void TDlgNoFit::done(int r)
{
    // Any other result, such as Cancel, skips the checks and stores nothing.
    if (r == QDialog::Accepted) {
        // An entry that is no number, or one no fit can work with, keeps the
        // dialog open with a message, rather than fitting again with the old
        // limit as if it were taken, or with a tolerance that can never be
        // reached. An empty edit keeps the current value.
        const QString iterationText = LblEditNumIterations->text().trimmed();
        const QString toleranceText = LblEditTolerance->text().trimmed();
        int iterations = 0;
        double tolerance = 0;
        QString problem;
        QLineEdit *wrong = nullptr;
        // The checks stop at the first problem, so the user sees one message at a time. The
        // tolerance is looked at only if the iterations are empty or valid.
        if (!iterationText.isEmpty() && !TryStrToInt(iterationText, iterations)) {
            problem = TDlgNoFit::tr("'%1' is not a valid number of iterations").arg(iterationText);
            wrong = LblEditNumIterations;
        } else if (!iterationText.isEmpty() && !IsFitIterationLimit(iterations)) {
            problem = FitIterationLimitProblem(tr("New number of iterations"), iterations);
            wrong = LblEditNumIterations;
        } else if (!toleranceText.isEmpty()) {
            // An empty problem text means the entry is good and tolerance holds the number to
            // store.
            problem = FitToleranceTextProblem(tr("New tolerance"), toleranceText, tolerance);
            if (!problem.isEmpty())
                wrong = LblEditTolerance;
        }
        if (wrong) {
            ui().ShowMessage(problem, mtError);
            wrong->setFocus();
            wrong->selectAll();
            // Leaving without calling QDialog::done keeps the dialog open.
            return;
        }
        // Nothing is stored until both entries have passed, so a bad tolerance can't leave a new
        // iteration limit behind.
        TPreferences &prefs = Preferences();
        prefs.ShowNoFitDialog = CBoxShowDialog->isChecked();
        if (!iterationText.isEmpty())
            prefs.MaxIterations = iterations;
        if (!toleranceText.isEmpty())
            prefs.FitTolerance = tolerance;
    }
    QDialog::done(r);
}

void PrepareNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data)
{
    const TPreferences &prefs = Preferences();
    // The dialog keeps only this pointer, and its link handlers use it later, so the data must
    // outlive the time the dialog is open.
    Dlg.Data = Data;
    Dlg.CBoxShowDialog->setChecked(prefs.ShowNoFitDialog);
    Dlg.AdvPanelIterations->SetText(
        Format(TDlgNoFit::tr("The current maximum number of iterations is %d."), {prefs.MaxIterations}));
    // The edits start empty, which done() reads as keeping the current value shown above them.
    Dlg.LblEditNumIterations->clear();
    Dlg.AdvPanelTolerance->SetText(TDlgNoFit::tr("The current tolerance is ") +
                                   FormatFloat(QStringLiteral("0.##E-##"), prefs.FitTolerance));
    Dlg.LblEditTolerance->clear();
    // Comes last because it also measures the dialog, and the texts of the other panels must be in
    // place by then.
    Dlg.BuildParamText();
}

// True means that the user chose to fit again and the entries are already stored; starting the fit
// is left to the caller. With the preference off, the result is false and no dialog opens.
bool ExecNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data)
{
    if (!Preferences().ShowNoFitDialog)
        return false;
    PrepareNoFitDialog(Dlg, Data);
    return Dlg.exec() == QDialog::Accepted;
}

} // namespace brv
