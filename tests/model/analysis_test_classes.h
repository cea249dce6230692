#pragma once
// Registration that the test and analysis tests share: everything an
// analysis stream can hold, and the method catalogues.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "model/well.h"
#include "solutions/method_catalogues.h"

namespace brv::test {

inline void RegisterAnalysisStreamClasses()
{
    static const bool done = [] {
        RegisterWellClasses();
        RegisterDatalistClasses();
        InitializeMethods();
        RegisterAnalysisClasses();
        RegisterAnalysisDatalistClasses();
        return true;
    }();
    (void)done;
}

/// Writes a string as a file of the given major version holds it: the
/// current form from version 6 on, else the 8-bit form of older files.
inline void WriteVersionString(BinaryStream &s, int major, const QString &text)
{
    if (major > 5) {
        WriteStreamString(s, text);
        return;
    }
    s.writeI32(static_cast<std::int32_t>(text.size()));
    s.writeBytes(text.toLatin1());
}

} // namespace brv::test
