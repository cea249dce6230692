/*
 * Exercises an analysis from creation through method changes to storage: which method it starts
 * with, how its stream is laid out in current and older file versions, which damaged streams it
 * refuses, and which parameter values survive a switch. The tests share a fixture with a small
 * pumping test, a small slug test and two water-level lists, and build their own analyses on them.
 * Stream tests go through written and readBack. An analysis read back has no test yet, so SetTest
 * and then InitWaterlevelData must run before its data lists point at observed data.
 */
#include "model/analysis.h"

#include "model/datalist.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "model/field_test.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"

#include "model/analysis_test_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace brv {
namespace {

// The smallest test kinds an analysis can belong to: group 0 is a pumping
// test, group 1 a slug test.
class TPumpKind : public TTest {
public:
    // The group number decides which catalogue a new analysis takes its first method from, so it
    // must stay different from the slug kind's.
    int GetGroupID() const override { return 0; }
    // The override is const but hands out a pointer to a changeable list, which is why Lists is
    // mutable. The lists put into it are members of the fixture, so Lists must not delete them.
    TObjectList *WLDataLists() const override { return &Lists; }
    mutable TObjectList Lists{false, 0};
};
// A slug test has one water-level list instead of a collection, so only SingleWaterlevel is
// overridden. The pointer refers to a list owned elsewhere and stays null until the fixture sets
// it.
class TSlugKind : public TTest {
public:
    int GetGroupID() const override { return 1; }
    TDatalist *SingleWaterlevel() const override { return Waterlevel; }
    TDatalist *Waterlevel = nullptr;
};

// Gives the bare fields as WriteData stores them, so byte offsets computed in the tests count from
// the analysis name at offset 0.
QByteArray written(const TAnalysis &a)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    a.WriteData(s);
    return bytes;
}

// The version scope has to exist before ReadData and outlive it, because the reader consults the
// file version to decide which fields are present. The check for the end of the stream catches a
// gate that reads too little, which would otherwise pass unnoticed.
std::unique_ptr<TAnalysis> readBack(const QByteArray &bytes, int major = CurrentFileVersionMajor,
                                    int minor = CurrentFileVersionMinor)
{
    QByteArray copy = bytes;
    BinaryStream s(&copy);
    TFileVersionScope version(major, minor);
    auto a = std::make_unique<TAnalysis>(Bare);
    a->ReadData(s);
    EXPECT_TRUE(s.atEnd());
    return a;
}

// Tests compare Method() with this pointer by address, so an analysis has to refer to the
// catalogue's own object and not to a copy.
TMethod *pumpMethod(int i) { return PumptestMethods->Items(i); }

// Holds the tests and lists by value. Analyses are created inside the test bodies, so they are
// destroyed before the lists and tests they point at.
class Analysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterAnalysisStreamClasses();
        for (double t : {1.0, 2.0, 4.0, 8.0})
            obs.AddDatapoint(t, 0);
        obs2.AddDatapoint(1, 0);
        obs.SetWell(&well);
        obs2.SetWell(&well);
        // The order matters: obs2 takes position 0 and obs position 1, and later tests expect
        // exactly these numbers as stored list indexes.
        pump.Lists.Add(&obs2);
        pump.Lists.Add(&obs);
        slug.Waterlevel = &obs;
    }
    TPumpKind pump;
    TSlugKind slug;
    TWell well;
    TTimeWaterlevel obs, obs2;
};

TEST_F(Analysis, NewAnalysisTakesTheFirstMethodOfItsTestsCatalogue)
{
    // The same constructor serves both kinds. Group 0 leads to the first pumping-test method
    // without time-drawdown, group 1 to the first slug-test method with it.
    TAnalysis p(&pump), s(&slug);
    EXPECT_EQ(p.Method(), PumptestMethods->Items(0));
    EXPECT_FALSE(p.TimeDrawdown());
    EXPECT_EQ(s.Method(), SlugtestMethods->Items(0));
    EXPECT_TRUE(s.TimeDrawdown());
    EXPECT_EQ(p.Name(), "New analysis");
    EXPECT_EQ(p.LineWidth(), 3);
    EXPECT_EQ(p.MarkerSize(), 7);
    EXPECT_TRUE(p.SameDeriv());
    EXPECT_EQ(p.PapaCDA(), 100);
    EXPECT_EQ(p.PapaSF(), 5);
}

TEST_F(Analysis, MethodOfAnotherKindOfTestIsRefusedOnReading)
{
    // Both kinds store the same test fields, so a slug test's stream reads as
    // a pumping test whose analysis carries the slug-test catalogue byte.
    slug.AnalysisList()->Add(new TAnalysis(&slug));
    QByteArray bytes;
    {
        BinaryStream s(&bytes);
        slug.Write(s);
    }
    {
        // Reading the stream with the matching kind first shows that the bytes are sound, so the
        // refusal further down can only come from the kind of test.
        QByteArray copy = bytes;
        BinaryStream s(&copy);
        TSlugKind same;
        same.Read(s); // the right kind reads it
        ASSERT_EQ(same.AnalysisList()->Count(), 1);
    }
    BinaryStream s(&bytes);
    TPumpKind other;
    // A plain throw check would not do, because the message has to name the analysis. An exception
    // of another type leaves the test body and fails it too.
    try {
        other.Read(s);
        ADD_FAILURE() << "read";
    } catch (const StreamError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Damaged stream: the analysis \"New analysis\" has a method of another kind of test");
    }
}

TEST_F(Analysis, WrittenAndReadBackGivesTheSameBytes)
{
    // One row per stream shape. The flag pumping selects both the owning test and the catalogue
    // that the index method refers to.
    struct Case {
        const char *name;
        int method;
        bool pumping;
    };
    // Moench carries two int32 after the catalogue index, Papadopulos its
    // 21 bytes of skin settings, a slug-test method neither.
    for (const Case &c : {Case{"Theis", 0, true}, Case{"Papadopulos", 4, true}, Case{"Moench", 7, true},
                          Case{"slug", 2, false}}) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches a common type; pointers to two different derived classes
        // would not convert to each other.
        TAnalysis a(c.pumping ? static_cast<TTest *>(&pump) : &slug);
        a.SetMethod(c.pumping ? PumptestMethods->Items(c.method) : SlugtestMethods->Items(c.method));
        a.SetName("Analysis \u00e4");
        a.SetStrUser("user");
        a.SetComment("line 1\r\nline 2");
        // The settings from here on move fields such as PapaCDA (100 to 12.5), the line width (3
        // to 2) and SameDeriv (true to false) off their defaults, so a field lost on the way shows
        // up as a difference.
        a.SetTimeRange(trBetween);
        a.SetTimeStart(2.5);
        a.SetTimeEnd(7.5);
        a.SetBlockGeometry(bgSphere);
        a.SetFlowState(fsSteady);
        a.SetPapaCalculate(pcCalcSkin);
        a.SetPapaCDA(12.5);
        a.SetLineWidth(2);
        a.SetFillQColor(0x123456);
        a.SetDrawMeasuredData(true);
        a.SetSameDeriv(false);
        a.DerivSetting()->SetMethod(dmBourdet);
        a.DerivSetting()->SetLSpacing(0.25);
        // The length 9 is given because the text holds a zero byte: three control bytes and the
        // six letters of "layout". Without it the array would end after the first byte.
        a.ChartStream() = QByteArray("\x01\x00\x02layout", 9);
        a.TypecurveList->Add(new TTypecurve());
        ASSERT_TRUE(a.AddData(&obs));
        const QByteArray bytes = written(a);
        std::unique_ptr<TAnalysis> b = readBack(bytes);
        // The test must be known before the lists are connected, since the kind of test decides
        // how a stored index is resolved. The slug case passes the pumping test's lists as well,
        // but is connected to its own single list.
        b->SetTest(a.Test());
        // What the owning test does after reading.
        b->InitWaterlevelData(&pump.Lists);
        // Comparing the bytes again after reconnecting also covers the stored list index, which is
        // 1 for obs in the pumping test and -2 in the slug test.
        EXPECT_EQ(written(*b), bytes);
        EXPECT_EQ(b->Method(), a.Method());
        EXPECT_EQ(b->Name(), a.Name());
        EXPECT_EQ(b->ChartStream(), a.ChartStream());
        EXPECT_EQ(b->Count(), 1);
        EXPECT_EQ(b->TypecurveList->Count(), 1);
        EXPECT_EQ(b->DerivSetting()->Method(), dmBourdet);
        EXPECT_EQ(b->Items(0)->MethodParams()->Count(), a.Items(0)->MethodParams()->Count());
        EXPECT_EQ(b->OldParamsList->Count(), 0);
    }
}

TEST_F(Analysis, OnlyMoenchAndPapadopulosCarryTheirExtraFields)
{
    TAnalysis theis(&pump), moench(&pump), papa(&pump);
    moench.SetMethod(pumpMethod(7));
    papa.SetMethod(pumpMethod(4));
    // None of the three analyses has data lists, so parameter counts do not affect the sizes.
    // Moench adds two 4-byte integers, 8 bytes; Papadopulos adds an integer, two doubles and a
    // flag, 4 + 8 + 8 + 1 = 21 bytes.
    const int base = written(theis).size();
    EXPECT_EQ(written(moench).size(), base + 8);
    EXPECT_EQ(written(papa).size(), base + 21);
}

TEST_F(Analysis, BlockModelIsReadFromTheLowByteOfItsField)
{
    TAnalysis a(&pump);
    a.SetMethod(pumpMethod(7));
    a.SetBlockGeometry(bgSlab);
    a.SetFlowState(fsSteady);
    const QByteArray slab = written(a);
    a.SetBlockGeometry(bgSphere);
    const QByteArray sphere = written(a);
    ASSERT_EQ(slab.size(), sphere.size());
    int at = 0;
    // The two streams differ only in the block geometry, so the first differing byte is the low
    // byte of that field. The flow state follows four bytes later.
    while (at < slab.size() && slab[at] == sphere[at])
        ++at;
    ASSERT_LT(at + 8, slab.size());
    // Geometry 1 and flow state 1 (transient) with stray upper bytes, as
    // older programs left them.
    QByteArray bytes = sphere;
    // Both fields are little-endian integers. The first four bytes have low byte 1 with 7f 00 10
    // above it, the last four low byte 1 with ff ff ff above it; read whole, neither would be a
    // known enumeration value.
    const char stray[8] = {'\x01', '\x7f', '\x00', '\x10', '\x01', '\xff', '\xff', '\xff'};
    bytes.replace(at, 8, QByteArray(stray, 8));
    std::unique_ptr<TAnalysis> b = readBack(bytes);
    EXPECT_EQ(b->BlockGeometry(), bgSphere);
    EXPECT_EQ(b->FlowState(), fsTransient);
    // A low byte beyond the enumeration is still damage.
    bytes[at] = 2;
    // Only the low byte was changed to 2 and the stray upper bytes are still there, so the refusal
    // depends on the low byte alone.
    EXPECT_THROW(readBack(bytes), StreamError);
}

// The fields that each version lacks, written as that version's program
// wrote them, read with the defaults the reader must supply.
struct OldFile {
    int major, minor;
    // Each flag stands for a group of fields that is written together, and it must agree with the
    // version in the same row; otherwise the stream is shifted against what the reader expects.
    bool strUser, axisTexts, legacyId, catalogueFlag, deriv, dimlessAndCurves, appearance;
};

// Spells out the layout by hand instead of using WriteData, so that it can produce older layouts.
// The order of the writes is the format itself: moving one line shifts every field after it.
QByteArray oldAnalysis(const OldFile &f, bool papadopulos)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    TFileVersionScope version(f.major, f.minor);
    // Strings are encoded differently depending on the major version, so each one goes through the
    // helper with f.major.
    auto str = [&](const QString &t) { test::WriteVersionString(s, f.major, t); };
    str("Old");
    if (f.strUser)
        str("u");
    str("maker");
    str("comment");
    str("encl");
    if (f.axisTexts) {
        str("L");
        str("T");
        str("Q");
    }
    s.writeDouble(40000);
    s.writeU8(trAll);
    s.writeDouble(0);
    s.writeDouble(0);
    for (int i = 0; i < 4; ++i)
        s.writeBool(true);
    s.writeI32(7);
    s.writeBool(false);
    if (f.legacyId)
        s.writeI32(0);
    if (f.catalogueFlag)
        s.writeU8(1);
    // The catalogue index is written in each version. Where the preceding flag byte is missing,
    // the reader must still resolve the index in the pumping-test catalogue.
    s.writeI32(papadopulos ? 4 : 0);
    // The 21 bytes of skin settings depend on two conditions, the method and the version. A
    // Papadopulos analysis from before the derivative settings has none and gets the defaults.
    if (papadopulos && f.deriv) {
        s.writeI32(pcCalcWellbore);
        s.writeDouble(1);
        s.writeDouble(2);
        s.writeBool(false);
    }
    TMethAssumption().Write(s);
    // From major version 6 on the font is stored by TStreamFont. Before that it is a length byte,
    // 5 for "Arial", with the name in single bytes, an integer, four flags and another integer.
    if (f.major > 5)
        TStreamFont().Store(s);
    else {
        s.writeU8(5);
        s.writeBytes("Arial");
        s.writeI32(10000);
        for (int i = 0; i < 4; ++i)
            s.writeBool(false);
        s.writeI32(0);
    }
    // The chart layout is a byte count followed by that many bytes.
    s.writeI32(3);
    s.writeBytes("abc");
    if (f.deriv) {
        // The first flag is SameDeriv and the one after the setting is ShowDefaultTypecurves. They
        // get opposite values, so swapping them in the reader would be noticed.
        s.writeBool(false);
        TDerivSetting(dmRegressive, 0.5).Write(s);
        s.writeBool(true);
    }
    if (f.dimlessAndCurves) {
        s.writeBool(true);
        TTypecurveList(true, 0).WriteData(s);
    }
    if (f.appearance) {
        for (int i = 0; i < 3; ++i)
            s.writeBool(true);
        s.writeI32(0x00FF00);
        s.writeI32(2);
        s.writeBool(false);
        s.writeBool(false);
        s.writeBool(true);
    }
    // An empty list of data lists ends the stream; readBack then expects nothing to be left over.
    TObjectList(true, 0).WriteData(s);
    return bytes;
}

TEST_F(Analysis, VersionGatesOfTheStream)
{
    // Each row switches on at least one group beyond the row before it: flag and type curves at
    // 5.1, appearance at 5.3, user at 5.4, axis texts at 5.6, legacy id at 5.7, derivative at 5.9.
    // Row 6.0 changes only the encoding of strings and font.
    const OldFile files[] = {
        {5, 0, false, false, false, false, false, false, false}, {5, 1, false, false, false, true, false, true, false},
        {5, 3, false, false, false, true, false, true, true},    {5, 4, true, false, false, true, false, true, true},
        {5, 6, true, true, false, true, false, true, true},      {5, 7, true, true, true, true, false, true, true},
        {5, 9, true, true, true, true, true, true, true},        {6, 0, true, true, true, true, true, true, true},
    };
    for (const OldFile &f : files) {
        for (bool papa : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.major << "." << f.minor << (papa ? " Papadopulos" : ""));
            std::unique_ptr<TAnalysis> a = readBack(oldAnalysis(f, papa), f.major, f.minor);
            EXPECT_EQ(a->StrUser(), f.strUser ? "u" : "");
            EXPECT_EQ(a->LeftAxisText(), f.axisTexts ? "L" : "");
            EXPECT_EQ(a->Method(), pumpMethod(papa ? 4 : 0));
            EXPECT_EQ(a->SameDeriv(), !f.deriv);
            EXPECT_EQ(a->DerivSetting()->Method(), f.deriv ? dmRegressive : dmStandard);
            EXPECT_EQ(a->ShowDefaultTypecurves(), f.deriv);
            EXPECT_EQ(a->PapaCalculate(), papa && f.deriv ? pcCalcWellbore : pcWellboreOnly);
            EXPECT_EQ(a->PapaCDA(), papa && f.deriv ? 1 : 100);
            EXPECT_EQ(a->Dimless(), f.dimlessAndCurves);
            // A file without the appearance fields gets line width 4, not the 3 of a newly created
            // analysis, so the reader cannot rely on the constructor's defaults.
            EXPECT_EQ(a->LineWidth(), f.appearance ? 2 : 4);
            EXPECT_EQ(a->FillQColor(), f.appearance ? 0x00FF00 : clBlue);
            EXPECT_EQ(a->DrawMeasuredData(), f.appearance);
            EXPECT_EQ(a->DrawWaterlevelLine(), !f.appearance);
            EXPECT_EQ(a->ChartStream(), QByteArray("abc"));
        }
    }
}

TEST_F(Analysis, DamagedStreamsAreRefused)
{
    TAnalysis a(&pump);
    // Moench is chosen because its stream contains the block geometry, which one of the damages
    // below overwrites.
    a.SetMethod(pumpMethod(7));
    ASSERT_TRUE(a.AddData(&obs));
    const QByteArray good = written(a);
    // Every early end is refused.
    for (int n = 0; n < good.size(); ++n) {
        QByteArray cut = good.left(n);
        BinaryStream s(&cut);
        TAnalysis b(Bare);
        EXPECT_THROW(b.ReadData(s), std::exception) << n;
    }
    // Offsets of the fields in front of the first double-width part.
    const int nameEnd = 4 + 2 * a.Name().size();
    const int headEnd = nameEnd + 4 /*user*/ + 4 /*made by*/ + 4 /*comment*/ + 4 /*enclosure*/ + 3 * 4 +
                        2 * (a.LeftAxisText().size() + a.TopAxisText().size() + a.QAxisText().size());
    const int timeRange = headEnd + 8;
    // Between the time range and the legacy id lie the range byte, the start and end times (16),
    // four flags, a 4-byte integer and one more flag.
    const int legacyId = timeRange + 1 + 16 + 4 + 4 + 1;
    const int flag = legacyId + 4;
    const int index = flag + 1;
    const int blockGeometry = index + 4;
    struct Damage {
        const char *what;
        int offset;
        QByteArray bytes;
    };
    const Damage damages[] = {
        {"time range 4", timeRange, QByteArray(1, '\x04')},
        {"legacy id 654", legacyId, QByteArray("\x8e\x02\0\0", 4)},
        {"legacy id 1", legacyId, QByteArray("\x01\0\0\0", 4)},
        {"catalogue flag 2", flag, QByteArray(1, '\x02')},
        {"catalogue index 11", index, QByteArray("\x0b\0\0\0", 4)},
        {"catalogue index -1", index, QByteArray("\xff\xff\xff\xff", 4)},
        {"block geometry 2", blockGeometry, QByteArray("\x02\0\0\0", 4)},
    };
    // Finding Moench's index 7 at the computed place confirms the offset arithmetic. If the layout
    // changes, the test stops here instead of damaging the wrong bytes.
    ASSERT_EQ(static_cast<unsigned char>(good[index]), 7);
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        QByteArray bad = good;
        // Each patch replaces as many bytes as it brings, so the following fields stay in place
        // and the refusal comes from the value itself.
        bad.replace(d.offset, d.bytes.size(), d.bytes);
        BinaryStream s(&bad);
        TAnalysis b(Bare);
        EXPECT_THROW(b.ReadData(s), std::exception);
    }
}

TEST_F(Analysis, ChartStreamSizeBeyondTheStreamIsRefused)
{
    TAnalysis a(&pump);
    a.ChartStream() = QByteArray("xyz");
    QByteArray good = written(a);
    // Searching for the size together with its contents locates the size field without counting
    // offsets.
    const int at = good.indexOf(QByteArray("\x03\0\0\0xyz", 7));
    ASSERT_GT(at, 0);
    // The sizes are the largest 32-bit integer and -2. Both must end in a StreamError, not in an
    // attempt to allocate or read that much.
    for (const QByteArray &size : {QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\xfe\xff\xff\xff", 4)}) {
        QByteArray bad = good;
        bad.replace(at, 4, size);
        BinaryStream s(&bad);
        TAnalysis b(Bare);
        EXPECT_THROW(b.ReadData(s), StreamError);
    }
}

TEST_F(Analysis, AddingAListTwiceChangesNothing)
{
    TAnalysis a(&pump);
    // AddData reports whether the list was added, and RemoveData whether there was one to remove;
    // false means the analysis is unchanged.
    EXPECT_TRUE(a.AddData(&obs));
    EXPECT_FALSE(a.AddData(&obs));
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Items(0)->MethodParams()->Count(), pumpMethod(0)->Count());
    EXPECT_FALSE(a.RemoveData(&obs2));
}

TEST_F(Analysis, RemovedListComesBackWithItsValuesUntilTheMethodChanges)
{
    TAnalysis a(&pump);
    a.AddData(&obs);
    a.SetActiveByDatalist(&obs);
    a.Items(0)->MethodParams()->Items(0)->SetValue(0.0123);
    // Removal sets the parameters aside in OldParamsList. Adding the same list again takes them
    // out of there, which is why the value 0.0123 returns and the list is empty afterwards. The
    // active list is cleared because it was the one removed.
    EXPECT_TRUE(a.RemoveData(&obs));
    EXPECT_EQ(a.ActiveList(), nullptr);
    a.AddData(&obs);
    EXPECT_DOUBLE_EQ(a.Items(0)->MethodParams()->Items(0)->Value(), 0.0123);
    EXPECT_EQ(a.OldParamsList->Count(), 0);

    a.RemoveData(&obs);
    // Values set aside belong to the old method. After the switch they must not be used, so the
    // list starts with the catalogue value of the new method.
    a.ChangeMethod(pumpMethod(1));
    a.AddData(&obs);
    EXPECT_DOUBLE_EQ(a.Items(0)->MethodParams()->Items(0)->Value(), pumpMethod(1)->Param(0)->Value());
}

TEST_F(Analysis, HantushToHantushWithStorageKeepsTheResistance)
{
    TAnalysis a(&pump);
    a.ChangeMethod(pumpMethod(1));
    ASSERT_EQ(a.Method(), pumpMethod(1));
    a.AddData(&obs);
    TObjectListOf<TMethodParam> &p = *a.Items(0)->MethodParams();
    ASSERT_GT(p.Count(), 4);
    // The values are moved off their defaults first; otherwise keeping them could not be told from
    // creating new parameters.
    p[0]->SetValue(p[0]->MinValue() * 2 + p[0]->Value() / 2);
    p[1]->SetValue(p[1]->Value() * 0.5);
    p[4]->SetValue(p[4]->Value() * 0.5);
    // The numbers are copied out because p refers to parameters of the old method; after the
    // switch the list is fetched again as q.
    const double t = p[0]->Value(), s = p[1]->Value(), c = p[4]->Value();
    a.ChangeMethod(pumpMethod(8));
    EXPECT_EQ(a.Method(), pumpMethod(8));
    TObjectListOf<TMethodParam> &q = *a.Items(0)->MethodParams();
    EXPECT_EQ(q.Count(), pumpMethod(8)->Count());
    EXPECT_DOUBLE_EQ(q[0]->Value(), t);
    EXPECT_DOUBLE_EQ(q[1]->Value(), s);
    EXPECT_DOUBLE_EQ(q[4]->Value(), c);
}

TEST_F(Analysis, SwitchingToPapadopulosTakesItsParameters)
{
    // Theis, Agarwal and Clonts-Ramey share Papadopulos's assumptions; the
    // switch must still replace their parameters by Papadopulos's.
    for (int from : {0, 9, 10}) {
        SCOPED_TRACE(from);
        TAnalysis a(&pump);
        a.ChangeMethod(pumpMethod(from));
        a.AddData(&obs);
        TObjectListOf<TMethodParam> &p = *a.Items(0)->MethodParams();
        const double t = p[0]->Value();
        a.ChangeMethod(pumpMethod(4));
        ASSERT_EQ(a.Method(), pumpMethod(4));
        TObjectListOf<TMethodParam> &q = *a.Items(0)->MethodParams();
        ASSERT_EQ(q.Count(), pumpMethod(4)->Count());
        // Comparing the short names one by one shows that the whole set was exchanged. A matching
        // count alone could still hide parameters of the old method.
        for (int k = 0; k < q.Count(); ++k)
            EXPECT_EQ(q[k]->ShortName(), pumpMethod(4)->Param(k)->ShortName()) << k;
        EXPECT_DOUBLE_EQ(q[0]->Value(), t);
    }
}

TEST_F(Analysis, TheisToNeumanKeepsTheFirstTwoValuesWithNeumansNames)
{
    TAnalysis a(&pump);
    a.AddData(&obs);
    TObjectListOf<TMethodParam> &p = *a.Items(0)->MethodParams();
    const double t = p[0]->Value(), s = p[1]->Value();
    // Choosing a method also moves the assumptions to those the method stands for. The first two
    // values stay, but the second parameter takes the name it has in Neuman's method.
    a.ChangeMethod(pumpMethod(3));
    EXPECT_EQ(a.Method(), pumpMethod(3));
    EXPECT_EQ(a.MethAssumption()->AquiferType(), atUnconfined);
    EXPECT_EQ(a.MethAssumption()->AquiferIsotropy(), aiAnisotropicVertical);
    TObjectListOf<TMethodParam> &q = *a.Items(0)->MethodParams();
    EXPECT_EQ(q.Count(), pumpMethod(3)->Count());
    EXPECT_DOUBLE_EQ(q[0]->Value(), t);
    EXPECT_DOUBLE_EQ(q[1]->Value(), s);
    EXPECT_EQ(q[1]->Name(), pumpMethod(3)->Param(1)->Name());
    EXPECT_EQ(q[1]->ShortName(), pumpMethod(3)->Param(1)->ShortName());
}

TEST_F(Analysis, UnchangedAssumptionsOnlySetThePumpRate)
{
    TAnalysis a(&pump);
    const TMethAssumption &m = *a.MethAssumption();
    // Everything but the pump rate is passed as it already stands, so no new method is looked up
    // and Theis remains.
    a.ChangeAssumption(m.AquiferType(), m.AquiferExtent(), m.AquiferIsotropy(), prVariable, m.WellPenetrating(), {},
                       0);
    EXPECT_EQ(a.Method(), pumpMethod(0));
    EXPECT_EQ(a.MethAssumption()->Pumprate(), prVariable);
}

TEST_F(Analysis, DeletingAWellFreesEveryListItObserves)
{
    TAnalysis a(&pump);
    a.AddData(&obs);
    a.AddData(&obs2);
    EXPECT_TRUE(a.WellIsUsed(&well));
    // Both lists observe the same well, so both entries go in one call. The removal must cope with
    // the list shrinking while it is being searched.
    a.DeleteWellObjects(&well);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.WellIsUsed(&well));
}

TEST_F(Analysis, LegacyIdCutsTheParametersToTheStraightLine)
{
    TAnalysis a(&pump);
    a.ChangeMethod(pumpMethod(1));
    a.AddData(&obs);
    // Hantush starts with more than four parameters, so the cut to three is visible. The limit
    // also applies to a list added afterwards, as obs2 shows.
    a.SetLegayMethodID(lmCooperJacobDistance);
    const TObjectListOf<TMethodParam> &p = *a.Items(0)->MethodParams();
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(p[1]->MaxValue(), 0.5);
    EXPECT_EQ(p[2]->ShortName(), "T");
    EXPECT_EQ(p[2]->Value(), 100);
    a.AddData(&obs2);
    EXPECT_EQ(a.Items(1)->MethodParams()->Count(), 3);

    TAnalysis r(&pump);
    r.AddData(&obs);
    // For the recovery method the second parameter is hidden and not removed, so positions in the
    // list stay valid.
    r.SetLegayMethodID(lmTheisRecovery);
    EXPECT_TRUE(r.IsLegacy());
    EXPECT_FALSE(r.Items(0)->MethodParams()->Items(1)->Visible());
}

TEST_F(Analysis, AssignCopiesThroughTheStream)
{
    TAnalysis a(&pump);
    a.SetMethod(pumpMethod(5));
    a.SetComment("copied");
    a.AddData(&obs);
    TAnalysis b(&pump);
    b.Assign(&a);
    // Assigning null leaves the earlier copy untouched, as the checks below show.
    b.Assign(nullptr);
    EXPECT_EQ(b.Method(), pumpMethod(5));
    EXPECT_EQ(b.Comment(), "copied");
    ASSERT_EQ(b.Count(), 1);
    // The stream holds only position 1, so the copy finds obs again through its own test.
    EXPECT_EQ(b.Items(0)->Datalist(), &obs);
    EXPECT_EQ(b.Items(0)->DataListIndex(), 1);
    EXPECT_EQ(written(b), written(a));
}

TEST_F(Analysis, ReadDataListsAreConnectedByTheirStoredPosition)
{
    TAnalysis a(&pump);
    a.AddData(&obs);
    a.AddData(&obs2);
    TWell other;
    TTimeWaterlevel stranger;
    // This list belongs to no test, so it is stored with index -1. Connecting then drops it, and
    // the count falls from 3 to 2.
    a.AddData(&stranger);
    std::unique_ptr<TAnalysis> b = readBack(written(a));
    b->SetTest(&pump);
    ASSERT_EQ(b->Count(), 3);
    EXPECT_EQ(b->Items(0)->DataListIndex(), 1);
    EXPECT_EQ(b->Items(1)->DataListIndex(), 0);
    EXPECT_EQ(b->Items(2)->DataListIndex(), -1);
    b->InitWaterlevelData(&pump.Lists);
    ASSERT_EQ(b->Count(), 2);
    EXPECT_EQ(b->Items(0)->Datalist(), &obs);
    EXPECT_EQ(b->Items(1)->Datalist(), &obs2);

    // A slug test's analysis stores -2 and evaluates the test's one list.
    TAnalysis s(&slug);
    // obs2 is added although the slug test's own list is obs. Only the marker -2 is stored, so
    // after reading the analysis gets obs, and the null argument is never needed.
    s.AddData(&obs2);
    std::unique_ptr<TAnalysis> t = readBack(written(s));
    EXPECT_EQ(t->Items(0)->DataListIndex(), -2);
    t->SetTest(&slug);
    t->InitWaterlevelData(nullptr);
    EXPECT_EQ(t->Items(0)->Datalist(), &obs);
}

} // namespace
} // namespace brv
