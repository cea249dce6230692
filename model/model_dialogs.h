#pragma once
// The dialogs that the data model opens, as one registry of runners. The
// model calls modelDialogs().<member>; the user interface fills the struct
// once at start-up (QtModelDialogs in model/gui/model_dialogs_qt.cpp,
// installed with InstallDialogs by InstallDialogRunners in ui/app/startup.cpp);
// tests use a ScopedModelDialogs. An empty member means no dialog is
// installed and the caller behaves as if the user had cancelled.
//
// To add a dialog:
//  1. declare its state struct and runner type beside the class that opens
//     it (e.g. TTrendDialogState and TTrendDialogRunner in data_correction.h)
//     and include that header here;
//  2. add a member below, named after the dialog in lowerCamelCase;
//  3. call it from the model through modelDialogs(), checking it for empty;
//  4. build the dialog in model/gui/ and set the member in QtModelDialogs;
//  5. in tests, set it on a ScopedModelDialogs.
#include "model/analysis_datalist.h"
#include "model/analysis_dialogs.h"
#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/datalist.h"
#include "model/step_extrapolation.h"
#include "platform/dialog_registry.h"

namespace brv {

struct ModelDialogs {
    TFilterDialogRunner filterDialog;
    TExcludeDataDialogRunner excludeDataDialog;
    TLoggerImportRunner loggerImport;
    TCorrectionDialogRunner correctionDialog;
    TTrendDialogRunner trendDialog;
    TAtmDialogRunner atmDialog;
    TBEDialogRunner beDialog;
    TTimeRangeDialogRunner timeRangeDialog;
    TCommentDialogRunner commentDialog;
    TDerivativeDialogRunner derivativeDialog;
    TSkinDialogRunner skinDialog;
    TParamsWindowHooks paramsWindow;
    TQWLDialogRunner qwlDialog;
};

/// The installed runners.
inline const ModelDialogs &modelDialogs() { return InstalledDialogs<ModelDialogs>(); }
/// Installs runners for a test and restores the previous ones afterwards.
using ScopedModelDialogs = DialogsGuard<ModelDialogs>;

} // namespace brv
