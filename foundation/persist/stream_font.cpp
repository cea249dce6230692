/*
 * Converts one font description between its binary record, the settings, QFont and the canvas font
 * records. Load and LoadShortString read name and size differently and share readTail for the
 * rest, and both settings readers meet in readFontValues. Sizes from those sources pass through
 * BoundedFontSize, while Assign and SetSize take them unbounded. Face names are translated only on
 * the way to and from QFont; streams, settings and canvases work with FFontName itself.
 */
#include "foundation/persist/stream_font.h"

#include "foundation/settings_read.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <array>

namespace brv {

namespace {

// Characters the face name of a logical-font record holds besides its terminator.
constexpr int kLogFontFaceLength = 31;

struct FaceStandIn {
    const char *windowsFace;
    const char *platformFace;
};

// Searched from left to right by PlatformFontFamily and from right to left by StoredFontFamily, so
// a name may occur only once in each column for the round trip to return the same face.
constexpr std::array<FaceStandIn, 3> kFaceStandIns{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

} // namespace

QString PlatformFontFamily(const QString &faceName)
{
    for (const auto &f : kFaceStandIns)
        if (faceName.compare(QLatin1String(f.windowsFace), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.platformFace);
    return faceName;
}

// The platform name does not tell where it came from: a font set up directly as Liberation Sans is
// also stored as Arial.
QString StoredFontFamily(const QString &platformFamily)
{
    for (const auto &f : kFaceStandIns)
        if (platformFamily.compare(QLatin1String(f.platformFace), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.windowsFace);
    return platformFamily;
}

TStreamFont::TStreamFont() : FFontName(QStringLiteral("Arial")) {}

// The order and widths are the file format and must match Load followed by readTail.
void TStreamFont::Store(BinaryStream &S) const
{
    WriteStreamText(S, FFontName);
    S.writeI32(FSize);
    S.writeBool(Bold());
    S.writeBool(Italic());
    S.writeBool(UnderLine());
    S.writeBool(StrikeOut());
    S.writeI32(FColor);
}

void TStreamFont::readTail(BinaryStream &S)
{
    // The values are read in file order into locals, and the style bits change only after the last
    // read, so an exception during these reads leaves style and colour as they were.
    const bool bold = S.readBool();
    const bool italic = S.readBool();
    const bool underline = S.readBool();
    const bool strikeOut = S.readBool();
    FColor = S.readI32();
    FFontStyle = 0;
    SetBold(bold);
    SetItalic(italic);
    SetUnderLine(underline);
    SetStrikeOut(strikeOut);
}

int BoundedFontSize(std::int64_t size)
{
    // Clamping happens in 64 bits, before the cast, so a value too large for int cannot wrap: -5
    // gives 1 and 5000 gives 200.
    return static_cast<int>(std::clamp<std::int64_t>(size, kMinStoredFontSize, kMaxStoredFontSize));
}

void TStreamFont::Load(BinaryStream &S)
{
    FFontName = ReadStreamText(S);
    FSize = BoundedFontSize(S.readI32());
    readTail(S);
}

void TStreamFont::LoadShortString(BinaryStream &S)
{
    FFontName = ReadStreamShortString(S);
    // The conversion comes before the bound: a stored 500 becomes 127 and is kept, whereas
    // bounding first would cut it to 200 and end near 51.
    FSize = BoundedFontSize(MulDiv(S.readI32(), 254, 1000));
    readTail(S);
}

void TStreamFont::Assign(const QFont &Source, TColor SourceColor)
{
    FFontName = StoredFontFamily(Source.family());
    // A QFont sized in pixels has no point size; keep ours then.
    if (Source.pointSize() > 0)
        FSize = Source.pointSize();
    FFontStyle = 0;
    SetBold(Source.bold());
    SetItalic(Source.italic());
    SetUnderLine(Source.underline());
    SetStrikeOut(Source.strikeOut());
    FColor = SourceColor;
}

void TStreamFont::Assign(const TStreamFont &Source) { *this = Source; }

void TStreamFont::SetFont(QFont *Font) const
{
    if (!Font)
        return;
    Font->setFamily(PlatformFontFamily(FFontName));
    // Qt accepts only point sizes above zero. SetSize does not check its value, so for anything
    // else the font keeps the size it had.
    if (FSize > 0)
        Font->setPointSize(FSize);
    Font->setBold(Bold());
    Font->setItalic(Italic());
    Font->setUnderline(UnderLine());
    Font->setStrikeOut(StrikeOut());
}

QFont TStreamFont::ToQFont() const
{
    QFont f;
    SetFont(&f);
    return f;
}

// Changes the canvas's own font in place; fields not assigned here keep their values.
void TStreamFont::SetCanvasFont(Canvas *ACanvas) const
{
    if (!ACanvas)
        return;
    CanvasFont &f = ACanvas->font();
    f.name = FFontName;
    f.bold = Bold();
    f.italic = Italic();
    f.underline = UnderLine();
    f.strikeOut = StrikeOut();
    f.color = static_cast<CanvasColor>(FColor);
    f.height = CanvasFontHeight();
}

void TStreamFont::SetLogFont(CanvasFont &Value) const
{
    // Starting from a fresh record keeps leftovers of an earlier use out of the fields not set
    // below. The colour is among those, so a caller who needs it must set it separately.
    Value = CanvasFont{};
    Value.height = LogFontHeight();
    Value.bold = Bold();
    Value.italic = Italic();
    Value.underline = UnderLine();
    Value.strikeOut = StrikeOut();
    // The limit counts UTF-16 units, so a character outside the basic plane takes two of them. If
    // the cut falls between its halves, the name ends up with 30 units.
    Value.name = FFontName.left(kLogFontFaceLength);
    // A face name cut inside a surrogate pair would end in half a character.
    if (!Value.name.isEmpty() && Value.name.back().isHighSurrogate())
        Value.name.chop(1);
}

namespace {

const QString kFontsSection = QStringLiteral("Fonts");

void readFontValues(const IniAccess &ini, const QString &section, const QString &name, TStreamFont &font)
{
    // Each local starts with the font's present value, which is what remains when ReadSetting
    // finds nothing usable.
    QString face = font.FontName();
    int size = font.Size();
    bool bold = font.Bold(), italic = font.Italic(), underline = font.UnderLine(), strikeOut = font.StrikeOut();
    int color = font.Color();
    ReadSetting(ini, section, name + QStringLiteral("Name"), face);
    ReadSetting(ini, section, name + QStringLiteral("Size"), size);
    ReadSetting(ini, section, name + QStringLiteral("Bold"), bold);
    ReadSetting(ini, section, name + QStringLiteral("Italic"), italic);
    ReadSetting(ini, section, name + QStringLiteral("UnderLine"), underline);
    ReadSetting(ini, section, name + QStringLiteral("StrikeOut"), strikeOut);
    ReadSetting(ini, section, name + QStringLiteral("Color"), color);
    font.SetFontName(face);
    // The bound applies even when the size was absent from the settings, so a current size of 300
    // set through SetSize comes out as 200.
    font.SetSize(BoundedFontSize(size));
    font.SetBold(bold);
    font.SetItalic(italic);
    font.SetUnderLine(underline);
    font.SetStrikeOut(strikeOut);
    font.SetColor(color);
}

QString boolText(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void TStreamFont::WriteToIniFile(const QString &Filename, const QString &Name) const
{
    SettingsIni ini(Filename);
    ini.WriteString(kFontsSection, Name + QStringLiteral("Name"), FFontName);
    ini.WriteString(kFontsSection, Name + QStringLiteral("Size"), QString::number(FSize));
    ini.WriteString(kFontsSection, Name + QStringLiteral("Bold"), boolText(Bold()));
    ini.WriteString(kFontsSection, Name + QStringLiteral("Italic"), boolText(Italic()));
    ini.WriteString(kFontsSection, Name + QStringLiteral("UnderLine"), boolText(UnderLine()));
    ini.WriteString(kFontsSection, Name + QStringLiteral("StrikeOut"), boolText(StrikeOut()));
    ini.WriteString(kFontsSection, Name + QStringLiteral("Color"), QString::number(FColor));
    ini.UpdateFile();
}

// Makes no UpdateFile call, unlike the overload that opens the settings itself.
void TStreamFont::WriteToIniFile(IniAccess *IniFile, const QString &Section, const QString &Name) const
{
    if (!IniFile)
        return;
    IniFile->WriteString(Section, Name + QStringLiteral("Name"), FFontName);
    IniFile->WriteInteger(Section, Name + QStringLiteral("Size"), FSize);
    IniFile->WriteBool(Section, Name + QStringLiteral("Bold"), Bold());
    IniFile->WriteBool(Section, Name + QStringLiteral("Italic"), Italic());
    IniFile->WriteBool(Section, Name + QStringLiteral("UnderLine"), UnderLine());
    IniFile->WriteBool(Section, Name + QStringLiteral("StrikeOut"), StrikeOut());
    IniFile->WriteInteger(Section, Name + QStringLiteral("Color"), FColor);
}

void TStreamFont::ReadFromIniFile(const QString &Filename, const QString &Name)
{
    const SettingsIni ini(Filename);
    readFontValues(ini, kFontsSection, Name, *this);
}

void TStreamFont::ReadFromIniFile(const IniAccess *IniFile, const QString &Section, const QString &Name)
{
    if (IniFile)
        readFontValues(*IniFile, Section, Name, *this);
}

// A point is 1/72 inch and an inch is 254 units of 0.1 mm, so 36 points give -127.
int TStreamFont::CanvasFontHeight() const { return -MulDiv(FSize, 254, 72); }

// At 96 pixels per inch, 12 points give 16 pixels. The result stays positive, which marks a cell
// height, in contrast to CanvasFontHeight.
int TStreamFont::LogFontHeight() const { return MulDiv(FSize, 96, 72); }

} // namespace brv
