#pragma once
// Loading a background image file for the site plan. Everything is decoded
// into a new image object and a new pixel copy; the caller swaps them into
// the project only when the load succeeded, so that a missing, refused or
// damaged file leaves the current background as it was.
#include "maps/mapfiles/geo_tiff.h"
#include "maps/mapfiles/map_image.h"

#include <QImage>
#include <QString>

#include <memory>

namespace brv {

/// What a successful load delivers.
struct TMapImageLoad {
    std::unique_ptr<TMapImage> Graphic; // the stored form (map_image.h)
    QImage Bitmap;                      // the pixel copy (fMapBMP)
    int FormatCode = mfNone;
    bool HasExtents = false; // false: the previous extents stay
    TWorldExtent Extent;
    bool NotPerpendicular = false; // a world file with rotation terms
};

enum class TMapImageLoadResult { Loaded, NotFound, Unsupported, Failed };

/// The format code for a file name by its extension, compared without
/// regard to case: .jpg 1, .bmp .tif .tiff 2, .wmf 3, .emf 4, .dxf 5;
/// mfNone for anything else (".jpeg" among them).
int MapImageFormatForFile(const QString &FileName);

/// Loads FileName. On anything but Loaded, Error holds the message for the
/// user (none when the window closes during a metafile's drawing) and
/// Result is untouched.
TMapImageLoadResult LoadMapImageFile(const QString &FileName, TMapImageLoad &Result, QString &Error);

/// A bitmap file of the image, every byte of it defined (row padding
/// zero): palette images keep their palette, all others become 24-bit RGB.
/// False with a message when it cannot be made.
bool BitmapFile(const QImage &image, QByteArray &bytes, QString &error);

/// The preview in front of a TIFF kept as its own bytes, which readers
/// that know only bitmaps show: the pixels reduced to at most 512 pixels a
/// side and 96 KiB of 8-bit palette pixels, the same for the same pixels.
QImage TiffPreview(const QImage &pixels);

/// The DXF branch of the loading: renders the drawing into a bitmap and
/// returns its drawing extents. Until DXF drawings can be rendered it
/// refuses every file with a message.
bool RenderDxfToBitmap(const QString &FileName, QImage &Bitmap, TWorldExtent &Extent, QString &Error);

} // namespace brv
