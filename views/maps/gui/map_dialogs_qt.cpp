/*
 * Fills a MapDialogs table with lambdas that pass the caller's state by reference to the matching
 * Qt dialog function and hand back that function's result.
 */
#include "views/maps/gui/map_dialogs_qt.h"

#include "views/maps/gui/contour_lines_dlg.h"
#include "views/maps/gui/georef_dlg.h"
#include "views/maps/gui/map_appearance_dlg.h"

namespace brv {

MapDialogs QtMapDialogs()
{
    MapDialogs d;
    d.geoRefDialog = [](TGeoRefDialogState &state) { return ShowGeoRefDialog(state); };
    d.contourLinesDialog = [](TContourLinesDialogState &state) { return ShowContourLinesDialog(state); };
    d.mapAppearanceDialog = [](TMapAppearanceDialogState &state) { return ShowMapAppearanceDialog(state); };
    return d;
}

} // namespace brv
