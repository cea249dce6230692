#pragma once
// The menu of chart-settings templates: one item per template, in the order
// of the file, whose click hands the template's name to the main window.
#include "views/charts/analysis_appearance.h"

#include <functional>

class QAction;
class QMenu;

namespace brv {

/// Appends an item captioned ACaption as it stands (an "&" in a template
/// name is shown, not taken as a hot key) that runs AEvent with ACaption.
QAction *AddMenuItem(const QString &ACaption, QMenu *AMenu, const std::function<void(const QString &)> &AEvent);
/// Reads the template names and appends one item per name.
void PopulateMenu(TAnalysisAppearance &Appearance, QMenu *AMenu, const std::function<void(const QString &)> &AEvent);

} // namespace brv
