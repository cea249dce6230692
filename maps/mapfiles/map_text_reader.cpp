/*
 * Hands out a device's bytes as lines through a 64 KiB buffer, and converts text to numbers. The
 * end tests and line reading all draw on next(), so they share one position and one end flag.
 * AtEnd() consumes the line breaks it passes, so a caller to whom empty lines matter needs
 * Exhausted(). The number parsers leave their output untouched on failure.
 */
#include "maps/mapfiles/map_text_reader.h"

#include <charconv>
#include <cmath>

namespace brv::mapfiles {

int TextLineReader::next()
{
    if (pos >= len) {
        if (done)
            return -1;
        len = dev->read(buf, sizeof buf);
        pos = 0;
        if (len <= 0) {
            len = 0;
            done = true;
            return -1;
        }
    }
    // Unsigned, so that a byte 0xFF gives 255 and not the -1 that marks the end.
    return static_cast<unsigned char>(buf[pos++]);
}

int TextLineReader::peek()
{
    const int c = next();
    if (c >= 0)
        --pos;
    return c;
}

bool TextLineReader::Exhausted() { return peek() < 0; }

bool TextLineReader::AtEnd()
{
    for (;;) {
        const int c = peek();
        if (c < 0)
            return true;
        if (c != '\r' && c != '\n')
            return false;
        ++pos;
    }
}

// The view points into the member buffer, so the next call overwrites it.
std::string_view TextLineReader::Line(bool skipBreaks)
{
    int n = 0;
    int c = next();
    if (skipBreaks)
        while (c == '\r' || c == '\n')
            c = next();
    while (c >= 0 && c != '\n') {
        // Characters past the 255th are still read, so the next call starts on a new line.
        if (c != '\r' && n < 255)
            line[n++] = static_cast<char>(c);
        c = next();
    }
    return {line, static_cast<std::size_t>(n)};
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ParseDouble(std::string_view s, double &v)
{
    if (s.empty())
        return false;
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return false;
    const char *b = s.data();
    const char *e = s.data() + s.size();
    // from_chars takes no leading plus; "+-5" keeps its plus and is thus refused, not read as -5.
    if (*b == '+' && e - b > 1 && b[1] != '-' && b[1] != '+')
        ++b;
    double r = 0;
    const auto res = std::from_chars(b, e, r, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != e || !std::isfinite(r))
        return false;
    v = r;
    return true;
}

bool ParseInt(std::string_view s, int &v)
{
    if (s.empty())
        return false;
    const char *b = s.data();
    const char *e = s.data() + s.size();
    if (*b == '+' && e - b > 1 && b[1] != '-')
        ++b;
    std::int32_t r = 0;
    const auto res = std::from_chars(b, e, r, 10);
    if (res.ec != std::errc() || res.ptr != e)
        return false;
    v = r;
    return true;
}

} // namespace brv::mapfiles
