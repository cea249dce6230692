// The site plan's background image: loading a file, georeferencing it and
// clearing it again.
#include "model/project.h"

#include "model/map_dialogs.h"
#include "maps/mapfiles/map_image_file.h"
#include "foundation/units.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <cmath>

namespace brv {

bool TProject::OpenMapImage(const QString &AFilename, std::uint16_t ALengthUnit)
{
    TMapImageLoad load;
    QString error;
    if (LoadMapImageFile(AFilename, load, error) != TMapImageLoadResult::Loaded) {
        // Whatever went wrong, the current background stays; no error is
        // told when the window is closing.
        if (!error.isEmpty())
            ui().ShowMessage(error, mtError);
        return false;
    }
    if (load.NotPerpendicular)
        ui().ShowMessage(QStringLiteral("Warning: The map image is not perpendicular!"), mtWarning);
    // The dialog shows the new image, so it goes in first; a Cancel there
    // puts the previous background back where it was.
    std::unique_ptr<TMapImage> previous = std::move(FMapImage);
    const QImage previousBitmap = fMapBMP;
    const double x0 = fMapImgXMin, x1 = fMapImgXMax, y0 = fMapImgYMin, y1 = fMapImgYMax;
    SetMapImage(std::move(load.Graphic));
    fMapBMP = load.Bitmap;
    if (load.HasExtents)
        SetMapImageExtents(load.Extent.XMin, load.Extent.XMax, load.Extent.YMin, load.Extent.YMax);
    if (GeoRefMapImage(ALengthUnit))
        return true;
    SetMapImage(std::move(previous));
    fMapBMP = previousBitmap;
    SetMapImageExtents(x0, x1, y0, y1);
    return false;
}

bool TProject::GeoRefMapImage(std::uint16_t ALengthUnit)
{
    if (!FMapImage)
        return false;
    const auto &run = mapDialogs().geoRefDialog;
    if (!run)
        return false;
    TGeoRefDialogState s;
    s.Image = fMapBMP;
    s.ImageSize = fMapBMP.size();
    s.UnitText = ConvTypeToDescription(ALengthUnit);
    const auto shown = [&](double metres) { return FloatToStr(Convert(metres, units::m, ALengthUnit)); };
    s.XMin = shown(fMapImgXMin);
    s.YMin = shown(fMapImgYMin);
    s.XMax = shown(fMapImgXMax);
    s.YMax = shown(fMapImgYMax);
    const TGeoRefDialogState before = s;
    if (!run(s))
        return false;
    // A corner whose text was not edited keeps its stored value exactly; the
    // dialog has checked that the others are numbers in the right order.
    const auto read = [&](const QString &text, const QString &old, double stored) {
        double v = 0;
        if (text == old || !TryStrToFloat(text, v) || !std::isfinite(v))
            return stored;
        return Convert(v, ALengthUnit, units::m);
    };
    SetMapImageExtents(read(s.XMin, before.XMin, fMapImgXMin), read(s.XMax, before.XMax, fMapImgXMax),
                       read(s.YMin, before.YMin, fMapImgYMin), read(s.YMax, before.YMax, fMapImgYMax));
    return true;
}

} // namespace brv
