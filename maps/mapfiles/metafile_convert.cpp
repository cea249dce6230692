#include "maps/mapfiles/metafile_convert.h"

#include "maps/mapfiles/map_image_decode.h"
#include "platform/helper_program.h"
#include "platform/metafile_reply.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

constexpr int StartTimeoutMs = 10'000;
constexpr int PollMs = 20;

// Little-endian words of a header.
quint32 u32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// What the header says before anything is handed to a library: the magic
// numbers, and a declared length that the bytes really hold (a metafile
// that claims a gigabyte in a hundred bytes is damaged).
bool headerLooksSound(const QByteArray &b, bool enhanced, QString &error)
{
    if (enhanced) {
        // EMR_HEADER: type 1, its size, bounds, frame, " EMF", version,
        // the file's length in bytes.
        if (b.size() < 88 || u32(b, 0) != 1 || u32(b, 40) != 0x464D4520) {
            error = tr("The file is not an enhanced metafile.");
            return false;
        }
        if (u32(b, 48) > quint32(b.size())) {
            error = tr("The metafile is damaged: it declares %1 bytes but holds %2.").arg(u32(b, 48)).arg(b.size());
            return false;
        }
        return true;
    }
    // Placeable header (22 bytes, key 9AC6CDD7) and the metafile header
    // behind it, whose mtSize counts 16-bit words.
    if (b.size() < 40 || u32(b, 0) != 0x9AC6CDD7u) {
        error = tr("The file is not a placeable Windows metafile.");
        return false;
    }
    const qint64 declared = qint64(u32(b, 22 + 6)) * 2;
    if (declared + 22 > b.size()) {
        error = tr("The metafile is damaged: it declares %1 bytes but holds %2.").arg(declared + 22).arg(b.size());
        return false;
    }
    if (u16(b, 14) == 0) { // units per inch
        error = tr("The metafile is damaged: it has no scale.");
        return false;
    }
    return true;
}

QString refusalText(MetafileRefusal r)
{
    switch (r) {
    case MetafileRefusal::NoExtent: return tr("The metafile has no extent.");
    case MetafileRefusal::TooLarge: return tr("The metafile is too large to be shown.");
    case MetafileRefusal::Shape: return tr("The metafile's picture is too narrow to be shown.");
    case MetafileRefusal::Memory: return tr("The metafile needs more memory than a background may take.");
    case MetafileRefusal::Painting:
        return tr("The metafile paints over its picture too many times to be drawn in reasonable time.");
    default: return tr("The metafile is damaged or of a kind that cannot be read.");
    }
}

} // namespace

qint64 MaxMetafileReplyBytes(qint64 maxPixels) { return MetafileReplyStart.size() + 48 + maxPixels * 4; }

MetafileReplyKind ParseMetafileReply(const QByteArray &reply, qint64 maxPixels, QImage &pixels, QByteArray &word,
                                     QSize *frame)
{
    if (!reply.startsWith(MetafileReplyStart))
        return MetafileReplyKind::Damaged;
    const qsizetype lineStart = MetafileReplyStart.size();
    const qsizetype lineEnd = reply.indexOf('\n', lineStart);
    if (lineEnd < 0 || lineEnd - lineStart > 48)
        return MetafileReplyKind::Damaged;
    const QList<QByteArray> f = reply.mid(lineStart, lineEnd - lineStart).split(' ');
    if (f.size() == 2 && f[0] == "E" && lineEnd + 1 == reply.size()) {
        word = f[1];
        return MetafileReplyKind::Refused;
    }
    if (f.size() != 5 || f[0] != "P")
        return MetafileReplyKind::Damaged;
    const auto pw = ReplyDecimal(f[1]);
    const auto ph = ReplyDecimal(f[2]);
    const auto fw = ReplyDecimal(f[3]);
    const auto fh = ReplyDecimal(f[4]);
    if (!pw || !ph || !fw || !fh)
        return MetafileReplyKind::Damaged;
    const qint64 w = *pw;
    const qint64 h = *ph;
    if (w < 1 || h < 1 || w > MaxMetafileSide || h > MaxMetafileSide || w * h > maxPixels ||
        reply.size() - (lineEnd + 1) != w * h * 4)
        return MetafileReplyKind::Damaged;
    // A picture is never drawn larger than its frame.
    if (*fw < w || *fh < h || *fw > quint32(std::numeric_limits<int>::max()) ||
        *fh > quint32(std::numeric_limits<int>::max()))
        return MetafileReplyKind::Damaged;
    QImage image(int(w), int(h), QImage::Format_RGB32);
    if (image.isNull())
        return MetafileReplyKind::Damaged;
    const char *row = reply.constData() + lineEnd + 1;
    for (int y = 0; y < image.height(); ++y, row += w * 4) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::memcpy(line, row, size_t(w) * 4);
        // The format holds opaque pixels only.
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    pixels = image;
    if (frame)
        *frame = QSize(int(*fw), int(*fh));
    return MetafileReplyKind::Pixels;
}

namespace {

const QString MetafileProgramName = QStringLiteral("brivanto-metafile");

// The program a ScopedMetafileProgram names; empty: the helper's own place.
QString &metafileProgramInPlace()
{
    static QString program;
    return program;
}

// The folder of the running program that a ScopedMetafileProgram names;
// empty: the real one.
QString &programFolderInPlace()
{
    static QString folder;
    return folder;
}

// Why the renderer cannot be started when it is not there: the places it
// was looked for.
QString missingProgramText(const QString &program)
{
    const QStringList places = program == MetafileProgram() ? MetafileProgramPlaces() : QStringList{program};
    if (places.size() == 2)
        return tr("The program %1, which draws metafiles, is missing. It was looked for as\n%2\nand as\n%3")
            .arg(MetafileProgramName, QDir::toNativeSeparators(places[0]), QDir::toNativeSeparators(places[1]));
    return tr("The metafile cannot be shown: the program %1 is missing.").arg(QDir::toNativeSeparators(program));
}

} // namespace

QStringList MetafileProgramPlaces()
{
    if (!metafileProgramInPlace().isEmpty())
        return {metafileProgramInPlace()};
    return HelperProgramPlaces(MetafileProgramName, programFolderInPlace());
}

QString MetafileProgram() { return FirstHelperProgram(MetafileProgramPlaces()); }

ScopedMetafileProgram::ScopedMetafileProgram(const QString &program)
    : m_previous(metafileProgramInPlace()), m_previousFolder(programFolderInPlace())
{
    metafileProgramInPlace() = program;
}

ScopedMetafileProgram::ScopedMetafileProgram(const ProgramFolder &folder)
    : m_previous(metafileProgramInPlace()), m_previousFolder(programFolderInPlace())
{
    metafileProgramInPlace().clear();
    programFolderInPlace() = folder.path;
}

ScopedMetafileProgram::~ScopedMetafileProgram()
{
    metafileProgramInPlace() = m_previous;
    programFolderInPlace() = m_previousFolder;
}

bool RenderMetafileInChild(const QByteArray &bytes, bool enhanced, QImage &pixels, QString &error,
                           const MetafileLimits &limits, const QString &program, QSize *frame)
{
    if (!headerLooksSound(bytes, enhanced, error))
        return false;
    if (!QFileInfo(program).isExecutable()) {
        error = missingProgramText(program);
        return false;
    }
    const qint64 maxPixels = std::clamp<qint64>(limits.maxPixels, 1, qint64(1) << 28);
    const qint64 cpuSeconds = std::max<qint64>(1, (qint64(limits.timeoutMs) + 999) / 1000 + 1);
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments({enhanced ? QStringLiteral("emf") : QStringLiteral("wmf"), QString::number(maxPixels),
                       QString::number(std::max<qint64>(limits.maxChildMemory, 1 << 20)),
                       QString::number(std::min<qint64>(cpuSeconds, 3600))});
    proc.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    StartHelperProcess(proc);
    if (!proc.waitForStarted(StartTimeoutMs)) {
        error = tr("The metafile cannot be shown: the program %1 cannot be started (%2).")
                    .arg(QDir::toNativeSeparators(program), proc.errorString());
        return false;
    }
    proc.write(bytes);
    proc.closeWriteChannel();
    const qint64 cap = MaxMetafileReplyBytes(maxPixels);
    QByteArray reply;
    // The window goes on painting while the renderer works, and the user
    // may give up on it.
    const std::unique_ptr<WaitProgress> wait = ui().StartWait(tr("Drawing the metafile of the background..."));
    const HelperOutput ended = CollectHelperOutput(proc, clock, cap, limits.timeoutMs, PollMs, StartTimeoutMs, reply,
                                                   [&wait] { return wait->StillWanted(); });
    if (ended == HelperOutput::TimedOut) {
        error = tr("The metafile could not be drawn within the %1 seconds that a background may take.")
                    .arg(limits.timeoutMs / 1000.0);
        return false;
    }
    if (ended == HelperOutput::Stopped) {
        // A close of the window stops the drawing too, and the window then
        // closes as it would at any other time: a word about a cancel that
        // the user did not ask for would only stand in its way.
        error = wait->ClosingWindow() ? QString() : tr("Drawing the metafile was cancelled.");
        return false;
    }
    if (ended == HelperOutput::TooLong || reply.size() > cap) {
        error = refusalText(MetafileRefusal::Damaged);
        return false;
    }
    QByteArray word;
    switch (ParseMetafileReply(reply, maxPixels, pixels, word, frame)) {
    case MetafileReplyKind::Pixels:
        if (proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
            return true;
        pixels = QImage();
        break;
    case MetafileReplyKind::Refused: error = refusalText(MetafileRefusalFromWord(word)); return false;
    case MetafileReplyKind::Damaged: break;
    }
    // A renderer that ends without its answer ran into something it could
    // not handle: a damaged metafile, or one that needs more memory than it
    // has (an allocation fails where nothing catches it).
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        error = tr("The metafile could not be drawn: its renderer stopped before it was done. The metafile is damaged, "
                   "or it needs more than the %1 MB of memory that a background may take.")
                    .arg(limits.maxChildMemory / (1024 * 1024));
    else
        error = refusalText(MetafileRefusal::Damaged);
    return false;
}

bool DecodeMetafileBytes(const QByteArray &bytes, bool enhanced, TDecodedMapImage &out, QString &error)
{
    MetafileLimits limits;
    limits.maxPixels = MaxMetafilePixels;
    QImage pixels;
    QSize frame;
    if (!RenderMetafileInChild(bytes, enhanced, pixels, error, limits, MetafileProgram(), &frame))
        return false;
    // The picture's own size, which a drawing too costly to be drawn at it
    // (or too large for the pixels a background may have) is drawn smaller
    // than: the world extents that the pixels are stretched over.
    out.Pixels = pixels;
    out.Declared = frame;
    return true;
}

} // namespace brv
