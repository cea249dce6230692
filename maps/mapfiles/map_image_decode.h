#pragma once
// Pixels of the site plan's background images. Every image is decoded with
// its size read from the header first: the bytes come from project files
// and from files the user picks, and a header may declare any size.
//
//  - up to MaxMapImagePixels an image is decoded as it is;
//  - up to MaxDeclaredMapImagePixels JPEG and TIFF images are read
//    down-sampled to fit MaxMapImagePixels (the world extents stay those of
//    the whole image);
//  - beyond that, or for other kinds above MaxMapImagePixels, the image is
//    refused with a message.
#include "maps/mapfiles/map_image.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace brv {

/// Most pixels of a decoded background (64 MP, 256 MB of ARGB).
inline constexpr qint64 MaxMapImagePixels = qint64(64) << 20;
/// Largest declared size that is still read, down-sampled.
inline constexpr qint64 MaxDeclaredMapImagePixels = qint64(256) << 20;
/// Metafiles are rendered at their own size, but no larger than this.
inline constexpr qint64 MaxMetafilePixels = qint64(16) << 20;

/// A decoded image: the pixels and the size the file declares (larger than
/// the pixels when the image was down-sampled).
struct TDecodedMapImage {
    QImage Pixels;
    QSize Declared;
};

/// JPEG bytes (libjpeg, down-sampled by its DCT scaling when large; CMYK
/// and YCCK images, the inverted ones of Adobe's among them, converted to
/// RGB). A truncated or damaged stream is refused, not filled with grey.
bool DecodeJpegBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error);
/// The pixels ReadBmpImage gives.
enum class TBmpPixels {
    /// The reader's own format: indexed for a palette, and for run-length
    /// codes where their palette bitmap is smaller than the 24-bit bitmap
    /// of the same pixels (not for a picture one pixel wide), RGB32 for
    /// other run-length codes.
    Native,
    /// RGB32 whatever the file holds: the pixels shown, made without an
    /// indexed copy beside them where the codes are decoded here.
    Rgb32,
};
/// BMP bytes into an image of the format Want says (run-length codes:
/// the pixels these skip white), upright whichever way the rows are
/// stored. Above MaxMapImagePixels, or when the file ends before its pixel
/// data does, refused.
///
/// With PaletteBitmap given, run-length codes that Native gives as a
/// palette picture come back as their pixels in RGB32 and, in
/// PaletteBitmap, the bitmap file Qt's writer makes of that palette picture
/// (as BitmapFile of map_image_file.h does: its padding 0), both made in
/// one walk over the codes and without the palette picture itself; for
/// any other bitmap PaletteBitmap is left empty.
bool ReadBmpImage(const QByteArray &bytes, QImage &image, QString &error, TBmpPixels want = TBmpPixels::Native,
                  QByteArray *paletteBitmap = nullptr);
/// BMP bytes as ReadBmpImage, in RGB32. A stored bitmap that carries a
/// TIFF file (TiffInBitmap) is decoded from the TIFF.
bool DecodeBmpBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error);
/// A metafile through its SVG form (metafile_convert.h), rendered white
/// underneath at its own size within MaxMetafilePixels.
bool DecodeMetafileBytes(const QByteArray &bytes, bool enhanced, TDecodedMapImage &out, QString &error);
/// Any stored map image by its format.
bool DecodeMapImage(const TMapImage &image, TDecodedMapImage &out, QString &error);

/// The factor by which a declared size is divided so that it fits
/// MaxMapImagePixels (1 when it fits); 0 when it is beyond
/// MaxDeclaredMapImagePixels or empty.
int MapImageReduction(qint64 width, qint64 height);

/// The message for a declared size that is refused, Limit being the most
/// pixels that could have been read.
QString MapImageTooLargeText(qint64 width, qint64 height, qint64 Limit = MaxDeclaredMapImagePixels);

} // namespace brv
