#pragma once
// Numbers in the replies of the helper programs (brivanto-xlsreader,
// brivanto-metafile): plain decimal digits, nothing else.
#include <QByteArrayView>

#include <optional>

namespace brv {

/// A decimal number of at most ten digits that fits 32 bits; nothing for
/// anything else (signs, spaces, an empty text).
inline std::optional<quint32> ReplyDecimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    quint64 v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        v = v * 10 + static_cast<quint64>(ch - '0');
    }
    if (v > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<quint32>(v);
}

} // namespace brv
