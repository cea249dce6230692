#pragma once
// Background images of the site plan as a project file carries them. The
// project keeps each image as the bytes it was loaded from, so that a file
// opens and saves again unchanged; decoding and drawing belong to the map
// view.
#include <QByteArray>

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

    /// The image file's bytes (empty for an empty image).
    const QByteArray &Bytes() const { return FBytes; }
    void SetBytes(const QByteArray &v) { FBytes = v; }
    bool Empty() const { return FBytes.isEmpty(); }

protected:
    QByteArray FBytes;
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
    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;

private:
    int FFormat;
};

/// A new empty image object for a format number: 1 JPEG, 2 and 5 bitmap,
/// 3 WMF and 4 EMF metafile; null for any other number.
std::unique_ptr<TMapImage> CreateMapGraphic(int Format);

} // namespace brv
