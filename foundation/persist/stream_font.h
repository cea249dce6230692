#pragma once
// A font as the model keeps it: face name, size in points, four style flags
// and a colour. Objects hold this instead of a live QFont so that it can be
// stored in project files and in the settings and applied to any canvas.
#include "platform/color.h"

#include <QFont>
#include <QString>

#include <cstdint>

namespace brv {

class BinaryStream;
class Canvas;
struct CanvasFont;
class IniAccess;

// Font sizes read from a file or the settings are bounded to what a chart or
// a report page can show: a damaged size of thousands of points would make
// every glyph an image of gigabytes.
constexpr int kMinStoredFontSize = 1;
constexpr int kMaxStoredFontSize = 200;
// A size brought into that range.
int BoundedFontSize(std::int64_t size);

class TStreamFont {
public:
    TStreamFont();
    virtual ~TStreamFont() = default;
    TStreamFont(const TStreamFont &other) = default;
    TStreamFont &operator=(const TStreamFont &other) = default;

    // Current project-file form: stream text face name, int32 size, four
    // style bytes, int32 colour. The readers (Load, LoadShortString,
    // ReadFromIniFile) bound the size with BoundedFontSize.
    virtual void Store(BinaryStream &S) const;
    virtual void Load(BinaryStream &S);
    // Form of files of major version 5: short-string face name and a size
    // kept in other units (converted by 254/1000).
    virtual void LoadShortString(BinaryStream &S);

    // Takes face name, size and style of a platform font and the colour that
    // goes with it (QFont itself carries no colour).
    virtual void Assign(const QFont &Source, TColor SourceColor);
    virtual void Assign(const TStreamFont &Source);

    // The settings form: seven values named Name + "Name", "Size", "Bold",
    // "Italic", "UnderLine", "StrikeOut", "Color". The key form uses section
    // "Fonts" under the given key of the user's settings and writes every
    // value as a string; the other form uses the given section with the
    // settings' own value types. Readers keep the current value of anything
    // absent or unreadable; a null settings object does nothing.
    virtual void WriteToIniFile(const QString &Filename, const QString &Name) const;
    virtual void WriteToIniFile(IniAccess *IniFile, const QString &Section, const QString &Name) const;
    virtual void ReadFromIniFile(const QString &Filename, const QString &Name);
    virtual void ReadFromIniFile(const IniAccess *IniFile, const QString &Section, const QString &Name);

    // Gives a canvas whose unit is 0.1 mm this face, style, colour and the
    // character height of Size points; nothing for null.
    virtual void SetCanvasFont(Canvas *ACanvas) const;
    // Fills the font record that rotated text is drawn with: cleared first,
    // then a cell height of Size points at 96 pixels per inch, the style and
    // the face name (at most 31 characters, as the record holds).
    virtual void SetLogFont(CanvasFont &Value) const;

    // Gives a platform font this face, size and style; nothing for null.
    virtual void SetFont(QFont *Font) const;
    // The platform font for on-screen use (SetFont on a fresh QFont).
    QFont ToQFont() const;

    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &Value) { FFontName = Value; }
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Bold() const { return FFontStyle & fsBold; }
    void SetBold(bool Value) { setFlag(fsBold, Value); }
    bool Italic() const { return FFontStyle & fsItalic; }
    void SetItalic(bool Value) { setFlag(fsItalic, Value); }
    bool UnderLine() const { return FFontStyle & fsUnderline; }
    void SetUnderLine(bool Value) { setFlag(fsUnderline, Value); }
    bool StrikeOut() const { return FFontStyle & fsStrikeOut; }
    void SetStrikeOut(bool Value) { setFlag(fsStrikeOut, Value); }

    // Character height for canvases whose unit is 0.1 mm, negative as the
    // canvas expects for a character (not cell) height.
    int CanvasFontHeight() const;
    // Cell height in pixels at 96 pixels per inch, for the logical-font record.
    int LogFontHeight() const;

    bool operator==(const TStreamFont &other) const = default;

private:
    enum : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    void setFlag(std::uint8_t flag, bool on) { FFontStyle = on ? (FFontStyle | flag) : (FFontStyle & ~flag); }
    void readTail(BinaryStream &S);

    QString FFontName;
    std::uint8_t FFontStyle = 0;
    TColor FColor = clBlack;
    int FSize = 10;
};

// The face that stands in for a Windows face name on this platform: the
// metric-compatible Liberation faces for Arial, Times New Roman and Courier
// New, so that text measures the same on every machine. Other names pass.
QString PlatformFontFamily(const QString &faceName);
// The reverse, so that a font taken back from the platform stores the
// original face name.
QString StoredFontFamily(const QString &platformFamily);

} // namespace brv
