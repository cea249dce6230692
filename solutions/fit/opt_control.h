#pragma once
// The object through which a running fit and the user interface exchange
// progress, messages, a cancel request and the reason the optimiser stopped.
#include "solutions/message_sink.h"

#include <QStringList>

#include <atomic>
#include <mutex>

namespace brv {

// Ordinals are stored and compared as numbers; keep the order.
enum TOptStopReason {
    OptResNotFound = 0,
    OptResSmallGrad = 1,
    OptResSingular = 2,
    OptResSmallStep = 3,
    OptResZeroStep = 4,
    OptResBigLambda = 5,
    OptResSmallLambda = 6,
    OptResMaxIter = 7,
    OptResConverged = 8,
    optResSmallJacobian = 9
};

class TOptControl : public IMessageSink {
public:
    TOptControl() = default;
    TOptControl(const TOptControl &) = delete;
    TOptControl &operator=(const TOptControl &) = delete;

    // Set by the user interface, read by the optimiser once per iteration.
    std::atomic<bool> Cancel{false};

    // Brackets for callers that need several of the guarded values to be
    // consistent. The accessors below lock as well; the lock is recursive,
    // so they may be called inside the brackets.
    void Lock() { cs.lock(); }
    void UnLock() { cs.unlock(); }

    // Messages of the current fit: sorted without regard to case, a line that
    // is already there (in any case) is not added again.
    void AddMessage(const QString &message) override;
    void ClearStatusMessages();
    QStringList StatusMessages() const;

    int IterationCount() const;
    void SetIterationCount(int count);
    TOptStopReason StopReason() const;
    void SetStopReason(TOptStopReason reason);

private:
    mutable std::recursive_mutex cs;
    QStringList FStatusMessages;
    int FIterationCount = 0;
    TOptStopReason FStopReason = OptResNotFound;
};

} // namespace brv
