// DIG and MIF map files: the readers, then every entity drawn through the
// engine on a small image. The first input byte chooses the format.
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/xy_dxf.h"

#include <cmath>
#include <stdexcept>

using namespace brv;

// Text is measured and drawn: fontconfig keeps its caches until the process
// ends, which the leak checker would report after every run.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::scratch();
    const bool dig = data[0] % 2 == 0;
    const QString path = fuzz::writeInput(dig ? "input.dig" : "input.mif", data + 1, size - 1);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    TWGraph g(&image);
    g.XAxis->SetVisible(false);
    g.YAxis->SetVisible(false);
    g.TopBottomSwitch = true;
    const auto m = dig ? TXYDXF::LoadFromDIGFile(&g, path) : TXYDXF::LoadFromMIFFile(&g, path);
    double x1, x2, y1, y2;
    m->GetMinMax(x1, x2, y1, y2);
    if (!(x1 < x2 && y1 < y2) || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1))
        return 0;
    g.AssignWorld(FRect(x1, y1, x2, y2));
    TWRText pen(&g, QStringLiteral("Arial"));
    for (const auto &e : m->CDXF) {
        try {
            e->Paint(&g, &pen, m->Layer);
        } catch (const std::out_of_range &) {
            // polygons of more than 4000 nodes are refused by design
        }
    }
    return 0;
}
