// Entry point of the desktop program.
#include "platform/format.h"
#include "platform/gui/ui_service_qt.h"
#include "reports/gui/printer_geometry_qt.h"
#include "ui/startup.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Castemir");
    QApplication::setApplicationName("Brivanto");

    // Numbers and dates shown to the user follow the user's locale.
    brv::DefaultFormatSettings() = brv::TFormatSettings(QLocale::system());
    brv::InstallPrinterQuery();
    brv::InitializeModules();

    QMainWindow window;
    window.setWindowTitle("Brivanto");
    window.resize(1024, 720);
    brv::InstallQtUiService(&window);
    brv::InstallDialogRunners();
    window.show();
    const int rc = app.exec();
    brv::FinalizeModules();
    return rc;
}
