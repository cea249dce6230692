#pragma once
// A report user field: a captioned line of free text printed on report
// pages, either where the page layout puts it or at a position of its own
// (whole millimetres) that the user drags on the preview.
#include "foundation/persist/class_registry.h"
#include "foundation/persist/stream_font.h"

#include <QRect>
#include <QString>

namespace brv {

class Canvas;
class IniAccess;

class TUserField : public TObject {
public:
    explicit TUserField(const QString &AName);
    QString ClassName() const override { return QStringLiteral("TUserField"); }

    // The settings form: section "User" with the name as prefix of every
    // value, the font in "User\Fonts". Reading keeps the current value of
    // anything absent or unreadable.
    virtual void WriteToReg(IniAccess &R) const;
    virtual void ReadFromReg(const IniAccess &R);

    // AText is the whole line: caption, ": " and the user text; a line that
    // starts with ": " (no caption) is drawn without those two characters.
    virtual void Draw(Canvas *ACanvas, const QString &AText, const TStreamFont &TheDefaultFont, int xPos,
                      int yPos) const;
    // The dashed frame around a selected field at its own position; AText is
    // the user text alone.
    virtual void DrawSelected(Canvas *ACanvas, const QString &AText, const TStreamFont &TheDefaultFont) const;
    // Page rectangle of the field at its own position, as QRect(x, y, w, h)
    // (so contains() takes the left and top edges but not the right and
    // bottom ones); an empty rectangle when invisible or at the default
    // position.
    virtual QRect GetDrawRect(Canvas *ACanvas, const QString &AText, const TStreamFont &TheDefaultFont) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &v) { FCaption = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    bool DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(bool v) { FDefaultFont = v; }
    bool DefaultPos() const { return FDefaultPos; }
    void SetDefaultPos(bool v) { FDefaultPos = v; }
    int Y() const { return FY; }
    void SetY(int v) { FY = v; }
    int X() const { return FX; }
    void SetX(int v) { FX = v; }
    TStreamFont &Font() { return FFont; }
    const TStreamFont &Font() const { return FFont; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool v) { FSelected = v; }

private:
    QRect selectionRect(Canvas *ACanvas, const QString &AText) const;

    bool FVisible = false;
    QString FCaption;
    QString FName;
    bool FDefaultFont = true;
    bool FDefaultPos = true;
    int FY = 0;
    int FX = 0;
    TStreamFont FFont;
    bool FSelected = false;
};

} // namespace brv
