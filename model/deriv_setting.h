#pragma once
// How the diagnostic derivative of an analysis data list is formed: the
// method and the smoothing distance L (in units of ln t). Not a registered
// class; its owners stream it inline.
#include "foundation/persist/class_registry.h"
#include "solutions/derivative.h"

namespace brv {

class BinaryStream;

class TDerivSetting : public TObject {
public:
    /// dmStandard, L = 0.
    TDerivSetting();
    TDerivSetting(TDerivMethod AMethod, double ALspacing);
    QString ClassName() const override { return QStringLiteral("TDerivSetting"); }

    /// Method, then LSpacing through its setter; null is ignored.
    virtual void Assign(const TDerivSetting *Source);
    /// LSpacing (8-byte double, stored as read, without the setter's range
    /// test), then Method as a 4-byte integer of which the low byte counts;
    /// a method beyond dmRegressive is refused as damage.
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;

    double LSpacing() const { return FLSpacing; }
    /// Takes the value only when 0 <= x <= 0.5; anything else, NaN
    /// included, keeps the old one.
    void SetLSpacing(double x);
    TDerivMethod Method() const { return FMethod; }
    void SetMethod(TDerivMethod v) { FMethod = v; }

private:
    double FLSpacing = 0;
    TDerivMethod FMethod = dmStandard;
};

} // namespace brv
