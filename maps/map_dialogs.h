#pragma once
// The dialogs that the site map's core code opens, as one registry of
// runners made like ModelDialogs: core calls mapDialogs().<member> and
// treats an empty member as "cancelled"; the user interface fills the struct
// at start-up (from maps/gui/), tests install their own with a
// ScopedMapDialogs.
#include "model/project_contour.h"
#include "platform/dialog_registry.h"

namespace brv {

struct MapDialogs {
    /// "Contour lines": test, analysis, data list, time and grid density.
    TContourLinesDialogRunner contourLinesDialog;
};

/// The installed runners.
inline const MapDialogs &mapDialogs() { return InstalledDialogs<MapDialogs>(); }
/// Installs runners for a test and restores the previous ones afterwards.
using ScopedMapDialogs = DialogsGuard<MapDialogs>;

} // namespace brv
