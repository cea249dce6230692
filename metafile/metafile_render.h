#pragma once
// What the program brivanto-metafile does with a metafile: convert it to SVG
// (libwmf, libemf2svg), keep of that SVG only what a drawing needs, and
// render it into pixels. The converters copy parts of the metafile into
// their SVG unchecked; its texts and font names reach the SVG escaped
// (metafile_texts.h), but the converters are old C code all the same:
// everything here therefore runs in that separate program, under its
// limits, and the site plan gets nothing back but pixels.
#include "metafile/scan_fill_device.h"
#include "platform/metafile_reply.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace brv {

/// For the leak checker of a sanitizer build: libemf2svg keeps a few bytes
/// of some conversions for good (5 of them), libwmf and fontconfig (the
/// caches of the fonts that text needed) theirs until the process ends. In
/// brivanto-metafile they go with the process.
inline constexpr const char MetafileLeakSuppressions[] = "leak:libemf2svg.so\nleak:libwmf\nleak:libfontconfig.so\n";

/// The longest SVG of a metafile, its texts written in, before the metafile
/// is refused.
inline constexpr qint64 MaxMetafileSvgBytes = qint64(64) << 20;
/// The pixel size for a picture of natural size `size` (pixels): its own
/// size, scaled down to hold at most maxPixels and no side longer than
/// MaxMetafileSide. The rounded size is checked again; a shape that cannot
/// be shown within those bounds (a side below one pixel) gives NoExtent or
/// Shape.
MetafileRefusal MetafilePixelSize(QSizeF size, qint64 maxPixels, QSize &pixels);

/// The deepest nesting of elements below <svg> that is rendered; the
/// converters nest a few levels, text inside a metafile may write any.
inline constexpr int MaxMetafileSvgDepth = 1024;

/// The SVG that is rendered: only drawing elements and their presentation
/// attributes. Gone are scripts, styles sheets, <use> of anything but an
/// embedded image (a <use> of a group multiplies the work with every level),
/// links, images but PNG, JPEG or BMP data embedded in the file itself that
/// decodes as what it declares (an <image> that names a file would draw
/// that file into the map), and every element whose id an element before
/// it has. False when the input is not well-formed XML with an <svg> root,
/// or nests elements deeper than MaxMetafileSvgDepth.
bool SanitizeMetafileSvg(const QByteArray &svg, QByteArray &clean);

/// Converts a metafile to SVG in this process (no bounds of its own but
/// the length of the SVG), its texts escaped. The converters write into the
/// bytes, so bytes moved in save a copy.
MetafileRefusal ConvertMetafileToSvg(QByteArray bytes, bool enhanced, QByteArray &svg);

/// The work that drawing one picture may cost (scan_fill_device.h counts
/// it in pixel writes), per pixel that the picture may have (maxPixels): a
/// picture painted over this many times at its largest. At 16 million
/// pixels this is some four billion writes, about a second.
inline constexpr double MaxMetafilePaintPerPixel = 256;
/// Work that every picture may cost besides, however few pixels it may
/// have: the edges and glyphs of a small drawing (some sixteen thousand
/// edges, a few milliseconds) do not shrink with its pixels.
inline constexpr double MinMetafileWork = double(1 << 24);
/// The budget of a picture of at most maxPixels.
inline double MetafileWorkBudget(qint64 maxPixels)
{
    return MaxMetafilePaintPerPixel * double(maxPixels) + MinMetafileWork;
}
/// A drawing that would cost more is drawn smaller, its sides down to this
/// part of their length; one that needs to be smaller still, or whose work
/// does not shrink with its size (its edges), is refused
/// (MetafileRefusal::Painting).
inline constexpr double MinMetafilePaintScale = 1.0 / 16;

/// The scale (at most 1) at which a drawing of the given work at its full
/// size costs no more than budget: the work that grows with the square of
/// the scale (fills, glyphs) and with the scale (outlines, the rows of
/// edges) shrinks with it, that of building edges does not. 0 when even
/// that is more than the budget, or the work is no number.
double MetafilePaintScale(const PaintWork &work, double budget);

/// What a rendering found besides its pixels.
struct MetafileRendering {
    /// The picture's own size in pixels, whatever size it was drawn at:
    /// the size a background proposes as its world extents.
    QSize frame;
    /// The work of the drawing at its own size within maxPixels, as far as
    /// the first attempt counted it (to its end when it was spent).
    PaintWork work;
    /// The scale the picture was drawn at: 1, or less when it was drawn
    /// smaller for its work.
    double scale = 1;
    /// The work of what was drawn in both attempts (ScanFillDevice's
    /// count): no more than the budget for a picture drawn at its own size
    /// (each part of it drawn once); for one drawn smaller, the budget and
    /// what its first attempt drew besides, at most an eighth of the budget
    /// and the edges it built.
    double drawn = 0;
};

/// The picture of an enhanced metafile, in the units of libemf2svg's SVG
/// (device pixels, the top left corner of the header's bounds at the
/// origin): its frame (rclFrame, in hundredths of a millimetre) at the
/// resolution of its reference device (szlDevice pixels on szlMillimeters).
/// The bounds are those of what was drawn, the frame is the picture, so
/// the picture's size is the frame's. Empty when the header gives no frame
/// that can be used (none, or no resolution); the converter's size stands
/// then.
QRectF EmfPictureFrame(const QByteArray &emf);

/// Renders a sanitized SVG white underneath at its own size within
/// maxPixels; given a picture (EmfPictureFrame), that part of the SVG at
/// the picture's size. Paths with many edges are filled by our own scan conversion:
/// the raster engine's antialiased fill costs about the square of the edges
/// that cross one pixel row (a 4,000-vertex star takes it half a minute).
/// A drawing whose work passes MetafileWorkBudget(maxPixels), or whose
/// work that a smaller picture saves passes an eighth of it, stops drawing
/// there and is counted to its end; it is then drawn on where all of it
/// fits the budget, or drawn once more within that budget, smaller, or
/// refused (MinMetafilePaintScale). rendering, when given, receives what
/// the rendering found, as far as it came.
MetafileRefusal RenderMetafileSvg(const QByteArray &clean, qint64 maxPixels, QImage &pixels,
                                  MetafileRendering *rendering = nullptr, const QRectF &picture = QRectF());

/// All of the above: metafile bytes to pixels.
MetafileRefusal RenderMetafile(QByteArray bytes, bool enhanced, qint64 maxPixels, QImage &pixels,
                               MetafileRendering *rendering = nullptr);

} // namespace brv
