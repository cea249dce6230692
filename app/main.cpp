// Entry point of the desktop program.
#include "platform/format.h"
#include "reports/gui/printer_geometry_qt.h"
#include "ui/app/program.h"
#include "ui/app/startup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Castemir");
    QApplication::setApplicationName("Brivanto");
    QApplication::setApplicationVersion(QStringLiteral(BRIVANTO_VERSION));

    // Numbers and dates shown to the user follow the user's locale.
    brv::DefaultFormatSettings() = brv::TFormatSettings(QLocale::system());
    brv::InstallPrinterQuery();
    brv::InitializeModules();

    const int rc = brv::RunProgram(QApplication::arguments().mid(1));
    brv::FinalizeModules();
    return rc;
}
