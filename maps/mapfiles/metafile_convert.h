#pragma once
// Windows and enhanced metafiles as pixels. Metafile bytes come from project
// files and from files the user picks; the converters (libwmf, libemf2svg)
// copy parts of a metafile into their SVG unchecked, so that SVG is the
// metafile's to write. It is therefore converted and rendered by the
// separate program brivanto-metafile, under limits of memory, time and
// output, and this program takes back only a checked pixel image: nothing a
// metafile says reaches a renderer here.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace brv {

/// Bounds of one rendering.
struct MetafileLimits {
    int timeoutMs = 10000;                   // the child is killed after this
    qint64 maxChildMemory = qint64(1) << 30; // address space beyond what the child has at its start
    qint64 maxPixels = qint64(16) << 20;     // the picture is scaled down to this
};

/// brivanto-metafile beside the running program or in the prefix's
/// lib/brivanto (never from the search path), unless a
/// ScopedMetafileProgram names another.
QString MetafileProgram();

/// Where MetafileProgram looks, in its order (the one program that a
/// ScopedMetafileProgram names).
QStringList MetafileProgramPlaces();

/// Names another program as MetafileProgram while it lives: tests use it
/// for a renderer that is missing or misbehaves where the program itself
/// looks for one (at the opening of a project, say). Given a ProgramFolder,
/// the renderer is looked for where it would be if the running program
/// stood in that folder.
class ScopedMetafileProgram {
public:
    struct ProgramFolder {
        QString path;
    };
    explicit ScopedMetafileProgram(const QString &program);
    explicit ScopedMetafileProgram(const ProgramFolder &folder);
    ~ScopedMetafileProgram();
    ScopedMetafileProgram(const ScopedMetafileProgram &) = delete;
    ScopedMetafileProgram &operator=(const ScopedMetafileProgram &) = delete;

private:
    QString m_previous;
    QString m_previousFolder;
};

/// Renders a placeable Windows metafile (enhanced = false) or an enhanced
/// metafile into pixels, white underneath, at its own size within
/// limits.maxPixels. False with a message for the user when the bytes are
/// not such a metafile, the renderer refused it, failed, ran out of time or
/// memory, or answered anything but a well-formed picture, or the user
/// stopped the wait for it (ui().StartWait: the program stays responsive
/// while the renderer works); the error is empty when the wait ended because
/// the user closed the window, which then closes without a word about the
/// drawing. frame, when given, receives the picture's own
/// size in pixels, which the pixels may be smaller than (drawn within
/// limits.maxPixels, or smaller for the work their drawing costs).
bool RenderMetafileInChild(const QByteArray &bytes, bool enhanced, QImage &pixels, QString &error,
                           const MetafileLimits &limits = {}, const QString &program = MetafileProgram(),
                           QSize *frame = nullptr);

/// What a reply of brivanto-metafile says.
enum class MetafileReplyKind { Pixels, Refused, Damaged };

/// Reads a complete reply: the picture (at most maxPixels, no side longer
/// than the renderer's, exactly as many bytes as it declares) and its frame
/// (no smaller than the picture), or the word of a refusal.
MetafileReplyKind ParseMetafileReply(const QByteArray &reply, qint64 maxPixels, QImage &pixels, QByteArray &word,
                                     QSize *frame = nullptr);

/// The longest reply for maxPixels.
qint64 MaxMetafileReplyBytes(qint64 maxPixels);

} // namespace brv
