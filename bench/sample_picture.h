#pragma once
// A small background for the project benchmarks: its decoding is quick, so
// that their figures are those of reading and writing the project.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace brv::bench {

/// A dark green picture of 64 x 48 pixels in the file format named by
/// format ("BMP", "JPG").
inline QByteArray SamplePicture(const char *format)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace brv::bench
