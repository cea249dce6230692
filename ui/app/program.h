#pragma once
// The program's entry routine after the modules' start-up: the main window,
// the windows that live for the whole run, the command line, the message
// loop.
#include <QStringList>

namespace brv {

class TFormMain;

// Creates the windows that live for the whole run, after the main window
// and owned by it, in this order: the scatter plot window, the skin dialog,
// the fit progress window, the no-fit dialog and the analysis-parameter
// window.
void CreateRunWindows(TFormMain &main);

// Shows the main window, handles the command line (the arguments after the
// program's name), runs the message loop and returns its exit code.
int RunProgram(const QStringList &arguments);

} // namespace brv
