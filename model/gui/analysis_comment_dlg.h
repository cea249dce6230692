#pragma once
// The comment dialog of an analysis: the comment text and the font it is
// printed with.
#include "model/analysis_dialogs.h"

#include <QDialog>

#include <functional>
#include <optional>

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class TDlgAnalysisComment : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisComment(QWidget *parent = nullptr);

    /// The font the comment is printed with; the memo shows it.
    const TStreamFont &CommentFont() const { return FFont; }
    void SetCommentFont(const TStreamFont &Font);

    QPlainTextEdit *Memo1;
    QPushButton *BtnFont;
    QDialogButtonBox *RzDialogButtons1;
    /// The font dialog: the chosen font, or nothing when it was cancelled.
    /// The platform's font dialog unless a test replaces it.
    std::function<std::optional<TStreamFont>(const TStreamFont &)> FontDialog1;

private:
    TStreamFont FFont;
};

/// The runner behind ModelDialogs::commentDialog.
bool ShowCommentDialog(TCommentDialogState &State, QWidget *parent = nullptr);

} // namespace brv
