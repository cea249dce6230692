#pragma once
// Exclude rules: time intervals of an analysis data list whose points take no
// part in the automatic fit.
#include "foundation/persist/class_registry.h"
#include "foundation/persist/object_list.h"

namespace brv {

class BinaryStream;

class TExcludeRule : public TObject {
public:
    BRV_STREAM_CLASS(TExcludeRule)
    /// A new rule covers the instant 0 (both times 0).
    TExcludeRule() = default;
    explicit TExcludeRule(TBare) {}
    TExcludeRule(double ATimeStart, double ATimeEnd) : FTimeStart(ATimeStart), FTimeEnd(ATimeEnd) {}

    /// TimeStart, then TimeEnd, each an 8-byte double.
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Copies both times; null is ignored.
    virtual void Assign(const TExcludeRule *Source);

    /// Whether the closed interval [TimeStart, TimeEnd] holds t; a rule whose
    /// start lies after its end holds nothing.
    bool Covers(double t) const { return FTimeStart <= t && t <= FTimeEnd; }

    double TimeStart() const { return FTimeStart; }
    void SetTimeStart(double v) { FTimeStart = v; }
    double TimeEnd() const { return FTimeEnd; }
    void SetTimeEnd(double v) { FTimeEnd = v; }

private:
    double FTimeStart = 0; // in the test's time unit
    double FTimeEnd = 0;
};

using TExcludeRuleList = TObjectListOf<TExcludeRule>;

} // namespace brv
