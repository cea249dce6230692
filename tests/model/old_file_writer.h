#pragma once
// Writes fields as the program of an older file version wrote them, for the
// fixtures of the version gates: strings in that version's form, empty
// lists, the head of a data list and the common part of a test.
#include "foundation/persist/stream_helpers.h"
#include "foundation/units.h"
#include "platform/binary_stream.h"

#include "analysis_test_classes.h"

namespace brv::test {

class OldFileWriter {
public:
    OldFileWriter(BinaryStream &s, int major, int minor) : s(s), major(major), minor(minor) {}

    /// Whether the version is 5.m or later.
    bool carries(int m) const { return major > 5 || minor >= m; }
    void str(const QString &t) { WriteVersionString(s, major, t); }
    /// An owning list without items.
    void emptyList()
    {
        s.writeU8(1);
        s.writeI32(0);
    }
    /// Name, user text (5.4 on) and no well.
    void datalistHead()
    {
        str(QString());
        if (carries(4))
            str(QString());
        s.writeI32(-1);
    }
    /// The common part of a test named "Test": thickness 1, date 0, units
    /// m, m, min, l/s, m²/s and mbar, no barometric pairs, corrections or
    /// analyses.
    void testBody()
    {
        str(QStringLiteral("Test"));
        if (carries(4))
            str(QString());
        str(QString());
        if (major == 6) {
            str(QString());
            str(QString());
        }
        s.writeDouble(1);
        s.writeDouble(0);
        for (TConvType u : {units::m, units::m, units::min, units::l_s, units::m2_s, units::mbar}) {
            str(ConvFamilyToDescription(ConvTypeToFamily(u)));
            str(ConvTypeToDescription(u));
        }
        s.writeU8(0);
        s.writeBool(true);
        s.writeDouble(0); // barometric efficiency pairs
        datalistHead();
        emptyList();
        emptyList(); // corrections
        emptyList(); // analyses
    }

    BinaryStream &s;
    const int major, minor;
};

} // namespace brv::test
