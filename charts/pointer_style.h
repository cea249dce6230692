#pragma once
// Marker styles of the observed data series: shape, half-size and colour.
// The project keeps one list, read from the user's settings (section
// "Pointers") when it is created; the options dialog edits and stores it.
#include "foundation/persist/object_list.h"
#include "platform/color.h"

#include <QString>

namespace brv {

// Fixed underlying type: a stored shape outside the list is kept as read
// (and drawn as nothing), which an enumeration without one cannot hold.
enum TMarkerShape : int {
    msCircle,
    msRectangle,
    msTriangle,
    msInvertTriangle,
    msCross,
    msDiagCross,
    msStar,
    msLineOnly
};

class TPointerStyle : public TObject {
public:
    TPointerStyle(TColor AColor, int ASize, TMarkerShape AStyle) : FSize(ASize), FColor(AColor), FStyle(AStyle) {}
    QString ClassName() const override { return QStringLiteral("TPointerStyle"); }

    // Copies colour, size and shape; a missing source changes nothing.
    virtual void Assign(const TPointerStyle *Source);

    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    TMarkerShape Style() const { return FStyle; }
    void SetStyle(TMarkerShape v) { FStyle = v; }

private:
    int FSize;
    TColor FColor;
    TMarkerShape FStyle;
};

class TPointerStyleList : public TObjectListOf<TPointerStyle> {
public:
    // The 15 default styles, all of size 5.
    TPointerStyleList();
    ~TPointerStyleList() override = default;
    QString ClassName() const override { return QStringLiteral("TPointerStyleList"); }

    // "Color"/"Size"/"Style" + index of every item, the item's value as default.
    virtual void ReadFromRegistry(const QString &AKeyname);
    // With at least three values in the section the list is rebuilt with
    // (number of values) div 3 items and read; True then. A section with
    // fewer values, or none, leaves the list and gives False.
    virtual bool FillFromRegistry(const QString &AKeyname);
    // Replaces the whole section, so a shorter list leaves no old styles
    // behind. Throws SettingsError when the settings cannot be written.
    virtual void WriteToRegistry(const QString &AKeyname);
};

} // namespace brv
