// The project file: header, project texts, wells, site plan with map image
// and contour map, tests; reading of the older versions and of the reduced
// edition's files; the atomic save with its backup copy.
#include "model/project.h"

#include "maps/mapfiles/bitmap_padding.h"
#include "maps/mapfiles/map_image_decode.h"
#include "model/analysis.h"
#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "model/pumptest.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

// Old files (5.0 to 5.4) store a JPEG or metafile map image without its
// length. What follows it is the symbol colour, the four image extents, the
// test list's ownership flag and count, then the first test's class name as
// a short string; the image ends that many bytes before the name's length
// byte.
constexpr int LegacyImageTrailer = 4 + 4 * 8 + 1 + 4;

// The legacy image's end is looked for in pieces of the file of this size,
// so that an image of any length is looked through in little memory.
constexpr qint64 LegacySearchPiece = qint64(1) << 20;

StreamError damaged(const QString &what, qint64 at)
{
    return StreamError(QStringLiteral("Damaged project file: %1 at position %2").arg(what).arg(at));
}

int readBounded(BinaryStream &S, int lowest, int highest, const char *what)
{
    const qint64 at = S.position();
    const std::int32_t v = S.readI32();
    if (v < lowest || v > highest)
        throw damaged(QStringLiteral("%1 of %2").arg(QLatin1String(what)).arg(v), at);
    return v;
}

// Position of the length byte of the first test's class name behind a legacy
// map image that starts at from, or -1. A match must sit behind a plausible
// list head (ownership flag 0 or 1, at least one test), so that the name
// occurring inside the image data is passed over. The file is read a piece
// at a time, and no further than the end of the longest image a project may
// hold (MaxMapImageBytes). The position stays.
qint64 findLegacyImageEnd(BinaryStream &S, qint64 from)
{
    static const QByteArray names[] = {QByteArrayLiteral("\x09TPumptest"), QByteArrayLiteral("\x09TSlugtest")};
    constexpr qint64 head = 5; // the list's ownership flag and count
    qint64 nameBytes = 0;
    for (const QByteArray &name : names)
        nameBytes = std::max<qint64>(nameBytes, name.size());
    const qint64 back = S.position();
    const qint64 first = from + LegacyImageTrailer;
    const qint64 last = std::min(S.size() - nameBytes, first + MaxMapImageBytes);
    qint64 found = -1;
    QByteArray piece;
    for (qint64 at = first; at <= last && found < 0; at += LegacySearchPiece) {
        // Each piece holds the list head in front of its first candidate and
        // the whole name behind its last.
        const qint64 lastHere = std::min(last, at + LegacySearchPiece - 1);
        S.seek(at - head);
        piece.resize(lastHere + nameBytes - (at - head));
        S.readRaw(piece.data(), piece.size());
        for (const QByteArray &name : names) {
            for (qsizetype k = piece.indexOf(name, head); k >= 0; k = piece.indexOf(name, k + 1)) {
                const auto flag = static_cast<unsigned char>(piece.at(k - 5));
                std::int32_t count = 0;
                for (int b = 0; b < 4; ++b)
                    count |= std::int32_t(static_cast<unsigned char>(piece.at(k - 4 + b))) << (8 * b);
                if (flag <= 1 && count >= 1) {
                    const qint64 nameAt = at - head + k;
                    if (found < 0 || nameAt < found)
                        found = nameAt;
                    break;
                }
            }
        }
    }
    S.seek(back);
    return found;
}

// The fields of the map block behind its image: the colour of the well
// symbols and the image's extents.
struct TMapBlockEnd {
    std::int32_t SymbolColor = 0;
    double ImgXMin = 0;
    double ImgXMax = 0;
    double ImgYMin = 0;
    double ImgYMax = 0;
};

void readMapBlockEnd(BinaryStream &S, TMapBlockEnd &End)
{
    End.SymbolColor = S.readI32();
    End.ImgXMin = S.readDouble();
    End.ImgXMax = S.readDouble();
    End.ImgYMin = S.readDouble();
    End.ImgYMax = S.readDouble();
}

void writeMapBlockEnd(BinaryStream &S, const TMapBlockEnd &End)
{
    S.writeI32(End.SymbolColor);
    S.writeDouble(End.ImgXMin);
    S.writeDouble(End.ImgXMax);
    S.writeDouble(End.ImgYMin);
    S.writeDouble(End.ImgYMax);
}

// What files of 5.6 on hold behind the map block: the positions of the
// test, analysis and data list the contour map is drawn for (-1 for none),
// the time it is drawn at, then the contour block.
struct TContourSelection {
    std::int32_t Test = -1;
    std::int32_t Analysis = -1;
    std::int32_t Datalist = -1;
    double Time = 0;
};

void readContourIndices(BinaryStream &S, TContourSelection &Selection)
{
    Selection.Test = S.readI32();
    Selection.Analysis = S.readI32();
    Selection.Datalist = S.readI32();
}

// What follows the indices: the time and the contour block.
void readContourTimeAndBlock(BinaryStream &S, TContourSelection &Selection, TCmColorShadedContourMap &Contours)
{
    Selection.Time = S.readDouble();
    Contours.ReadData(S);
}

void readContourSelectionFields(BinaryStream &S, TContourSelection &Selection, TCmColorShadedContourMap &Contours)
{
    readContourIndices(S, Selection);
    readContourTimeAndBlock(S, Selection, Contours);
}

void writeContourSelectionFields(BinaryStream &S, const TContourSelection &Selection,
                                 const TCmColorShadedContourMap &Contours)
{
    S.writeI32(Selection.Test);
    S.writeI32(Selection.Analysis);
    S.writeI32(Selection.Datalist);
    S.writeDouble(Selection.Time);
    Contours.WriteData(S);
}

// Whether what a map block holds behind its image can be read from the
// stream's position on: the symbol colour and the image extents, the
// contour selection and the contour block of the files that have them,
// then the head of the test list (a registered class name for the first
// test; a list without tests ends the file). Each field is read by its own
// reader. With PlausibleIndices, a contour-selection index below -1 or
// beyond what Left, the bytes from the position to the end of the file,
// could hold refuses too. Damage ends in false, never in an error; on a
// stream that notes its failures, without an exception either.
bool mapBlockReadsOn(BinaryStream &S, qint64 Left, bool PlausibleIndices)
{
    const qint64 start = S.position();
    try {
        TMapBlockEnd end;
        readMapBlockEnd(S, end);
        if (FileCarries(5, 6)) {
            // Most places that are no map block fail by their indices, before
            // the contour block is read.
            TContourSelection selection;
            readContourIndices(S, selection);
            if (PlausibleIndices)
                for (const std::int32_t index : {selection.Test, selection.Analysis, selection.Datalist})
                    if (index < -1 || index > Left)
                        return false;
            TCmColorShadedContourMap contours;
            readContourTimeAndBlock(S, selection, contours);
        }
        S.readBool();
        const std::int32_t count = S.readI32();
        const qint64 read = S.position() - start;
        if (S.failed())
            return false;
        if (count == 0)
            return read == Left;
        if (count < 0 || count > Left - read)
            return false;
        const QByteArray name = ReadShortStringBytes(S, MaxClassNameLength);
        return !S.failed() && FindStreamClass(QString::fromLatin1(name));
    } catch (const EBrivantoError &) {
        return false;
    }
}

// mapBlockReadsOn at `at`; the position stays. It decides the length of a
// stored bitmap that is in doubt.
bool mapBlockGoesOnAt(BinaryStream &S, qint64 at)
{
    const qint64 back = S.position();
    bool ok = false;
    if (at >= 0 && at <= S.size()) {
        S.seek(at);
        ok = mapBlockReadsOn(S, S.size() - at, false);
    }
    S.seek(back);
    return ok;
}

// The texts of a contour block, the label format and the label font's face
// name, as long as a map block found by searching may hold them: a format
// mask and a face name are a few dozen characters. A block that follows its
// bitmap where the bitmap's headers say is read whatever their length.
constexpr qint64 MaxSearchedTextChars = 1024;

// The most bytes mapBlockTailFits looks at: what the writers make of the
// longest part of a map block behind its image that a search may find
// (its texts of MaxSearchedTextChars characters), of the head of the test
// list and of the longest class name. The readers read what the writers
// write, so a field they gain widens the window with it; the forms of
// older files are no longer than these.
qint64 mapBlockTailReach()
{
    static const qint64 reach = [] {
        QByteArray bytes;
        BinaryStream S(&bytes);
        writeMapBlockEnd(S, TMapBlockEnd());
        TCmColorShadedContourMap contours;
        contours.LineLabelFormat = QString(MaxSearchedTextChars, QLatin1Char('0'));
        contours.LineLabelFont.SetFontName(QString(MaxSearchedTextChars, QLatin1Char('F')));
        writeContourSelectionFields(S, TContourSelection(), contours);
        S.writeBool(true); // the test list's ownership flag and count
        S.writeI32(1);
        WriteShortStringBytes(S, QByteArray(MaxClassNameLength, 'T'));
        return S.position();
    }();
    return reach;
}

// mapBlockReadsOn on the bytes Tail from the position on (Left of them up
// to the end of the stream), in bytes already read, and on no more than
// mapBlockTailReach of them: a length a reader meets is checked against
// that window before what it counts is read, so that a candidate costs
// no more than the window whatever its bytes say, and a reader that runs
// out of the window or finds damage says so without an exception. It also
// refuses contour-selection indices that no file could hold. What it
// accepts, mapBlockGoesOnAt accepts too (the same readers on the start of
// the same bytes), so that the search reads a map block in full only where
// one is.
bool mapBlockTailFits(QByteArrayView Tail, qint64 Left)
{
    BinaryStream S(Tail.first(std::min<qint64>(Tail.size(), mapBlockTailReach())), StreamFailures::Noted);
    return mapBlockReadsOn(S, Left, true);
}

// The length of a stored bitmap at `from` that none of the lengths its
// headers allow (TMyBitmap::StoredLengths) is followed by the map block:
// the first of its padded lengths (PaddedBitmapLengths) behind which the
// map block goes on; -1 when there is none. Each candidate is looked at in
// the bytes read once for all; only one that mapBlockTailFits accepts is
// read, and the search accepts only what mapBlockGoesOnAt accepts, so that
// a damaged file is still refused rather than misread.
qint64 findPaddedBitmapEnd(BinaryStream &S, qint64 from, const QList<qint64> &ends)
{
    const qint64 back = S.position();
    S.seek(from);
    const QList<TLengthRange> ranges = PaddedBitmapLengths(S, ends);
    qint64 found = -1;
    for (const TLengthRange &range : ranges) {
        const qint64 first = from + range.First;
        S.seek(first);
        const QByteArray window =
            S.readBytes(std::min(S.size() - first, range.Last - range.First + mapBlockTailReach()));
        for (qint64 n = range.First; n <= range.Last && found < 0; ++n) {
            const qint64 at = n - range.First;
            if (mapBlockTailFits(QByteArrayView(window).sliced(at), S.size() - (from + n)) &&
                mapBlockGoesOnAt(S, from + n))
                found = n;
        }
        if (found >= 0)
            break;
    }
    S.seek(back);
    return found;
}

} // namespace

// ---------------------------------------------------------------- writing

void TProject::writeMapBlock(BinaryStream &S) const
{
    const bool hasImage = FMapImage != nullptr;
    S.writeI32(hasImage ? fMapFileFormat : mfNone);
    S.writeBool(FMapShowImage);
    S.writeBool(FMapDeleteBackground);
    S.writeBool(FMapWidthAuto);
    S.writeBool(FMapHeightAuto);
    S.writeDouble(FMapYOrigin);
    S.writeDouble(FMapXOrigin);
    S.writeI32(FMapWidth);
    S.writeI32(FMapSymbolSize);
    S.writeI32(FMapScale);
    S.writeI32(FMapHeight);
    FMapFont.Store(S);
    if (hasImage)
        FMapImage->WriteData(S);
    writeMapBlockEnd(S,
                     {static_cast<std::int32_t>(FMapSymbolColor), fMapImgXMin, fMapImgXMax, fMapImgYMin, fMapImgYMax});
}

void TProject::WriteData(BinaryStream &S) const
{
    fWasOldFileFormat = false;
    WriteFileHeader(S, FileSignature, CurrentFileVersionMajor, CurrentFileVersionMinor);
    WriteStreamString(S, FName);
    WriteStreamString(S, FClient);
    WriteStreamString(S, FLocation);
    WriteStreamString(S, FProjectNo);
    WriteStreamString(S, FStrUser);
    Wells->WriteData(S);
    writeMapBlock(S);

    // The tests store their wells by position in the project's list.
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetWellList(Wells.get());

    const int testIndex = FContourPumptest ? IndexOf(FContourPumptest) : -1;
    int analysisIndex = -1;
    if (testIndex >= 0 && FContourAnalysis)
        analysisIndex = FContourPumptest->AnalysisList()->IndexOf(FContourAnalysis);
    int datalistIndex = -1;
    if (analysisIndex >= 0 && FContourAnalysisDatalist)
        datalistIndex = FContourAnalysis->IndexOf(FContourAnalysisDatalist);
    writeContourSelectionFields(S, {testIndex, analysisIndex, datalistIndex, FContourTime}, *FContourMap);

    TObjectList::WriteData(S);
}

void TProject::SaveToFile(const QString &FileName, bool CreateBackup) const
{
    // A failed save names the file and why: the system's reason where the
    // file has one (a full disk, a limit on the size of a file), else what
    // the writer found.
    auto fail = [](const QString &name, const QFileDevice &f, const QString &found = QString()) {
        const bool systemSays = f.error() != QFileDevice::NoError || found.isEmpty();
        return StreamError(QStringLiteral("Cannot save \"%1\": %2").arg(name, systemSays ? f.errorString() : found));
    };

    // The project is written straight into a new file beside the old one,
    // which takes its place only once the project has been written
    // completely: nothing on disk is touched before, and a large
    // background goes out a band of rows at a time from its pixels rather
    // than as a copy of the whole file in memory. The stream gathers the
    // small fields into large writes itself; the file has no buffer of its
    // own, so that every write the system cuts short comes back to the
    // stream, which asks again for the rest and so learns the reason.
    QSaveFile target(FileName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fail(FileName, target);
    try {
        BinaryStream s(&target, StreamWrites::Buffered);
        WriteData(s);
        s.flush();
    } catch (const StreamError &e) {
        throw fail(FileName, target, e.message());
    }

    // The backup is a copy of the previous file, itself written beside its
    // place and renamed, so that an earlier backup survives a failed copy.
    if (CreateBackup && QFileInfo::exists(FileName)) {
        const QString backupName = BackupFileName(FileName);
        QFile previous(FileName);
        QSaveFile backup(backupName);
        if (!previous.open(QIODevice::ReadOnly))
            throw fail(FileName, previous);
        if (!backup.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw fail(backupName, backup);
        // The copy must be no more readable than the file it keeps: set the
        // permissions before any content is written, or the backup would
        // take the defaults (or an older backup's own mode).
        if (!backup.setPermissions(previous.permissions()))
            throw fail(backupName, backup);
        BinaryStream copy(&backup);
        while (!previous.atEnd()) {
            const QByteArray chunk = previous.read(1 << 20);
            if (chunk.isEmpty() && previous.error() != QFileDevice::NoError)
                throw fail(FileName, previous);
            try {
                copy.writeBytes(chunk);
            } catch (const StreamError &e) {
                throw fail(backupName, backup, e.message());
            }
        }
        if (!backup.commit())
            throw fail(backupName, backup);
    }

    if (!target.commit())
        throw fail(FileName, target);
}

QString TProject::BackupFileName(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".BAK"));
}

// ---------------------------------------------------------------- reading

bool TProject::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw StreamError(QStringLiteral("Cannot open file \"%1\": %2").arg(FileName, file.errorString()));
    if (file.size() > MaxProjectFileBytes)
        throw StreamError(QStringLiteral("The file \"%1\" is too large to be a project file").arg(FileName));
    // Read from the file as the readers go (the device buffers their small
    // fields), not into memory first: a large background is read a band of
    // rows at a time into the pixels it shows, and neither the file nor the
    // bitmap's bytes are held beside them.
    BinaryStream s(&file);
    try {
        return ReadFromStream(s);
    } catch (const StreamError &) {
        if (file.error() != QFileDevice::NoError)
            throw StreamError(QStringLiteral("Cannot read file \"%1\": %2").arg(FileName, file.errorString()));
        // A file that another program cuts while it is read ends before
        // the size it had when it was opened.
        if (file.size() < s.size())
            throw StreamError(QStringLiteral("Cannot read file \"%1\": the file ends early (at %2 of the %3 bytes "
                                             "it had when it was opened)")
                                  .arg(FileName)
                                  .arg(file.size())
                                  .arg(s.size()));
        throw;
    }
}

bool TProject::ReadFromStream(BinaryStream &S)
{
    TFileVersionScope version(CurrentFileVersionMajor, CurrentFileVersionMinor);
    int major = CurrentFileVersionMajor;
    int minor = CurrentFileVersionMinor;
    S.seek(0);
    bool accepted = CheckFileHeader(S, ExpressFileSignature, major, false, minor);
    if (!accepted) {
        S.seek(0);
        major = CurrentFileVersionMajor;
        minor = CurrentFileVersionMinor;
        accepted = CheckFileHeader(S, FileSignature, major, true, minor);
        if (accepted && (major < 6 || (major == 6 && minor < 2)))
            fWasOldFileFormat = true;
    }
    S.seek(0);
    if (accepted)
        ReadData(S);
    return accepted;
}

void TProject::ReadData(BinaryStream &S)
{
    TFileVersionScope version(CurrentFileVersionMajor, CurrentFileVersionMinor);
    int major = CurrentFileVersionMajor;
    int minor = CurrentFileVersionMinor;
    const qint64 start = S.position();
    const bool express = CheckFileHeader(S, ExpressFileSignature, major, false, minor);
    if (!express) {
        S.seek(start);
        major = CurrentFileVersionMajor;
        minor = CurrentFileVersionMinor;
        if (!CheckFileHeader(S, FileSignature, major, false, minor)) {
            ui().MessageBox(QStringLiteral("This is not a valid Fontavel file!"), QString(), mtError, mbOK);
            return;
        }
    }
    version.Set(major, minor);

    FName = ReadStreamString(S);
    FClient = ReadStreamString(S);
    FLocation = ReadStreamString(S);
    FProjectNo = ReadStreamString(S);
    FStrUser = FileCarries(5, 4) ? ReadStreamString(S) : QString();
    Wells->ReadData(S);

    int testIndex = -1, analysisIndex = -1, datalistIndex = -1;
    clearContourSelection();
    if (!FContourMap)
        FContourMap = std::make_unique<TCmColorShadedContourMap>();
    if (express) {
        FXPressMethod = S.readI32();
    } else {
        readMapBlock(S);
        if (FileCarries(5, 6))
            readContourSelection(S, testIndex, analysisIndex, datalistIndex);
    }

    TObjectList::ReadData(S);
    for (int i = 0; i < Count(); ++i)
        Items(i)->InitWells(Wells.get());
    resolveContourSelection(testIndex, analysisIndex, datalistIndex);
}

void TProject::readMapBlock(BinaryStream &S)
{
    const int format = S.readI32();
    FMapShowImage = S.readBool();
    FMapDeleteBackground = S.readBool();
    FMapWidthAuto = S.readBool();
    FMapHeightAuto = S.readBool();
    FMapYOrigin = S.readDouble();
    FMapXOrigin = S.readDouble();
    FMapWidth = readBounded(S, 0, MaxMapExtent, "map width");
    FMapSymbolSize = readBounded(S, 0, MaxMapExtent, "map symbol size");
    FMapScale = readBounded(S, 0, std::numeric_limits<std::int32_t>::max(), "map scale");
    // A scale of 0 cannot show anything (every conversion would divide by
    // it); such a map opens at the default scale instead.
    if (FMapScale == 0)
        FMapScale = 1000;
    FMapHeight = readBounded(S, 0, MaxMapExtent, "map height");
    if (FileVersionMajor() <= 5)
        FMapFont.LoadShortString(S);
    else
        FMapFont.Load(S);
    readMapImage(S, format);
    TMapBlockEnd end;
    readMapBlockEnd(S, end);
    FMapSymbolColor = static_cast<TColor>(end.SymbolColor);
    fMapImgXMin = end.ImgXMin;
    fMapImgXMax = end.ImgXMax;
    fMapImgYMin = end.ImgYMin;
    fMapImgYMax = end.ImgYMax;
}

void TProject::readMapImage(BinaryStream &S, int Format)
{
    // The format number says whether an image follows; a number that names
    // no image kind has none, and the project then holds none either.
    SetMapImage(nullptr);
    fMapBMP = QImage();
    fMapImageProblem.clear();
    std::unique_ptr<TMapImage> image = Format >= 1 ? CreateMapGraphic(Format) : nullptr;
    if (!image)
        return;
    const bool lengthless = !FileCarries(5, 5) && (Format == mfJPEG || Format == mfWMF || Format == mfEMF);
    if (auto *bitmap = dynamic_cast<TMyBitmap *>(image.get())) {
        // A bitmap's length is what its headers say, but earlier builds also
        // stored bitmap files whose size field was 0 or that had bytes
        // behind the pixels; of the lengths its headers allow, the one
        // after which the file goes on as it must is taken, else the map
        // block is looked for a little further on. A bitmap behind which
        // it is found nowhere is refused rather than misread.
        const qint64 from = S.position();
        const QList<qint64> lengths = TMyBitmap::StoredLengths(S);
        qint64 length = -1;
        for (const qint64 n : lengths)
            if (mapBlockGoesOnAt(S, from + n)) {
                length = n;
                break;
            }
        if (length < 0) {
            length = findPaddedBitmapEnd(S, from, lengths);
            if (length < 0)
                throw damaged(
                    QStringLiteral("background image (a bitmap) of no recognisable length, or damage behind it,"),
                    from);
            const QByteArray head = S.readBytes(std::min<qint64>(length, 64));
            S.seek(from);
            if (!TMyBitmap::Storable(head, length)) {
                // No bitmap that could be stored again: the rest of the
                // project is read, without its background.
                S.seek(from + length);
                fMapImageProblem = QCoreApplication::translate(
                    "MapImage", "The background image of the site plan is damaged; the project is opened without it.");
                return;
            }
        }
        // A 24-bit bitmap of plain rows that ends where its headers say is
        // read into the pixels it shows and held as them, as when it is
        // loaded from its own file: its bytes are never held beside them.
        TBmpLayout layout;
        if (ReadBmpLayout(S.readBytes(std::min<qint64>(S.remaining(), 64)), layout) &&
            layout.DescribedLength() == length) {
            S.seek(from);
            if (bitmap->ReadPixelRows(S, MaxMapImagePixels)) {
                fMapBMP = bitmap->Pixels();
                SetMapImage(std::move(image));
                return;
            }
        }
        S.seek(from);
        bitmap->ReadData(S, length);
    } else if (!lengthless) {
        image->ReadData(S);
    } else {
        // The image's end is found by searching the file for the test
        // behind it (files of 5.0 to 5.4), a piece at a time and no
        // further than an image may reach; only the image's own bytes are
        // held, read from the file once its length is known to be allowed.
        const qint64 from = S.position();
        const qint64 nameAt = findLegacyImageEnd(S, from);
        if (nameAt < 0) {
            if (S.size() - from > LegacyImageTrailer + MaxMapImageBytes)
                throw damaged(
                    QStringLiteral("map image larger than the %1 MiB a project may hold, or no test behind it,")
                        .arg(MaxMapImageBytes >> 20),
                    from);
            throw damaged(QStringLiteral("no test behind the map image"), from);
        }
        image->SetBytes(S.readBytes(nameAt - LegacyImageTrailer - from));
    }
    // The pixels for drawing; an image that cannot be decoded keeps its
    // bytes (the next save writes them unchanged), shows nothing, and the
    // user is told why.
    TDecodedMapImage decoded;
    QString error;
    if (DecodeMapImage(*image, decoded, error)) {
        fMapBMP = decoded.Pixels;
        // A plain 24-bit bitmap that its pixels write again as it is read
        // is held as those pixels alone, as it is when loaded from its
        // file; the next save writes the same bytes.
        if (auto *bitmap = dynamic_cast<TMyBitmap *>(image.get()))
            bitmap->HoldAsPixels(fMapBMP);
    } else if (!error.isEmpty()) // empty: the window is closing, which says enough
        fMapImageProblem =
            QCoreApplication::translate("MapImage", "The background image of the site plan cannot be shown.\n%1\n"
                                                    "It stays in the project and is saved with it.")
                .arg(error);
    SetMapImage(std::move(image));
}

void TProject::readContourSelection(BinaryStream &S, int &TestIndex, int &AnalysisIndex, int &DatalistIndex)
{
    TContourSelection selection;
    readContourSelectionFields(S, selection, *FContourMap);
    TestIndex = selection.Test;
    AnalysisIndex = selection.Analysis;
    DatalistIndex = selection.Datalist;
    // The model has no drawdown before pumping starts, and a time that is
    // not a number makes every node NaN: such a time takes the default.
    const double time = selection.Time;
    FContourTime = std::isfinite(time) && time > 0 ? time : DefaultContourTime;
}

void TProject::resolveContourSelection(int TestIndex, int AnalysisIndex, int DatalistIndex)
{
    // Each index is checked against its list before it is used; the contour
    // model can only run on a pumping test.
    if (TestIndex < 0)
        return;
    if (TestIndex >= Count())
        throw damaged(QStringLiteral("contour test %1 of %2 tests").arg(TestIndex).arg(Count()), 0);
    auto *test = dynamic_cast<TPumptest *>(Items(TestIndex));
    if (!test)
        throw damaged(QStringLiteral("contour test %1 is not a pumping test").arg(TestIndex), 0);
    FContourPumptest = test;
    if (AnalysisIndex < 0)
        return;
    if (AnalysisIndex >= test->AnalysisList()->Count())
        throw damaged(QStringLiteral("contour analysis %1 of %2").arg(AnalysisIndex).arg(test->AnalysisList()->Count()), 0);
    FContourAnalysis = test->AnalysisList()->Items(AnalysisIndex);
    if (DatalistIndex < 0)
        return;
    if (DatalistIndex >= FContourAnalysis->Count())
        throw damaged(QStringLiteral("contour data list %1 of %2").arg(DatalistIndex).arg(FContourAnalysis->Count()), 0);
    FContourAnalysisDatalist = FContourAnalysis->Items(DatalistIndex);
}

std::unique_ptr<TProject> TProject::OpenFile(const QString &FileName, QString &ErrorMessage)
{
    ErrorMessage.clear();
    auto project = std::make_unique<TProject>();
    project->SetActiveTest(nullptr);
    project->clearContourSelection();
    project->FreeAll();
    project->Wells->FreeAll();
    try {
        if (!project->LoadFromFile(FileName))
            return nullptr;
    } catch (const std::exception &e) {
        ErrorMessage = QStringLiteral("The file \"%1\" cannot be opened.\r\n%2").arg(FileName, QString::fromUtf8(e.what()));
        return nullptr;
    }
    // Why the background is not shown (MapImageProblem) is for the window
    // to say once it shows the project.
    project->SetActiveTest(project->Count() > 0 ? project->Items(0) : nullptr);
    return project;
}

} // namespace brv
