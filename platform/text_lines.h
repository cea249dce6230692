#pragma once
// Splitting text files into lines whatever system wrote them.
#include <QString>
#include <QStringList>

namespace brv {

// The lines of a text: CR LF, a lone LF and a lone CR each end a line (files
// from old editors and other systems use any of them). A final line end does
// not start another, empty line.
QStringList splitLines(const QString &text);

} // namespace brv
