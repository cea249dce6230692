#include "charts/pointer_style.h"

#include "foundation/settings_read.h"
#include "platform/settings_store.h"

namespace brv {

namespace {

const QString kSection = QStringLiteral("Pointers");

// A value of the wrong stored type keeps what the item had.
int readInt(const SettingsIni &ini, const QString &ident, int current)
{
    ReadSetting(ini, kSection, ident, current);
    return current;
}

} // namespace

void TPointerStyle::Assign(const TPointerStyle *Source)
{
    if (!Source)
        return;
    FColor = Source->FColor;
    FSize = Source->FSize;
    FStyle = Source->FStyle;
}

TPointerStyleList::TPointerStyleList() : TObjectListOf<TPointerStyle>(true, 20)
{
    struct Default {
        TColor color;
        TMarkerShape shape;
    };
    static const Default defaults[] = {
        {clBlue, msRectangle},   {clRed, msCircle},         {clGreen, msTriangle}, {clFuchsia, msInvertTriangle},
        {clTeal, msCross},       {clOlive, msRectangle},    {clNavy, msCircle},    {clMaroon, msTriangle},
        {clBlue, msInvertTriangle}, {clRed, msCross},       {clYellow, msRectangle}, {clTeal, msCircle},
        {clOlive, msTriangle},   {clPurple, msInvertTriangle}, {clRed, msCross},
    };
    for (const Default &d : defaults)
        Add(new TPointerStyle(d.color, 5, d.shape));
}

void TPointerStyleList::ReadFromRegistry(const QString &AKeyname)
{
    const SettingsIni ini(AKeyname);
    for (int i = 0; i < Count(); ++i) {
        TPointerStyle *p = Items(i);
        const QString n = QString::number(i);
        p->SetColor(readInt(ini, QStringLiteral("Color") + n, p->Color()));
        p->SetSize(readInt(ini, QStringLiteral("Size") + n, p->Size()));
        p->SetStyle(static_cast<TMarkerShape>(readInt(ini, QStringLiteral("Style") + n, p->Style())));
    }
}

bool TPointerStyleList::FillFromRegistry(const QString &AKeyname)
{
    QStringList names;
    try {
        names = SettingsIni(AKeyname).ReadSection(kSection);
    } catch (const SettingsError &) {
        return false;
    }
    // Fewer than three values describe no whole style: an empty list would
    // leave every later "n mod Count()" dividing by zero.
    if (names.size() < 3)
        return false;
    FreeAll();
    for (int i = 0; i < names.size() / 3; ++i)
        Add(new TPointerStyle(clBlue, 5, msRectangle));
    ReadFromRegistry(AKeyname);
    return true;
}

void TPointerStyleList::WriteToRegistry(const QString &AKeyname)
{
    SettingsIni ini(AKeyname);
    // Styles removed from the list must not come back from the settings.
    ini.EraseSection(kSection);
    for (int i = 0; i < Count(); ++i) {
        const TPointerStyle *p = Items(i);
        const QString n = QString::number(i);
        ini.WriteInteger(kSection, QStringLiteral("Color") + n, p->Color());
        ini.WriteInteger(kSection, QStringLiteral("Size") + n, p->Size());
        ini.WriteInteger(kSection, QStringLiteral("Style") + n, p->Style());
    }
    ini.UpdateFile();
}

} // namespace brv
