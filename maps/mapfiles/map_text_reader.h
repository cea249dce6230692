#pragma once
// Line and number reading shared by the map-file readers: a buffered reader
// that keeps at most 255 characters of a line (a line of any length costs no
// memory), and number conversion in the C locale that refuses "nan", "inf",
// hexadecimal forms and anything out of the double range.
#include <QIODevice>

#include <cstdint>
#include <string_view>

namespace brv::mapfiles {

class TextLineReader {
public:
    explicit TextLineReader(QIODevice *device) : dev(device) {}

    /// True when only line breaks (or nothing) remain.
    bool AtEnd();
    /// The next line without its line break, CR dropped, cut to 255
    /// characters. With skipBreaks, line breaks before the first character
    /// are skipped, so an empty line is never returned.
    std::string_view Line(bool skipBreaks);
    /// True at the very end of the data.
    bool Exhausted();

private:
    int next();
    int peek();
    QIODevice *dev;
    char buf[1 << 16];
    qint64 pos = 0, len = 0;
    bool done = false;
    char line[256];
};

std::string_view Trim(std::string_view s);
/// A decimal number ("1.5", "-2e3", "+.5"); false for anything else.
bool ParseDouble(std::string_view s, double &v);
/// A decimal integer that fits 32 bits.
bool ParseInt(std::string_view s, int &v);

} // namespace brv::mapfiles
