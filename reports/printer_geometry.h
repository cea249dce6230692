#pragma once
// Page geometry of the default printer: paper size, printable area,
// resolution and unprintable margins, read when the object is created and
// again on request. The report frame sizes and places its pages with it, in
// units of 0.1 mm. Without printer information it describes an A4 sheet at
// 300 dpi.
//
// The printer itself is reached through a query that the user interface
// installs (printer support lives in the widget layer); without one the
// fallback applies.
#include "drawing/chart_tools.h"
#include "platform/canvas.h"

#include <functional>
#include <optional>

namespace brv {

// What the installed query returns for the selected printer: its device
// capabilities, or nothing when there is no printer or it cannot be read.
using TPrinterQuery = std::function<std::optional<DeviceCaps>()>;

class TPrintInfo {
public:
    // Reads the geometry at once (GetInfo).
    TPrintInfo();
    virtual ~TPrintInfo() = default;

    // The query every TPrintInfo asks; an empty one means "no printer".
    static void SetPrinterQuery(TPrinterQuery query);

    // True when the printer's values were read; False with the A4 fallback.
    virtual bool GetInfo();

    int HorzSize() const { return fHorzSize; }
    int VertSize() const { return fVertSize; }
    int VertRes() const { return fVertRes; }
    int HorzRes() const { return fHorzRes; }
    int DPIY() const { return fDPIY; }
    int PaperVertRes() const { return fPaperVertRes; }
    int PaperHorzRes() const { return fPaperHorzRes; }
    int DPIX() const { return fDPIX; }
    int VertPaperMargin() const { return fVertPaperMargin; }
    int HorzPaperMargin() const { return fHorzPaperMargin; }

    // 0.1 mm, rounded to the nearest (halves to even).
    int PaperSizeHorz() const;
    int PaperSizeVert() const;
    // Left and top offsets of the printable area, and the widths of the
    // unprintable strips at the right and bottom edges (not coordinates).
    TRect PaperMargin() const;

private:
    void setFallback();

    int fHorzSize = 210;
    int fVertSize = 297;
    int fVertRes = 3508;
    int fHorzRes = 2480;
    int fDPIY = 300;
    int fPaperVertRes = 3508;
    int fPaperHorzRes = 2480;
    int fDPIX = 300;
    int fVertPaperMargin = 0;
    int fHorzPaperMargin = 0;
};

} // namespace brv
