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
// occurring inside the image data is passed over.
qint64 findLegacyImageEnd(const QByteArray &bytes, qint64 from)
{
    static const QByteArray names[] = {QByteArrayLiteral("\x09TPumptest"), QByteArrayLiteral("\x09TSlugtest")};
    qint64 best = -1;
    for (const QByteArray &name : names) {
        qint64 at = bytes.indexOf(name, from + LegacyImageTrailer);
        while (at >= 0) {
            const auto flag = static_cast<unsigned char>(bytes.at(at - 5));
            std::int32_t count = 0;
            for (int k = 0; k < 4; ++k)
                count |= std::int32_t(static_cast<unsigned char>(bytes.at(at - 4 + k))) << (8 * k);
            if (flag <= 1 && count >= 1)
                break;
            at = bytes.indexOf(name, at + 1);
        }
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best;
}

// Whether what a map block holds behind its image can be read from the
// stream's position on: the symbol colour and the image extents, the
// contour selection and the contour block of the files that have them,
// then the head of the test list (a registered class name for the first
// test; a list without tests ends the file). Each field is read by its own
// reader. With PlausibleIndices, a contour-selection index below -1 or
// beyond what Left, the bytes from the position to the end of the file,
// could hold refuses too. Damage ends in false, never in an error.
bool mapBlockReadsOn(BinaryStream &S, qint64 Left, bool PlausibleIndices)
{
    const qint64 start = S.position();
    try {
        constexpr int colourAndExtents = 4 + 4 * 8;
        S.require(colourAndExtents);
        S.seek(start + colourAndExtents);
        if (FileCarries(5, 6)) {
            for (int i = 0; i < 3; ++i) {
                const std::int32_t index = S.readI32();
                if (PlausibleIndices && (index < -1 || index > Left))
                    return false;
            }
            S.readDouble(); // the contour time
            TCmColorShadedContourMap contours;
            contours.ReadData(S);
        }
        S.readBool();
        const std::int32_t count = S.readI32();
        const qint64 read = S.position() - start;
        if (count == 0)
            return read == Left;
        if (count < 0 || count > Left - read)
            return false;
        const int length = S.readU8();
        return length <= MaxClassNameLength && FindStreamClass(QString::fromLatin1(S.readBytes(length)));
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

// The most bytes mapBlockTailFits looks at: the fixed fields, the two
// texts at their longest, and the first test's class name.
constexpr qint64 MapBlockTailReach = 4 + 4 * 8 + 3 * 4 + 8 + 40 + 14 + 4 + 2 * MaxSearchedTextChars + 4 +
                                     2 * MaxSearchedTextChars + 12 + 29 + 2 * 4 + 1 + 4 + 1 + MaxClassNameLength;

// mapBlockReadsOn on the bytes Tail from the position on (Left of them up
// to the end of the stream), in bytes already read, and on no more than
// MapBlockTailReach of them: a length a reader meets is checked against
// that window before what it counts is read, so that a candidate costs
// no more than the window whatever its bytes say. It also refuses
// contour-selection indices that no file could hold. What it accepts,
// mapBlockGoesOnAt accepts too (the same readers on the start of the same
// bytes), so that the search reads a map block in full only where one is.
bool mapBlockTailFits(QByteArrayView Tail, qint64 Left)
{
    BinaryStream S(Tail.first(std::min<qint64>(Tail.size(), MapBlockTailReach)));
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
        const QByteArray window = S.readBytes(std::min(S.size() - first, range.Last - range.First + MapBlockTailReach));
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
    S.writeI32(static_cast<std::int32_t>(FMapSymbolColor));
    S.writeDouble(fMapImgXMin);
    S.writeDouble(fMapImgXMax);
    S.writeDouble(fMapImgYMin);
    S.writeDouble(fMapImgYMax);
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
    S.writeI32(testIndex);
    S.writeI32(analysisIndex);
    S.writeI32(datalistIndex);
    S.writeDouble(FContourTime);
    FContourMap->WriteData(S);

    TObjectList::WriteData(S);
}

void TProject::SaveToFile(const QString &FileName, bool CreateBackup) const
{
    auto fail = [](const QString &name, const QFileDevice &f) {
        return StreamError(QStringLiteral("Cannot save \"%1\": %2").arg(name, f.errorString()));
    };

    // The project is written straight into a new file beside the old one,
    // which takes its place only once the project has been written
    // completely: nothing on disk is touched before, and a large
    // background goes out a band of rows at a time from its pixels rather
    // than as a copy of the whole file in memory.
    QSaveFile target(FileName);
    if (!target.open(QIODevice::WriteOnly))
        throw fail(FileName, target);
    try {
        BinaryStream s(&target);
        WriteData(s);
    } catch (const StreamError &) {
        if (target.error() != QFileDevice::NoError)
            throw fail(FileName, target);
        throw;
    }
    if (!target.flush())
        throw fail(FileName, target);

    // The backup is a copy of the previous file, itself written beside its
    // place and renamed, so that an earlier backup survives a failed copy.
    if (CreateBackup && QFileInfo::exists(FileName)) {
        const QString backupName = BackupFileName(FileName);
        QFile previous(FileName);
        QSaveFile backup(backupName);
        if (!previous.open(QIODevice::ReadOnly))
            throw fail(FileName, previous);
        if (!backup.open(QIODevice::WriteOnly))
            throw fail(backupName, backup);
        // The copy must be no more readable than the file it keeps: set the
        // permissions before any content is written, or the backup would
        // take the defaults (or an older backup's own mode).
        if (!backup.setPermissions(previous.permissions()))
            throw fail(backupName, backup);
        while (!previous.atEnd()) {
            const QByteArray chunk = previous.read(1 << 20);
            if (chunk.isEmpty() && previous.error() != QFileDevice::NoError)
                throw fail(FileName, previous);
            if (backup.write(chunk) != chunk.size())
                throw fail(backupName, backup);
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
    FMapSymbolColor = static_cast<TColor>(S.readI32());
    fMapImgXMin = S.readDouble();
    fMapImgXMax = S.readDouble();
    fMapImgYMin = S.readDouble();
    fMapImgYMax = S.readDouble();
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
        // behind it, so such a file (of 5.0 to 5.4) is read whole here.
        const qint64 from = S.position();
        S.seek(0);
        const QByteArray all = S.readBytes(S.size());
        const qint64 nameAt = findLegacyImageEnd(all, from);
        if (nameAt < 0)
            throw damaged(QStringLiteral("no test behind the map image"), from);
        const qint64 length = nameAt - LegacyImageTrailer - from;
        QByteArray block;
        {
            BinaryStream b(&block);
            b.writeI32(static_cast<std::int32_t>(Format == mfJPEG ? length : length + 4));
            b.writeBytes(all.mid(from, length));
            b.seek(0);
            image->ReadData(b);
        }
        S.seek(from + length);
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
    TestIndex = S.readI32();
    AnalysisIndex = S.readI32();
    DatalistIndex = S.readI32();
    // The model has no drawdown before pumping starts, and a time that is
    // not a number makes every node NaN: such a time takes the default.
    const double time = S.readDouble();
    FContourTime = std::isfinite(time) && time > 0 ? time : DefaultContourTime;
    FContourMap->ReadData(S);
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
