#pragma once
// Where a stored bitmap of an earlier build may end. Those builds stored a
// bitmap file's bytes as they were, also with the padding that some
// programs write behind the pixels (to a whole block, rarely more than a
// few kilobytes), so that when none of the lengths its headers allow
// (TMyBitmap::StoredLengths) is followed by what the project holds behind
// it, the bitmap may end anywhere a little further on. What a bitmap file
// tells about its own end is here; whether the project goes on at one of
// these ends is the project reader's matter.
#include <QList>

namespace brv {

class BinaryStream;

/// How far behind the end of a bitmap's own data its padding may reach.
inline constexpr qint64 MaxBitmapPadding = qint64(64) << 10;

/// Lengths First to Last, both included.
struct TLengthRange {
    qint64 First = 0;
    qint64 Last = 0;
    friend bool operator==(const TLengthRange &, const TLengthRange &) = default;
};

/// The lengths the stored bitmap at the stream's position may have with
/// padding behind it, in ranges sorted and apart from each other: from each
/// end of the bitmap's own data up to MaxBitmapPadding bytes further, and
/// no further than the stream goes. The ends are Ends (the lengths its
/// headers allow) and, for run-length data of no given size, where its
/// codes end the picture; when none is known, the smallest bitmap file.
/// The position stays.
QList<TLengthRange> PaddedBitmapLengths(BinaryStream &S, QList<qint64> Ends);

} // namespace brv
