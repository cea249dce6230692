#pragma once
// Small persistent classes for the persistence tests: one with a field of
// every primitive kind, a version-gated field and an owned sub-list.
#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace brv::test {

enum class TSampleKind { skNone, skSome, skMany };

class TSample : public TObject {
public:
    BRV_STREAM_CLASS(TSample)

    TSample() : A(42), Unit(units::m), Extra(7), Children(std::make_unique<TObjectList>()) { ++Alive; }
    explicit TSample(TBare) { ++Alive; }
    ~TSample() override { --Alive; }

    void Read(BinaryStream &s)
    {
        SawBare = A == 0 && B == 0.0 && Name.isEmpty() && !Children;
        A = s.readI32();
        B = s.readDouble();
        Name = ReadStreamString(s);
        Kind = ReadEnum(s, TSampleKind::skMany);
        Unit = ReadConvType(s);
        RawUnit = ReadRawUnit(s);
        // Added in 5.4; older files get the default.
        Extra = FileCarries(5, 4) ? s.readI32() : 7;
        Children = std::make_unique<TObjectList>(Bare);
        Children->ReadData(s);
    }

    void Write(BinaryStream &s) const
    {
        s.writeI32(A);
        s.writeDouble(B);
        WriteStreamString(s, Name);
        WriteEnum(s, Kind);
        WriteConvType(s, Unit);
        WriteRawUnit(s, RawUnit);
        s.writeI32(Extra);
        Children->WriteData(s);
    }

    static inline int Alive = 0;
    bool SawBare = false;
    std::int32_t A = 0;
    double B = 0.0;
    QString Name;
    TSampleKind Kind = TSampleKind::skNone;
    TConvType Unit = 0;
    TConvType RawUnit = 0;
    std::int32_t Extra = 0;
    std::unique_ptr<TObjectList> Children;
};

// A second class, to be refused where only samples may stand.
class TOther : public TObject {
public:
    BRV_STREAM_CLASS(TOther)
    TOther() = default;
    explicit TOther(TBare) {}
    void Read(BinaryStream &s) { V = s.readU8(); }
    void Write(BinaryStream &s) const { s.writeU8(V); }
    std::uint8_t V = 0;
};

// A subclass that stores itself with the reader and writer it inherits.
class TSampleChild : public TSample {
public:
    BRV_STREAM_CLASS(TSampleChild)
    TSampleChild() = default;
    explicit TSampleChild(TBare) : TSample(Bare) {}
};

inline void RegisterSampleClasses()
{
    RegisterStreamClass(&TSample::Read, &TSample::Write);
    RegisterStreamClass<TOther>(&TOther::Read, &TOther::Write);
    RegisterStreamClass<TSampleChild>(&TSample::Read, &TSample::Write);
}

} // namespace brv::test

namespace brv::test {

/// Runs op and expects it to raise E with exactly the given message.
template <class E, class Op> void ExpectMessage(Op &&op, const QString &message)
{
    try {
        op();
        ADD_FAILURE() << "no error, expected: " << message.toStdString();
    } catch (const E &e) {
        EXPECT_EQ(e.message(), message);
    }
}

} // namespace brv::test
