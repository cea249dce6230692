/*
 * Guards the values shared by a running fit and its observers with one recursive mutex, which each
 * method here holds for its own duration.
 */
#include "solutions/fit/opt_control.h"

#include <algorithm>

namespace brv {

void TOptControl::AddMessage(const QString &message)
{
    std::lock_guard lock(cs);
    auto less = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // The first entry not below the message settles both questions: with "alpha" and "Gamma"
    // stored, "BETA" goes in before "Gamma", and a later "beta" finds it and is dropped.
    auto it = std::lower_bound(FStatusMessages.begin(), FStatusMessages.end(), message, less);
    if (it != FStatusMessages.end() && QString::compare(*it, message, Qt::CaseInsensitive) == 0)
        return;
    FStatusMessages.insert(it, message);
}

void TOptControl::ClearStatusMessages()
{
    std::lock_guard lock(cs);
    FStatusMessages.clear();
}

// Returns a copy, so the caller can walk the list without holding the lock.
QStringList TOptControl::StatusMessages() const
{
    std::lock_guard lock(cs);
    return FStatusMessages;
}

int TOptControl::IterationCount() const
{
    std::lock_guard lock(cs);
    return FIterationCount;
}

void TOptControl::SetIterationCount(int count)
{
    std::lock_guard lock(cs);
    FIterationCount = count;
}

TOptStopReason TOptControl::StopReason() const
{
    std::lock_guard lock(cs);
    return FStopReason;
}

void TOptControl::SetStopReason(TOptStopReason reason)
{
    std::lock_guard lock(cs);
    FStopReason = reason;
}

} // namespace brv
