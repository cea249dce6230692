// The main window's well import: "Import Wells from file...".
#include "ui/main_window/main_window.h"

#include "model/project.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "platform/ui_service.h"
#include "ui/dialogs/import_wells_dlg.h"

namespace brv {

// Adds wells from a chosen file to the open project: the file dialog gives the path, the import
// dialog reads it and lets the user confirm, and only then are the wells created and the views
// rebuilt.
void TFormMain::ImportWellsExecute()
{
    if (!Project)
        return;
    FileDialogOptions options;
    options.filter = tr("All supported file formats (*.XLS;*.XLSX;*.TXT;*:ASC;*:CSV;*:SHP)|*.xls;*.xlsx;*.txt;*.csv;*."
                        "asc;*.shp|Excel file (*.XLS)|*.xls|Text file (*.TXT;*:CSV;*.ASC)|*.txt;*.csv;*.asc|Well "
                        "locations Shape (*.SHP)|*.SHP");
    options.initialDir = Preferences().WorkDir;
    const std::optional<FileChoice> choice = ui().OpenFileName(options);
    if (!choice)
        return;
    // The site-plan length units of the test page.
    QStringList lengthUnits;
    for (TConvType u : {units::m, units::cm, units::mm, units::ft, units::in, units::yd})
        lengthUnits << UnitDescription(u);
    TDlgImportWells dlg(lengthUnits, this);
    // The order matters: a file that cannot be opened ends the command before the dialog appears.
    // Up to here a cancel leaves the project untouched.
    if (!dlg.OpenFile(choice->path) || dlg.exec() != QDialog::Accepted)
        return;
    dlg.CreateImportedWells(*Project);
    // The views are refreshed after the wells exist.
    ShowActiveTestData();
    BuildTestListGroups();
    IsChanged = true;
}

} // namespace brv
