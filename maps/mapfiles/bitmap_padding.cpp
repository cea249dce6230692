#include "maps/mapfiles/bitmap_padding.h"

#include "maps/mapfiles/map_image.h"
#include "platform/binary_stream.h"

#include <algorithm>

namespace brv {

namespace {

// The smallest bitmap file: its two headers.
constexpr qint64 SmallestBitmap = 14 + 12;

// Enough of a bitmap to read its headers' layout fields.
constexpr qint64 BitmapHeadBytes = 64;

} // namespace

QList<TLengthRange> PaddedBitmapLengths(BinaryStream &S, QList<qint64> Ends)
{
    const qint64 from = S.position();
    const qint64 available = S.remaining();
    // Run-length data of no given size ends where its codes do.
    TBmpLayout layout;
    if (ReadBmpLayout(S.readBytes(std::min(available, BitmapHeadBytes)), layout) && layout.PixelBytes < 0) {
        S.seek(from);
        const qint64 complete = CompleteBitmapLength(S.readBytes(std::min(available, MaxMapImageBytes)));
        if (complete > 0)
            Ends.append(complete);
    }
    S.seek(from);
    if (Ends.isEmpty())
        Ends.append(SmallestBitmap);
    std::sort(Ends.begin(), Ends.end());
    QList<TLengthRange> ranges;
    for (const qint64 end : Ends) {
        const qint64 first = std::max<qint64>(end, ranges.isEmpty() ? 0 : ranges.back().Last + 1);
        const qint64 last = std::min(available, end + MaxBitmapPadding);
        if (first > last)
            continue;
        if (!ranges.isEmpty() && first == ranges.back().Last + 1)
            ranges.back().Last = last;
        else
            ranges.append({first, last});
    }
    return ranges;
}

} // namespace brv
