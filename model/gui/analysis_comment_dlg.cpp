/*
 * Lets the user edit a comment and the font that goes with it, and gives both back through one
 * state object. The runner copies the state into the widgets, blocks in exec() and copies text and
 * font back after OK; Cancel leaves the state as it was. The font button calls a replaceable
 * function, and a choice made there goes through the same setter as the initial font.
 */
#include "model/gui/analysis_comment_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgAnalysisComment", source); }

// An empty result means the user cancelled, and the caller then keeps the current font. The ok
// flag is the test for that, because getFont() returns a font in either case.
std::optional<TStreamFont> platformFontDialog(QWidget *parent, const TStreamFont &Start)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Start.ToQFont(), parent, DlgText("Font"));
    if (!ok)
        return std::nullopt;
    TStreamFont font(Start);
    font.Assign(chosen, Start.Color()); // the platform dialog has no colour
    return font;
}

} // namespace

TDlgAnalysisComment::TDlgAnalysisComment(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Analysis - Comments"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    BtnFont = new QPushButton(DlgText("Font..."), this);
    RzDialogButtons1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    RzDialogButtons1->button(QDialogButtonBox::Cancel)->setText(DlgText("Cancel"));
    connect(RzDialogButtons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(RzDialogButtons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FontDialog1 = [this](const TStreamFont &start) { return platformFontDialog(this, start); };
    connect(BtnFont, &QPushButton::clicked, this, [this] {
        if (!FontDialog1)
            return;
        if (const std::optional<TStreamFont> chosen = FontDialog1(FFont))
            SetCommentFont(*chosen);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnFont);
    buttons->addStretch(1);
    buttons->addWidget(RzDialogButtons1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(480, 300);
}

void TDlgAnalysisComment::SetCommentFont(const TStreamFont &Font)
{
    // The stored font and the memo's font change together here, so what the user sees is what
    // CommentFont() returns.
    FFont = Font;
    Memo1->setFont(FFont.ToQFont());
}

bool ShowCommentDialog(TCommentDialogState &State, QWidget *parent)
{
    TDlgAnalysisComment dlg(parent ? parent : QApplication::activeWindow());
    dlg.RzDialogButtons1->button(QDialogButtonBox::Ok)->setText(State.OkCaption);
    dlg.Memo1->setPlainText(State.Text);
    dlg.SetCommentFont(State.Font);
    // Leaving here on Cancel, before the copies below, keeps the caller's text and font unchanged.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    State.Text = dlg.Memo1->toPlainText();
    State.Font = dlg.CommentFont();
    return true;
}

} // namespace brv
