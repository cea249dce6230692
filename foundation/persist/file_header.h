#pragma once
// Project-file header (signature and version) and the version of the file
// that is being read, which every class reader consults for the fields that
// later versions added.
#include "platform/binary_stream.h"

#include <QByteArray>
#include <QString>

namespace brv {

/// Version written into every new file; also the highest version accepted.
inline constexpr int CurrentFileVersionMajor = 6;
inline constexpr int CurrentFileVersionMinor = 2;

/// Signature of a normal project file and of the reduced edition's files
/// (the text of the short string, without its length byte).
inline const QByteArray FileSignature = QByteArrayLiteral("Fontavel");
inline const QByteArray ExpressFileSignature = QByteArrayLiteral("BrivantoExpress");

/// Major version of the file being read; the current version when no file
/// is being read.
int FileVersionMajor();
/// Minor version of the file being read; the current version when no file
/// is being read.
int FileVersionMinor();

/// True when the file being read is of version major.minor or later.
/// Only majors 5 and 6 are ever accepted, so FileCarries(5, n) is the
/// "5.n and later" gate: major 6, or major 5 with minor at least n.
bool FileCarries(int major, int minor);

/// Holds the file-version state for the duration of a read and puts the
/// previous state back when it goes out of scope, also when the read
/// throws. Construct it before reading the header, then Set the version
/// the header gave.
class TFileVersionScope {
public:
    /// Saves the state and sets the current version.
    TFileVersionScope();
    /// Saves the state and sets the given version.
    TFileVersionScope(int major, int minor);
    ~TFileVersionScope();
    TFileVersionScope(const TFileVersionScope &) = delete;
    TFileVersionScope &operator=(const TFileVersionScope &) = delete;

    /// Makes major.minor the version of the file being read.
    void Set(int major, int minor);

private:
    int m_savedMajor;
    int m_savedMinor;
};

/// Writes the header: the signature as a short string, then major and
/// minor as int32.
void WriteFileHeader(BinaryStream &s, const QByteArray &signature, int major = CurrentFileVersionMajor,
                     int minor = CurrentFileVersionMinor);

/// Outcome of reading a header: whether it was accepted and, when it was
/// refused for its signature or version, the message for the user (empty
/// when the stream ended early, which is refused silently).
struct THeaderCheck {
    bool Accepted = false;
    QString Message;
};

/// Reads and checks a header at the stream's position. On entry major and
/// minor hold the highest version accepted; on acceptance they receive the
/// file's version and the stream stands behind the header; on refusal they
/// are unchanged and the stream position is unspecified.
THeaderCheck ReadFileHeader(BinaryStream &s, const QByteArray &signature, int &major, int &minor);

/// ReadFileHeader, and with showMessages set the refusal message is shown to
/// the user as a modal error box with an OK button (through ui()).
bool CheckFileHeader(BinaryStream &s, const QByteArray &signature, int &major, bool showMessages, int &minor);

/// Whether the bytes at offset equal text, one byte per character. A text
/// that would end exactly at the end of the stream is not found; read
/// errors give false. The position is left behind the bytes read.
bool StreamHasTextAt(BinaryStream &s, qint64 offset, const QByteArray &text);

} // namespace brv
