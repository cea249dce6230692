#pragma once
// Background images of the site plan as a project file carries them. The
// project keeps each image in a stored form (the bytes of a JPEG or
// metafile as it was loaded, a bitmap file for bitmaps, TIFF images and DXF
// drawings), so that a file opens and saves again unchanged; decoding and
// drawing belong to the map view.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>

#include <memory>

namespace brv {

class BinaryStream;

/// Format numbers of a map image in the project file.
enum TMapFileFormat : int {
    mfNone = -1,
    mfJPEG = 1,
    mfBitmap = 2,
    mfWMF = 3,
    mfEMF = 4,
    mfDXFBitmap = 5,
};

/// Largest image a project file may carry; a damaged count above it is
/// refused before anything is allocated.
inline constexpr qint64 MaxMapImageBytes = qint64(1) << 30;

/// A map image: the bytes of its file and the block form it takes inside the
/// project file.
class TMapImage {
public:
    virtual ~TMapImage() = default;
    /// The format number under which the project stores the image.
    virtual int Format() const = 0;
    /// Reads the stored form; damage raises StreamError.
    virtual void ReadData(BinaryStream &S) = 0;
    virtual void WriteData(BinaryStream &S) const = 0;

    /// The image file's bytes (empty for an empty image). A bitmap held
    /// as its pixels (TMyBitmap::SetPixelRows) makes them on the first ask
    /// and keeps them; the project's save does not ask, it writes the rows
    /// from the pixels into the file.
    const QByteArray &Bytes() const
    {
        if (FBytes.isEmpty())
            MakeBytes();
        return FBytes;
    }
    virtual void SetBytes(const QByteArray &v) { FBytes = v; }
    bool Empty() const { return FBytes.isEmpty() && !HeldAsPixels(); }

protected:
    /// Whether the bytes are made from pixels when they are asked for.
    virtual bool HeldAsPixels() const { return false; }
    virtual void MakeBytes() const {}
    mutable QByteArray FBytes;
};

/// A JPEG image: int32 byte count, then the JPEG file.
class TMyJPEG : public TMapImage {
public:
    int Format() const override { return mfJPEG; }
    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
};

/// A Windows (placeable) or enhanced metafile: int32 count that includes its
/// own four bytes, then the metafile; a count of 4 or less is an empty
/// picture.
class TMyMetafile : public TMapImage {
public:
    explicit TMyMetafile(bool enhanced) : FEnhanced(enhanced) {}
    int Format() const override { return FEnhanced ? mfEMF : mfWMF; }
    bool Enhanced() const { return FEnhanced; }
    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;

private:
    bool FEnhanced;
};

/// A bitmap (also a TIFF or DXF drawing rendered into one): a complete BMP
/// file, whose own header gives its length.
class TMyBitmap : public TMapImage {
public:
    explicit TMyBitmap(int format = mfBitmap) : FFormat(format) {}
    int Format() const override { return FFormat; }
    /// Reads a bitmap of the first of StoredLengths.
    void ReadData(BinaryStream &S) override;
    /// Reads a bitmap of Length bytes; a file-size field that says
    /// otherwise is set to Length, so that the next save is sound.
    void ReadData(BinaryStream &S, qint64 Length);
    /// Writes the bitmap with its file-size field set to its length;
    /// refuses bytes that are no bitmap or hold less than their headers
    /// describe (see Storable), which could not be read back.
    void WriteData(BinaryStream &S) const override;
    /// Whether a bitmap of Length bytes that begin with Head (its headers
    /// at least) can be written as a stored bitmap.
    static bool Storable(QByteArrayView Head, qint64 Length);

    /// The lengths that the bitmap at the stream's position may have, the
    /// likelier first: its file-size field, unless that field cannot be
    /// right, and else the length its headers describe (the pixel offset
    /// plus the pixel data). Earlier builds stored a bitmap file's bytes as
    /// they were, also with a file-size field of 0 or with bytes behind the
    /// pixels that the field leaves out. Only lengths within the stream
    /// are offered; empty when no bitmap starts there. The position stays.
    static QList<qint64> StoredLengths(BinaryStream &S);

    /// Holds the bitmap as Head, the bytes in front of its pixel data (the
    /// file header and plain info header of a 24-bit bitmap of plain rows,
    /// its height saying the order of the rows), and Pixels, whose rows are written behind them
    /// as 24 bits a pixel (blue, green, red), each padded with zeros to
    /// whole words. A large background is so held once, as the pixels it
    /// shows; the file-size field is set to the length. False, and nothing
    /// changed, when Head is no such header for Pixels or the bitmap would
    /// be longer than MaxMapImageBytes.
    bool SetPixelRows(QByteArray Head, const QImage &Pixels);
    /// For a bitmap read as bytes whose pixels Pixels were decoded from
    /// them: when the bytes are a 24-bit bitmap of plain rows that Pixels
    /// would write again byte for byte (nothing behind the pixel data, zeros
    /// in each row's padding), lets go of them and holds Pixels instead, as
    /// SetPixelRows does. False, and nothing changed, otherwise.
    bool HoldAsPixels(const QImage &Pixels);
    /// Reads, from the stream's position, a 24-bit bitmap of plain rows
    /// (the plain info header, no colour table, its length what its
    /// headers describe, within the stream) of at most MaxPixels pixels, a
    /// band of rows at a time straight into its pixels, and holds it as
    /// them (SetPixelRows): its bytes are never held beside the pixels.
    /// False, with the stream back where it was and nothing changed, for
    /// any other bitmap and for one with anything but zeros behind a row's
    /// last pixel, which only its own bytes keep. A stream that ends or
    /// fails inside the rows raises StreamError.
    bool ReadPixelRows(BinaryStream &S, qint64 MaxPixels);
    /// The pixels of a bitmap held as pixels; null otherwise.
    const QImage &Pixels() const { return FPixels; }
    /// Bytes as they are; a bitmap held as pixels lets go of them.
    void SetBytes(const QByteArray &v) override;
    /// The length of the stored form, without making it.
    qint64 Length() const;

protected:
    bool HeldAsPixels() const override { return !FPixels.isNull(); }
    void MakeBytes() const override;

private:
    // Writes the pixel rows of a bitmap held as pixels to Put, a band of
    // rows at a time.
    template <class Sink> void putPixelRows(Sink &&Put) const;

    int FFormat;
    QByteArray FHead; // held as pixels: the bytes in front of the rows
    QImage FPixels;   // held as pixels: what the rows are made of
};

/// The length of a bitmap file of Width x Height pixels of Bits bits each,
/// its rows padded to whole 32-bit words, behind the plain info header and
/// a colour table of Colours entries: what Qt's writer makes of a palette
/// picture (4 bits a pixel for 16 colours or fewer, else 8, the table as
/// long as the picture's) and this program of a 24-bit one (no table).
qint64 BitmapFileLength(qint64 Width, qint64 Height, int Bits, qint64 Colours = 0);

/// The headers of the 24-bit bitmap of plain rows, from the bottom, that
/// this program writes of an image of any but a palette format: the plain
/// info header, the image's resolution, no colour table. Empty for a null
/// image or one whose bitmap would be longer than MaxMapImageBytes.
QByteArray RgbBitmapHeader(const QImage &Image);

/// What the headers of a BMP file say about its layout.
/// Compression kinds of a bitmap's info header. Rows of whole pixels: BiRgb,
/// BiBitfields, BiAlphaBitfields; compressed kinds that carry the size of
/// their data: BiRle8, BiRle4 (run-length coded palette pixels), JPEG (4)
/// and BiPng.
inline constexpr quint32 BiRgb = 0;
inline constexpr quint32 BiRle8 = 1;
inline constexpr quint32 BiRle4 = 2;
inline constexpr quint32 BiBitfields = 3;
inline constexpr quint32 BiPng = 5;
inline constexpr quint32 BiAlphaBitfields = 6;

struct TBmpLayout {
    quint32 FileSize = 0;    // the file header's size field, not always filled in
    quint32 PixelOffset = 0; // where the pixel data starts
    qint32 Width = 0;
    qint32 Height = 0; // negative: the rows are stored from the top
    int BitCount = 0;
    quint32 Compression = 0;
    /// Bytes of the pixel data; -1 when the headers do not tell (compressed
    /// data without its size).
    qint64 PixelBytes = -1;
    quint32 InfoSize = 0;
    /// Entries of the colour table; -1 when the bytes read end before the
    /// field that tells.
    qint64 Colours = -1;
    /// Bytes from the "BM" to the end of the pixel data; -1 when unknown.
    qint64 DescribedLength() const { return PixelBytes < 0 ? -1 : qint64(PixelOffset) + PixelBytes; }
    /// Where the headers, the colour masks behind them and the colour table
    /// that a reader reads (for pixels of 8 bits or fewer) end; -1 when
    /// unknown.
    qint64 TableEnd() const;
};

/// Reads the file and info headers at the start of Bytes; false unless
/// they are those of a bitmap file with a known info header.
bool ReadBmpLayout(QByteArrayView Bytes, TBmpLayout &Layout);

/// The length of the bitmap file at the start of Bytes, from the "BM" to
/// the end of its pixel data (for run-length data: to the end of its image
/// size, or of its codes when the size is not given or reaches beyond
/// Bytes), when its headers agree with each other and its pixel data is
/// there in full: the colour masks and table lie before the pixels,
/// run-length codes reach the end of the picture and stay inside it. -1
/// otherwise; PixelsCut (when given) then tells whether the bytes end
/// before the pixel data does. The file-size field is not looked at:
/// writers leave it 0 or wrong.
qint64 CompleteBitmapLength(QByteArrayView Bytes, bool *PixelsCut = nullptr);

/// Bytes cut to Length with the file-size field set to it, and an image
/// size of run-length data that reaches beyond Length cut to end there.
QByteArray BitmapOfLength(QByteArray Bytes, qint64 Length);

/// The longest side of the preview in a TIFF's stored form.
inline constexpr int MaxTiffPreviewSide = 512;

/// The stored form of a TIFF image: a bitmap file (Preview, a reduced copy
/// of the pixels, made by Qt's writer: the plain info header, no
/// compression, rows from the bottom, no side longer than
/// MaxTiffPreviewSide) that carries the TIFF file behind its pixel data,
/// within the length its file header gives. A reader that knows only
/// bitmaps shows the preview; this program decodes the TIFF. Empty when
/// Preview is no such bitmap.
QByteArray BitmapWithTiff(const QByteArray &Preview, const QByteArray &Tiff);
/// The TIFF file that a stored bitmap carries (a view into Bitmap): behind
/// the pixel data of a preview as BitmapWithTiff takes it, the mark and the
/// file. Empty when it carries none. A bitmap that is kept as it was
/// loaded never carries one: it is cut where its pixel data ends, or,
/// with a version 5 header, where its colour profile ends; only the
/// profile could start like a TIFF, and such a bitmap is no preview.
QByteArrayView TiffInBitmap(const QByteArray &Bitmap);

/// A new empty image object for a format number: 1 JPEG, 2 and 5 bitmap,
/// 3 WMF and 4 EMF metafile; null for any other number.
std::unique_ptr<TMapImage> CreateMapGraphic(int Format);

} // namespace brv
