#pragma once
// The modules' start-up and clean-up steps, run once by the entry routine.

namespace brv {

// Runs the initialisation steps in their fixed order: the signal of a
// file-size limit ignored (a write beyond it fails instead), well
// functions and the method catalogues with their stream classes, then the
// settings defaults and the data-model stream classes, then the user's
// stored settings. The Neuman table is started on a thread of its own and
// is not waited for.
void InitializeModules();

// Installs the Qt dialogs behind the registries of dialog runners of every
// subsystem (ModelDialogs, SolutionDialogs, ChartDialogs, ReportDialogs).
// Called once at start-up, after a QApplication exists.
void InstallDialogRunners();

// Waits for the Neuman table's build, then frees the global singletons in the
// reverse order of their creation.
void FinalizeModules();

} // namespace brv
