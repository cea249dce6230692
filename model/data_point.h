#pragma once
// One sample of a data list: X (mostly a time) and Y (the measured value).
// NaN in either means that the value was not entered.
#include "foundation/persist/class_registry.h"

namespace brv {

class BinaryStream;

class TDatapoint : public TObject {
public:
    BRV_STREAM_CLASS(TDatapoint)
    TDatapoint(double AX, double AY) : FY(AY), FX(AX) {}
    explicit TDatapoint(TBare) {}

    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    virtual void SetXY(double AX, double AY)
    {
        FX = AX;
        FY = AY;
    }

    double X() const { return FX; }
    void SetX(double v) { FX = v; }
    double Y() const { return FY; }
    void SetY(double v) { FY = v; }

private:
    double FY = 0;
    double FX = 0;
};

} // namespace brv
