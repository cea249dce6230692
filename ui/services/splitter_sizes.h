#pragma once
// Splitters of the main window's pages whose positions the user sets once:
// the sizes of their parts are kept in the user's settings (section
// "Splitters" of the settings key) and given back at the next start.
#include <QList>
#include <QString>

#include <functional>

class QSplitter;

namespace brv {

/// When the splitter first shows, gives it the sizes stored under name, or
/// the initial ones when none are stored (or they do not fit its parts);
/// stores its sizes whenever the user has moved it. initial: the parts'
/// sizes in pixels, asked for once the splitter has its size.
void KeepSplitterSizes(QSplitter *splitter, const QString &name, std::function<QList<int>()> initial);

/// The sizes stored under name; empty when none.
QList<int> StoredSplitterSizes(const QString &name);

} // namespace brv
