/*
 * Builds the table of callbacks through which the model opens its dialogs, so that the calling
 * side needs no widget code of its own. The dialog entries are lambdas that capture nothing: each
 * passes its arguments on by reference to a run function and returns that function's result, so
 * edits land in the state object the caller owns. The three entries for the parameter window
 * differ, since they work on the one window that AnalysisParamsWindow() hands out.
 */
#include "model/gui/model_dialogs_qt.h"

#include "model/gui/analysis_comment_dlg.h"
#include "model/gui/analysis_time_range_dlg.h"
#include "model/gui/barometric_dlg.h"
#include "model/gui/data_correction_dlg.h"
#include "model/gui/data_filter_dlg.h"
#include "model/gui/derivative_dlg.h"
#include "model/gui/exclude_data_dlg.h"
#include "model/gui/logger_import_run.h"
#include "model/gui/qwl_dlg.h"
#include "model/gui/skin_dlg.h"
#include "model/gui/trend_dlg.h"
#include "model/gui/form_analysis_params.h"

namespace brv {

// Each dialog of model/gui/ sets its member here as it is built; a member
// left empty makes the model behave as if the user had cancelled.
ModelDialogs QtModelDialogs()
{
    ModelDialogs d;
    // The apply callback goes along with the state, which lets the dialog call back into the model
    // before it returns.
    d.excludeDataDialog = [](TExcludeDataDialogState &state, const std::function<void()> &apply) {
        return ShowExcludeDataDialog(state, apply);
    };
    d.timeRangeDialog = [](TTimeRangeDialogState &state, const std::function<void()> &apply) {
        return ShowTimeRangeDialog(state, apply);
    };
    d.commentDialog = [](TCommentDialogState &state) { return ShowCommentDialog(state); };
    d.derivativeDialog = [](TDerivativeDialogState &state, const TDerivativeDialogHandlers &handlers) {
        return ShowDerivativeDialog(state, handlers);
    };
    d.skinDialog = [](TSkinDialogState &state) { return ShowSkinDialog(state); };
    d.qwlDialog = [](TQWLDialogState &state) { return ShowQWLDialog(state); };
    d.correctionDialog = [](TCorrectionDialogState &state) { return ShowCorrectionDialog(state); };
    d.trendDialog = [](TTrendDialogState &state) { return ShowTrendDialog(state); };
    d.beDialog = [](TBEDialogState &state) { return ShowBEDialog(state); };
    d.atmDialog = [](TAtmDialogState &state) { return ShowAtmDialog(state); };
    // The request is read-only; what the import yields comes back through data and cs.
    d.loggerImport = [](const TLoggerImportRequest &request, TMtx &data, TCoordinateSystem &cs) {
        return RunLoggerImport(request, data, cs);
    };
    d.filterDialog = [](TFilterDialogState &state, const TFilterApplyFunction &apply) {
        return ShowFilterDialog(state, apply);
    };
    // The analysis is set before the form is built, and the form is built before the window
    // appears.
    d.paramsWindow.Show = [](TAnalysis *analysis) {
        TFormAnalysisParams *window = AnalysisParamsWindow();
        window->SetAnalysis(analysis);
        window->BuildForm();
        window->show();
    };
    d.paramsWindow.Hide = [] { AnalysisParamsWindow()->hide(); };
    // A hidden window, or one that shows another analysis, is left alone.
    d.paramsWindow.UpdateUnits = [](TAnalysis *analysis) {
        TFormAnalysisParams *window = AnalysisParamsWindow();
        if (window->isVisible() && window->Analysis() == analysis)
            window->UpdateUnits();
    };
    return d;
}

} // namespace brv
