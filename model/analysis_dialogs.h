#pragma once
// What the editors of an analysis hand their dialogs and get back, control
// by control. The runners are members of ModelDialogs (model_dialogs.h);
// without one a dialog counts as cancelled.
#include "model/deriv_setting.h"
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_font.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace brv {

class TAnalysis;

/// The time-range dialog ("Analysis Time Limit").
struct TTimeRangeDialogState {
    QString GroupCaption; // "Time Limit - Data to Include [<unit>]"
    QString OkCaption;
    /// The selected radio button: 0 all, 1 before, 2 after, 3 between.
    int RangeIndex = 0;
    QString Edit1; // limit of "before"
    QString Edit2; // limit of "after"
    QString Edit3; // start of "between"
    QString Edit4; // end of "between"
};
/// The dialog's Apply button calls apply() with the current entries in the
/// state; the dialog itself checks the entries before it closes with OK.
/// True for OK.
using TTimeRangeDialogRunner = std::function<bool(TTimeRangeDialogState &state, const std::function<void()> &apply)>;

/// The comment dialog ("Analysis - Comments").
struct TCommentDialogState {
    QString OkCaption;
    QString Text;
    TStreamFont Font; // the font dialog starts from it and leaves its choice here
};
using TCommentDialogRunner = std::function<bool(TCommentDialogState &state)>;

/// The derivative dialog ("Derivative Settings"). The analysis's handlers
/// read and write these fields; the dialog shows them after each handler.
struct TDerivativeDialogState {
    QString OkCaption;
    bool AllSame = true; // "Use the same setting for all data" selected
    int MethodIndex = 0; // the combo box's item index, in TDerivMethod order
    QString LSpacingText;
    bool LSpacingEnabled = false;
    bool WellsEnabled = false;
    QStringList WellNames;
    /// The list box items' objects, one per data list (owned).
    TObjectListOf<TDerivSetting> Settings{true, 0};
    int SelectedWell = -1;
};
/// The handlers the analysis binds to the dialog's controls.
struct TDerivativeDialogHandlers {
    std::function<void()> WellsClick;     // a list item was clicked
    std::function<void()> MethodChange;   // the combo box changed
    std::function<void()> LSpacingChange; // the edit changed
    std::function<void()> ModeClick;      // one of the two radio buttons was clicked
    std::function<void()> Apply;          // Apply, and OK before the dialog closes
};
using TDerivativeDialogRunner =
    std::function<bool(TDerivativeDialogState &state, const TDerivativeDialogHandlers &handlers)>;

/// The skin dialog ("Considering skin factor").
struct TSkinDialogState {
    QString PapaCDText; // "CD(PC): ..."
    /// The selected radio button: 0 well-bore storage only, 1 calculate the
    /// skin factor, 2 calculate the well-bore storage.
    int Choice = 0;
    QString CDText;
    QString SFText;
    bool ShowInReport = false;
    /// Skin factor for a CD(A), and CD(A) for a skin factor; the dialog
    /// shows them while the user types.
    std::function<double(double)> GetSigmaValue;
    std::function<double(double)> GetCDValue;
};
using TSkinDialogRunner = std::function<bool(TSkinDialogState &state)>;

/// The analysis-parameter window, which exists for the whole run.
struct TParamsWindowHooks {
    /// Takes the analysis, builds its controls and shows itself.
    std::function<void(TAnalysis *)> Show;
    std::function<void()> Hide;
    /// Refreshes its units when it is visible and shows this analysis.
    std::function<void(TAnalysis *)> UpdateUnits;
};

} // namespace brv
