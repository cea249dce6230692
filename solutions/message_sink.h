#pragma once
// Where a computation reports its "[Error]", "[Warning]" and "[Message]"
// lines. Computations may run on the fit thread, so they never write the
// program's status list themselves: the caller hands them a sink (the fit
// control object during a fit, or a collector that the user-interface thread
// empties into the status list). A null sink means nobody listens.
#include <QString>
#include <QStringList>

namespace brv {

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Must be safe to call from the thread that runs the computation.
    virtual void AddMessage(const QString &message) = 0;
};

/// Keeps the lines in the order they came, for a caller on the same thread
/// that reads them after the computation.
class TMessageList : public IMessageSink {
public:
    void AddMessage(const QString &message) override { Lines << message; }
    QStringList Lines;
};

} // namespace brv
