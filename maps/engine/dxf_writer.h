#pragma once
// The DXF writer: while it has a file open, the plotting engine's world
// primitives and the map files' polylines write to it instead of drawing.
// Four flavours: ASCII DXF in 2D (DXFv9) or with Z values (DXFv10, the
// default), a comma list of segments (DXFv2) and segment records closed by
// "END" (GISv0). Lines end with CR LF; texts are written in Windows-1252.
//
// The file is written to a temporary file beside its name and takes the
// name only when Close succeeds, so a failed export leaves no half-written
// file and an existing file stays as it was.
#include "maps/engine/wtools.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

namespace brv {

enum TDXFVersion { DXFv2 = 0, DXFv9 = 1, DXFv10 = 2, GISv0 = 3 };

class TDXF {
public:
    TDXF();
    ~TDXF();

    /// Starts a file; false with the message "Error Creating DXF file." in
    /// LastError when it cannot be created.
    bool Open(const QString &fileName);
    void InitGraphics(double xmin, double ymin, double xmax, double ymax);
    void Line(double x1, double y1, double x2, double y2, const QString &layer, TColor color);
    void Rect(const TFRect &r, const QString &layer, TColor color);
    void DrawArrowTip(double x1, double y1, double x2, double y2, const QString &layer, TColor color);
    void DrawVector(double x1, double y1, double x2, double y2, const QString &layer, TColor color);
    void DrawText(double x, double y, double h, double angle, const QString &s, const QString &layer, TColor color);
    void Circle(double x, double y, double radius, const QString &layer, TColor color);
    void OBS_WELL_DXF(double x, double y, double r, const QString &layer, TColor color);
    void WELL_NO(double x, double y, double r, const QString &labl, const QString &layer, TColor color);
    void SOLID(const TFRect &r, const QString &layer, TColor color);
    static int ColorToDXF(TColor color);
    void CloseGraphics();
    /// Writes the end lines and commits the file; false (LastError set) when
    /// the file could not be written. Nothing without an open file.
    bool Close();

    /// One line (CR LF appended) into the open file.
    void WriteLine(const QString &s);
    /// A group code line and its value line.
    void Group(const QString &code, const QString &value);
    /// Numbers as the writer formats them.
    static QString F14(double v);

    bool DXFing = false;
    TDXFVersion DXFVersion = DXFv10;
    QString LastError;

private:
    // The head of an entity: its name, its layer line and its colour line.
    void EntityHead(const QString &zero, const QString &kind, const QString &eight, const QString &layer, TColor color);
    // The flavours with a head and all entity kinds.
    bool Full() const;
    std::unique_ptr<QSaveFile> FFile;
};

/// The program's single DXF writer.
TDXF &DXFWriter();

} // namespace brv
