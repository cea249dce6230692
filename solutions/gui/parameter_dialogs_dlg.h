#pragma once
// Puts the parameter-range, value-format, type-curve and fit-settings
// dialogs behind the runners the model calls. The program calls this once at
// start-up; the dialogs open over the active window.
namespace brv {

void InstallParameterDialogs();

} // namespace brv
