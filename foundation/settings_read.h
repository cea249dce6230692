#pragma once
// Reading single settings so that a damaged value never stops the program:
// a value of the wrong stored type, or one the store cannot read, keeps the
// current value (the built-in default at start).
#include "platform/ini_access.h"
#include "platform/settings_store.h"

#include <QString>

namespace brv {

inline void ReadSetting(const IniAccess &ini, const QString &section, const QString &ident, QString &value)
{
    try {
        value = ini.ReadString(section, ident, value);
    } catch (const SettingsError &) {
    }
}

inline void ReadSetting(const IniAccess &ini, const QString &section, const QString &ident, int &value)
{
    try {
        value = ini.ReadInteger(section, ident, value);
    } catch (const SettingsError &) {
    }
}

inline void ReadSetting(const IniAccess &ini, const QString &section, const QString &ident, bool &value)
{
    try {
        value = ini.ReadBool(section, ident, value);
    } catch (const SettingsError &) {
    }
}

inline void ReadSetting(const IniAccess &ini, const QString &section, const QString &ident, double &value)
{
    try {
        value = ini.ReadFloat(section, ident, value);
    } catch (const SettingsError &) {
    }
}

} // namespace brv
