#include "foundation/persist/file_header.h"

#include "foundation/persist/stream_helpers.h"
#include "platform/ui_service.h"

namespace brv {

namespace {
int g_fileVersionMajor = CurrentFileVersionMajor;
int g_fileVersionMinor = CurrentFileVersionMinor;

// Size of the fixed signature field of the old header layout.
constexpr int kLegacySignatureField = 256;

QByteArray shortString(const QByteArray &text)
{
    QByteArray out;
    out.append(static_cast<char>(static_cast<unsigned char>(text.size())));
    out.append(text);
    return out;
}
} // namespace

int FileVersionMajor() { return g_fileVersionMajor; }
int FileVersionMinor() { return g_fileVersionMinor; }

bool FileCarries(int major, int minor)
{
    return g_fileVersionMajor > major || (g_fileVersionMajor == major && g_fileVersionMinor >= minor);
}

TFileVersionScope::TFileVersionScope() : TFileVersionScope(CurrentFileVersionMajor, CurrentFileVersionMinor) {}

TFileVersionScope::TFileVersionScope(int major, int minor)
    : m_savedMajor(g_fileVersionMajor), m_savedMinor(g_fileVersionMinor)
{
    Set(major, minor);
}

TFileVersionScope::~TFileVersionScope()
{
    g_fileVersionMajor = m_savedMajor;
    g_fileVersionMinor = m_savedMinor;
}

void TFileVersionScope::Set(int major, int minor)
{
    g_fileVersionMajor = major;
    g_fileVersionMinor = minor;
}

void WriteFileHeader(BinaryStream &s, const QByteArray &signature, int major, int minor)
{
    WriteShortStringBytes(s, signature);
    s.writeI32(major);
    s.writeI32(minor);
}

THeaderCheck ReadFileHeader(BinaryStream &s, const QByteArray &signature, int &major, int &minor)
{
    const QByteArray expected = shortString(signature);
    QByteArray lastSignature;
    std::int32_t readMajor = 0;
    std::int32_t readMinor = 0;
    try {
        lastSignature = s.readBytes(expected.size());
        readMajor = s.readI32();
        readMinor = s.readI32();
        if (lastSignature == expected && readMajor == major && readMinor <= minor) {
            major = readMajor;
            minor = readMinor;
            return {true, {}};
        }

        // Old files carry the signature in a fixed 256-byte field; a newer
        // file in the current layout passes this signature test too and so
        // ends in the version-conflict message with its own numbers.
        s.seek(0);
        const QByteArray field = s.readBytes(kLegacySignatureField);
        const std::int32_t legacyMajor = s.readI32();
        const std::int32_t legacyMinor = s.readI32();
        const int length = static_cast<unsigned char>(field.at(0));
        lastSignature = field.left(length + 1);
        if (lastSignature == expected && legacyMajor == 5) {
            major = legacyMajor;
            minor = legacyMinor;
            return {true, {}};
        }
    } catch (const StreamError &) {
        // Too short for either layout. A file that does not even begin with
        // our signature (a text file, an empty file) is foreign and says so;
        // one that does is a damaged file of ours and is refused quietly, as
        // the caller reports the failed read.
        if (lastSignature != expected)
            return {false, QStringLiteral("This is not a valid Fontavel file!")};
        return {false, {}};
    }

    if (lastSignature != expected)
        return {false, QStringLiteral("This is not a valid Fontavel file!")};
    return {false, QStringLiteral("Version conflict - unable to open the file!\r\n"
                                  "The file is version %1.%2\r\n"
                                  "This software supports up to version %3.%4.\r\n"
                                  "Please check for updates.")
                       .arg(readMajor)
                       .arg(readMinor)
                       .arg(major)
                       .arg(minor)};
}

bool CheckFileHeader(BinaryStream &s, const QByteArray &signature, int &major, bool showMessages, int &minor)
{
    const THeaderCheck check = ReadFileHeader(s, signature, major, minor);
    if (!check.Accepted && showMessages && !check.Message.isEmpty())
        ui().MessageBox(check.Message, QString(), mtError, mbOK);
    return check.Accepted;
}

bool StreamHasTextAt(BinaryStream &s, qint64 offset, const QByteArray &text)
{
    try {
        if (offset < 0 || offset + text.size() >= s.size())
            return false;
        s.seek(offset);
        return s.readBytes(text.size()) == text;
    } catch (const StreamError &) {
        return false;
    }
}

} // namespace brv
