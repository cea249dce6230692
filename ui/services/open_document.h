#pragma once
// Opening a document (the manual) with the program the desktop associates
// with its type, and telling the caller when there is none, so that the
// command does not silently do nothing.
#include <QString>

namespace brv {

/// False when the desktop's MIME database names no program for mimeType
/// (asked through xdg-mime where it is installed); true when it names one
/// or cannot be asked.
bool DesktopHasViewerFor(const QString &mimeType);

/// Opens the file; false when no program for it is known or the desktop
/// services refuse it.
bool OpenDocument(const QString &path, const QString &mimeType);

} // namespace brv
