#pragma once
// The program's version record: the four numbers of the program's version
// and its product texts, read once at start from the version the build
// gives the program. The welcome page, the About box and the update check
// show it.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace brv {

struct TVersionInfo {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
    /// The table's key (language and code page), then the values of the ten
    /// standard keys in their order (TextKeys()).
    QStringList texts;
    /// The version was found and read.
    bool read = false;

    /// The value of "ProductName", empty when not read.
    QString ProductName() const;
    /// "V. major.minor.release.build"; "V. 6.2" (the short version text)
    /// when the record was not read.
    QString VersionText() const;
    /// "V. major.minor.release.build"; empty when the record was not read.
    QString WelcomeVersionText() const;

    /// The ten standard keys of the text table in their stored order.
    static QStringList TextKeys();
};

/// The one record of the run.
TVersionInfo &VersionInfo();

/// The version the build set ("6.2", from the project's version).
QString BuildVersion();

/// Fills the record from a version text of up to four dot-separated
/// numbers (the build's version by default); an empty or malformed text
/// leaves it cleared and unread.
void ReadVersionInfo(const QString &version = BuildVersion());

} // namespace brv
