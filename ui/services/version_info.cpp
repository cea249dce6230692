#include "ui/services/version_info.h"

#include <limits>

// The build passes the project's version to this file alone.
#ifndef BRIVANTO_VERSION
#define BRIVANTO_VERSION ""
#endif

namespace brv {

namespace {

const QString kShortVersion = QStringLiteral("6.2");

} // namespace

QStringList TVersionInfo::TextKeys()
{
    return {QStringLiteral("CompanyName"),      QStringLiteral("FileDescription"), QStringLiteral("FileVersion"),
            QStringLiteral("InternalName"),     QStringLiteral("LegalCopyright"),  QStringLiteral("LegalTrademarks"),
            QStringLiteral("OriginalFilename"), QStringLiteral("ProductName"),     QStringLiteral("ProductVersion"),
            QStringLiteral("Comments")};
}

QString TVersionInfo::ProductName() const
{
    const qsizetype at = 1 + TextKeys().indexOf(QStringLiteral("ProductName"));
    return read && at < texts.size() ? texts[at] : QString();
}

QString TVersionInfo::WelcomeVersionText() const
{
    if (!read)
        return QString();
    return QStringLiteral("V. %1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

QString TVersionInfo::VersionText() const
{
    return read ? WelcomeVersionText() : QStringLiteral("V. ") + kShortVersion;
}

TVersionInfo &VersionInfo()
{
    static TVersionInfo info;
    return info;
}

QString BuildVersion() { return QStringLiteral(BRIVANTO_VERSION); }

void ReadVersionInfo(const QString &version)
{
    TVersionInfo &info = VersionInfo();
    info = TVersionInfo{};
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (version.trimmed().isEmpty() || parts.size() > 4)
        return;
    std::uint16_t numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok);
        if (!ok || n > std::numeric_limits<std::uint16_t>::max())
            return;
        numbers[i] = static_cast<std::uint16_t>(n);
    }
    info.major = numbers[0];
    info.minor = numbers[1];
    info.release = numbers[2];
    info.build = numbers[3];
    const QString full =
        QStringLiteral("%1.%2.%3.%4").arg(info.major).arg(info.minor).arg(info.release).arg(info.build);
    // Key: US English, Unicode.
    info.texts = {QStringLiteral("040904B0"),
                  QStringLiteral("Castemir Hydrosoftware"),
                  QStringLiteral("Evaluation of hydrogeological field tests"),
                  full,
                  QStringLiteral("brivanto"),
                  QStringLiteral("GPL-2.0-or-later"),
                  QString(),
                  QStringLiteral("brivanto"),
                  QStringLiteral("Brivanto"),
                  QStringLiteral("%1.%2").arg(info.major).arg(info.minor),
                  QString()};
    info.read = true;
}

} // namespace brv
