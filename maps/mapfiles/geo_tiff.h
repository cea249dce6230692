#pragma once
// TIFF backgrounds and their world files. A world file holds six numbers:
// the pixel width A, two rotation terms D and B, the pixel height E
// (negative for north-up images) and the world position C, F of the centre
// of the upper-left pixel. The image's outer edges therefore lie half a
// pixel beyond those centres: x from C - A/2 to C - A/2 + width * A, y from
// F - E/2 + height * E to F - E/2 (the corners GDAL reports for the file).
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace brv {

/// The six numbers of a world file, in file order.
struct TWorldFile {
    double A = 0, D = 0, B = 0, E = 0, C = 0, F = 0;
};

/// Extents of an image in world metres.
struct TWorldExtent {
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

/// Reads a world file: at least six lines, each trimmed and read with "."
/// as the decimal separator. False when it has fewer lines, a line is not
/// a finite number, or A or E is 0.
bool ReadWorldFile(const QString &FileName, TWorldFile &W);

/// The outer edges of a width x height image under W (see above).
TWorldExtent WorldFileExtent(const TWorldFile &W, qint64 width, qint64 height);

class TGeoTIFF {
public:
    /// The world file beside AFilename: the extension followed by "w"
    /// (.tifw), else a dot, the extension's first and third letters and "w"
    /// (.tfw); names are matched without regard to case. Empty when neither
    /// exists.
    static QString WorldFileName(const QString &FileName);

    /// The size the first image of the TIFF declares, read from its header
    /// alone. False with a message when the file is no TIFF.
    static bool ReadDeclaredSize(const QString &FileName, QSize &Declared, QString &Error);

    /// Reads the first image of the TIFF (down-sampled when large, see
    /// map_image_decode.h) into Destination; Declared receives the image's
    /// own size. False with a message when the file cannot be read.
    static bool Decode(const QString &FileName, QImage &Destination, QSize &Declared, QString &Error);
    /// The same, BeforePixels being called once the header and the
    /// directory have been read and before the first pixel is: where a
    /// program still writing the file, a sync client or a network share
    /// may cut or change it under the reader.
    static bool Decode(const QString &FileName, QImage &Destination, QSize &Declared, QString &Error,
                       const std::function<void()> &BeforePixels);
    /// The same for a TIFF file's bytes in memory.
    static bool Decode(const QByteArray &Bytes, QImage &Destination, QSize &Declared, QString &Error);
};

} // namespace brv
