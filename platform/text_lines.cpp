/*
 * Single forward pass that copies out the text between line ends, keeping empty lines.
 */
#include "platform/text_lines.h"

namespace brv {

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Without this skip, the LF in "a\r\nb" would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // An empty text gives an empty list.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace brv
