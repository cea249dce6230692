// Writes old_zero_size_bmp.brv, old_trailing_bmp.brv and old_padded_bmp.brv:
// a new project (one pumping test) with zero_size.bmp, trailing.bmp or
// padded.bmp as its background, saved as the program did before bitmap
// backgrounds were stored as bitmaps of their decoded pixels (commit
// 8822407). That build kept the BMP file's bytes as they were, so these
// projects carry the damaged bitmaps, and the padding behind the pixels.
// It is kept for the record only: built against today's code it writes
// sound files. Built by hand against that commit's brivanto_core, e.g. by
// adding to examples/CMakeLists.txt of a checkout of it
//   add_executable(make_old_projects make_old_projects.cpp)
//   target_link_libraries(make_old_projects PRIVATE brivanto_core)
// and running
//   ./make_old_projects <this folder>
#include "model/map_dialogs.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace brv;
    QGuiApplication app(argc, argv);
    const QDir here(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir settings;
    SettingsStore::SetRootFolders(settings.filePath("user"), settings.filePath("machine"));
    InitializeSettings();
    InitializeMethods();
    RegisterProjectClasses();
    // The georeference dialog is confirmed as it is shown.
    ScopedMapDialogs dialogs;
    dialogs->geoRefDialog = [](TGeoRefDialogState &) { return true; };
    for (const char *name : {"zero_size", "trailing", "padded"}) {
        TProject p;
        const QString bmp = here.filePath(QString::fromLatin1(name) + QStringLiteral(".bmp"));
        if (!p.OpenMapImage(bmp, units::m)) {
            std::fprintf(stderr, "%s could not be loaded\n", name);
            return 1;
        }
        p.SetMapImageExtents(100, 140, 200, 220);
        p.SaveToFile(here.filePath(QStringLiteral("old_") + QString::fromLatin1(name) + QStringLiteral("_bmp.brv")));
    }
    return 0;
}
