#pragma once
// The printer query of TPrintInfo over Qt's print support: the system's
// default printer, its page layout in millimetres and its resolution.

namespace brv {

// Installs the query; the program calls it once at start-up.
void InstallPrinterQuery();

} // namespace brv
