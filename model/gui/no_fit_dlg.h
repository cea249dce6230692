#pragma once
// The dialog offered after a fit that stopped without converging: the start
// values and lock states of the parameters as links that change them at once,
// a new iteration limit and tolerance, and the way to fit again.
#include <QDialog>
#include <QFrame>
#include <QString>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace brv {

class TAnalysisDatalist;
class TMethodParam;

/// A panel with an optional bold caption bar over a rich-text body whose
/// links are reported by AnchorClick.
class TNoFitPanel : public QFrame {
    Q_OBJECT
public:
    TNoFitPanel(const QString &Caption, QWidget *parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString &Text);
    /// The height of the caption bar alone (0 without a caption).
    int CaptionHeight() const;
    /// Where panels add their own controls under the text.
    QVBoxLayout *Body() const { return FBody; }
    QLabel *TextLabel() const { return FLabel; }

signals:
    void AnchorClick(const QString &Anchor);

private:
    QString FText;
    QLabel *FCaption = nullptr;
    QLabel *FLabel;
    QVBoxLayout *FBody;
};

class TDlgNoFit : public QDialog {
    Q_OBJECT
public:
    explicit TDlgNoFit(QWidget *parent = nullptr);

    /// The data list whose parameters the dialog shows and changes; not
    /// owned, set by the owner before each use.
    TAnalysisDatalist *Data = nullptr;

    virtual void AddLockText(TMethodParam *Param, bool Grow);
    virtual void AddParamText(TMethodParam *Param, bool Grow);
    virtual void BuildParamText();

    void AdvPanelParamsAnchorClick(const QString &Anchor);
    void AdvPanelLockedAnchorClick(const QString &Anchor);
    /// Cancel always closes; OK stores the new values, or keeps the dialog
    /// open with a message when an entry is no number.
    void done(int r) override;

    TNoFitPanel *AdvPanelHeader;
    QLabel *Picture;
    TNoFitPanel *AdvPanelParams;
    TNoFitPanel *AdvPanelLocked;
    TNoFitPanel *AdvPanelIterations;
    QLineEdit *LblEditNumIterations;
    TNoFitPanel *AdvPanelTolerance;
    QLineEdit *LblEditTolerance;
    TNoFitPanel *AdvPanelWrongMeth;
    QWidget *ButtonPanel;
    QDialogButtonBox *Buttons;
    QCheckBox *CBoxShowDialog;

private:
    void fitClientHeight();
    std::vector<TMethodParam *> params() const;
    TMethodParam *findParam(const QString &ShortName) const;
};

/// The owner's preparation: Data, the check box from the settings, the
/// current limits, empty edits, the parameter lines.
void PrepareNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data);
/// Prepares and shows the dialog modally when the settings ask for it; true
/// when the user chose to fit again.
bool ExecNoFitDialog(TDlgNoFit &Dlg, TAnalysisDatalist *Data);

} // namespace brv
