#pragma once
// A read-only buffer that counts the bytes read from it, for the checks of
// what a reader costs. It is unbuffered, so that what is counted is what
// the reader asked for.
#include <QBuffer>

#include <algorithm>

namespace brv::test {

class CountingBuffer : public QBuffer {
public:
    explicit CountingBuffer(QByteArray *bytes) : QBuffer(bytes) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 bytesRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(n, 0);
        return n;
    }
};

} // namespace brv::test
