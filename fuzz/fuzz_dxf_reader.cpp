// DXF background maps: the reader and the rendering into a bitmap. Whatever
// the file holds, nothing may throw, crash, hang or allocate without bound;
// a rendered bitmap always comes with ordered extents and a bounded size.
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/dxf_import.h"
#include "platform/settings_store.h"

#include <QFile>

using namespace brv;

// Text is measured and drawn: fontconfig keeps its caches until the process
// ends, which the leak checker would report after every run.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool rooted = [] {
        SettingsStore::SetRootFolders(fuzz::scratch().filePath("config"), fuzz::scratch().filePath("machine"));
        return true;
    }();
    (void)rooted;
    const QString path = fuzz::writeInput("input.dxf", data, size);
    {
        const TDXFImport d(path, QSize(40, 40));
        if (d.Ok()) {
            if (!(d.Xmin < d.Xmax && d.Ymin < d.Ymax))
                std::abort(); // an image needs a world rectangle
            if (d.Image.width() > 6 * 40 || d.Image.height() > 6 * 40)
                std::abort(); // six times the starting image at most
        }
    }
    // Each input starts without the layer side file of the one before.
    QFile::remove(TXYDXF::SideFile(path));
    return 0;
}
