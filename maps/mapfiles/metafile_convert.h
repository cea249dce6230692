#pragma once
// Windows and enhanced metafiles as SVG text. Metafile bytes come from
// project files and from files the user picks, and the converting libraries
// (libwmf, libemf2svg) are old C code; the conversion therefore runs in a
// child process with a memory limit and a deadline, and its output is
// capped. A crash or a hang of the library costs the child, never the
// program.
#include <QByteArray>
#include <QString>

namespace brv {

/// Bounds of one conversion.
struct MetafileLimits {
    int timeoutMs = 10000;                   // the child is killed after this
    qint64 maxSvgBytes = qint64(64) << 20;   // longer output is refused
    qint64 maxChildMemory = qint64(1) << 30; // address space of the child
};

/// Converts a placeable Windows metafile (enhanced = false) or an enhanced
/// metafile into SVG. False with a message for the user when the bytes are
/// not such a metafile, the converter failed, ran out of time or memory, or
/// wrote too much.
bool ConvertMetafileToSvg(const QByteArray &bytes, bool enhanced, QByteArray &svg, QString &error,
                          const MetafileLimits &limits = {});

} // namespace brv
