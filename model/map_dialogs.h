#pragma once
// The dialogs that the site plan opens, as one registry of runners, made
// like ModelDialogs (model/model_dialogs.h says how to add one). The user
// interface fills it at start-up (QtMapDialogs in views/maps/gui/map_dialogs_qt.cpp);
// tests use a ScopedMapDialogs. An empty member means "cancelled".
//
// Each dialog works on a state struct that the project fills and reads
// back; the dialogs themselves know nothing of the project.
#include "foundation/persist/stream_font.h"
#include "model/project_contour.h"
#include "platform/color.h"
#include "platform/dialog_registry.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

/// The georeference dialog: the image's world corners in the map unit.
struct TGeoRefDialogState {
    QImage Image;     // the preview
    QSize ImageSize;  // pixels, for "The image size is %d x %d pixels."
    QString UnitText; // the map length unit's text
    // The corners as texts: the dialog shows them and hands back what was
    // typed once all four are valid (user's locale).
    QString XMin, YMin, XMax, YMax;
};
using TGeoRefDialogRunner = std::function<bool(TGeoRefDialogState &)>;

/// The "Map Appearance" dialog. The level and colour-range fields are
/// texts: "Auto" or a number in the test's length unit.
struct TMapAppearanceDialogState {
    bool ShowContours = false;
    TColor LineColor = clBlue;
    int LineWidth = 3;
    bool LineLabels = true;
    int LabelDistanceMm = 50;
    QString LabelFormat;
    TStreamFont LabelFont;
    bool LabelDeleteBackground = true;
    QString UnitText;
    QString ZMin, ZMax, ZDist;
    bool ShowColors = false;
    int Transparency = 60;
    QString ColorMin, ColorMax;
    TColor MinColor = clWhite;
    TColor MaxColor = clBlue;
    TColor MinThresColor = clWhite;
    TColor MaxThresColor = clNavy;
    int LegendPos = 1;
    std::function<void(TMapAppearanceDialogState &)> Apply;
};
using TMapAppearanceDialogRunner = std::function<bool(TMapAppearanceDialogState &)>;

struct MapDialogs {
    /// "Georeference the Image": the corners of the background image.
    TGeoRefDialogRunner geoRefDialog;
    /// "Contour lines": test, analysis, data list, time and grid density.
    TContourLinesDialogRunner contourLinesDialog;
    /// "Map Appearance": contour lines, labels, levels and colour shading.
    TMapAppearanceDialogRunner mapAppearanceDialog;
};

inline const MapDialogs &mapDialogs() { return InstalledDialogs<MapDialogs>(); }
using ScopedMapDialogs = DialogsGuard<MapDialogs>;

} // namespace brv
