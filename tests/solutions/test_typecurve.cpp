/*
 * Tests type curves from construction through storage to editing. Curves are written to a byte
 * array and read back, so that equal bytes prove that nothing was lost, and damaged or older data
 * is fed to the same reader. For editing, a scripted callable stands in for the dialog: the curve
 * or list hands it a state, the script may change or apply that state, and its return value acts
 * as the OK button. Methods are compared by pointer with the registry entries, so the fixture has
 * to fill the registry before any curve is made.
 */
#include "solutions/method_test_support.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "solutions/solution_dialogs.h"
#include "solutions/stehfest.h"
#include "solutions/typecurve.h"
#include "solutions/well_functions.h"

#include <gtest/gtest.h>

using namespace brv;
using namespace brv::test;

namespace {

class Typecurve : public ::testing::Test {
protected:
    void SetUp() override { EnsureMethods(); }

    ScopedSolutionDialogs dialogs;

    // WriteStreamObject puts the class name ahead of the curve's data, which is how the reader can
    // pick the right class. Calling Write on the curve itself leaves that name out.
    static QByteArray written(const TObject &curve)
    {
        QByteArray bytes;
        BinaryStream s(&bytes);
        WriteStreamObject(&curve, s);
        return bytes;
    }
    // The array is taken by value because the stream needs a pointer to a modifiable one; the
    // caller's bytes stay available for comparison.
    static std::unique_ptr<TTypecurve> readBack(QByteArray bytes)
    {
        BinaryStream s(&bytes);
        return ReadStreamObjectOf<TTypecurve>(s);
    }
    // A curve with Hantush and one β.
    static std::unique_ptr<TTypecurve> hantushCurve()
    {
        // Nearly every setting differs from what a new curve has, so a field dropped in storage
        // cannot hide behind its default.
        auto c = std::make_unique<TTypecurve>();
        c->Method = (*PumptestMethods)[1];
        auto *beta = new TDimLessParam;
        beta->Assign(c->Method->DimLessParams[0]);
        beta->SetValue(0.5);
        c->DimLessParams->Add(beta);
        c->SetName(QStringLiteral("r/B = 0.5"));
        c->SetColor(clMaroon);
        c->SetLineStyle(PenStyle::Dot);
        c->SetLabelVertPos(vpBelow);
        c->SetLabelHorzPos(30);
        c->Font->SetBold(true);
        return c;
    }
};

// The dialog as a script: the state it returns, whether Apply is pressed
// first, and the button that closes it.
struct ScriptedDialog {
    bool pressApply = false;
    bool ok = false;
    std::function<void(TTypecurveDialogState &)> edit;
    int runs = 0;
    // The edit runs before Apply, so the applied state already holds the script's changes. Apply
    // and OK are independent, which lets a test apply and then cancel.
    bool operator()(TTypecurveDialogState &state, const std::function<void(const TTypecurveDialogState &)> &apply)
    {
        ++runs;
        if (edit)
            edit(state);
        if (pressApply)
            apply(state);
        return ok;
    }
};

} // namespace

TEST_F(Typecurve, NewCurveIsTheis)
{
    TTypecurve c;
    EXPECT_EQ(c.LineWidth(), 3);
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_EQ(c.LineStyle(), PenStyle::Solid);
    EXPECT_EQ(c.LabelHorzPos(), 1000);
    EXPECT_EQ(c.LabelVertPos(), vpAbove);
    ASSERT_EQ(c.Method, (*PumptestMethods)[0]);
    EXPECT_EQ(c.DimLessParams->Count(), 0);
    // The Theis argument is u = 1 / (4 tD), so tD = 0.1 gives u = 2.5.
    for (double tD : {0.1, 1.0, 100.0})
        EXPECT_EQ(c.Drawdown(tD), WellFunctionW(1 / (4 * tD)));
    EXPECT_EQ(TSlugTypecurve().Method, (*SlugtestMethods)[0]);
}

TEST_F(Typecurve, RoundTripsByteForByte)
{
    const auto c = hantushCurve();
    const QByteArray bytes = written(*c);
    const auto back = readBack(bytes);
    EXPECT_EQ(back->Method, (*PumptestMethods)[1]);
    ASSERT_EQ(back->DimLessParams->Count(), 1);
    EXPECT_EQ(back->Drawdown(10), c->Drawdown(10));
    EXPECT_TRUE(back->Font->Bold());
    EXPECT_EQ(back->LineStyle(), PenStyle::Dot);
    // Comparing the rewritten bytes also covers fields that have no check of their own above.
    EXPECT_EQ(written(*back), bytes);

    TSlugTypecurve slug;
    const auto slugBack = readBack(written(slug));
    // The static type is the base class for both kinds, so only the cast shows that the slug-test
    // class was restored.
    EXPECT_NE(dynamic_cast<TSlugTypecurve *>(slugBack.get()), nullptr);
    EXPECT_EQ(slugBack->Method, (*SlugtestMethods)[0]);
    EXPECT_EQ(written(*slugBack), written(slug));
}

TEST_F(Typecurve, NullMethodStoresMinusOne)
{
    TTypecurve c;
    c.Method = nullptr;
    EXPECT_EQ(c.Drawdown(1), 0);
    QByteArray bytes;
    BinaryStream s(&bytes);
    // Counted from the end, the last 9 bytes are the 4-byte index and the 5-byte list, so the
    // index starts at size - 9. The value -1 is stored as four ff bytes.
    c.Write(s);
    // the method index stands before the 5-byte empty list block
    EXPECT_EQ(bytes.mid(bytes.size() - 9, 4), QByteArray::fromHex("ffffffff"));
    const auto back = readBack(written(c));
    EXPECT_EQ(back->Method, nullptr);
    EXPECT_EQ(back->Drawdown(1), 0);
}

TEST_F(Typecurve, DamagedStreamsAreRefused)
{
    const QByteArray good = written(*hantushCurve());
    // The name takes one length byte and 10 characters, so the curve's own data starts at byte 11.
    const int nameLength = 1 + static_cast<int>(std::strlen("TTypecurve"));
    struct Case {
        const char *what;
        int offset; // from the start of the curve's own data (negative: from the end)
        QByteArray bytes;
    };
    // The index is located from the end, since the font and name before it vary in length. Behind
    // it come the 5 bytes of the list block and the one stored parameter, whose size is measured
    // by writing an equal one. Subtracting nameLength makes the offset relative to the curve's own
    // data, like the other rows.
    const int indexAt = good.size() - nameLength - 4 - 5 - static_cast<int>(written(TDimLessParam(
                                                              QStringLiteral("β"),
                                                              (*PumptestMethods)[1]->DimLessParams[0]->Description(),
                                                              0.5))
                                                              .size());
    // The line width fills bytes 0 to 3, the style is byte 4, the horizontal label position is a
    // double in bytes 5 to 12, and the vertical one is byte 13. The index bytes are little-endian
    // and read as 11.
    const Case cases[] = {
        {"line style", 4, QByteArray(1, char(9))},
        {"label position", 13, QByteArray(1, char(3))},
        {"method index", indexAt, QByteArray::fromHex("0b000000")},
    };
    for (const Case &c : cases) {
        QByteArray damaged = good;
        // The replacement has the same length as what it covers, so only the value is wrong and
        // later fields keep their places.
        damaged.replace(nameLength + c.offset, c.bytes.size(), c.bytes);
        EXPECT_THROW(readBack(damaged), StreamError) << c.what;
    }
    EXPECT_THROW(readBack(good.left(good.size() - 3)), StreamError);
}

TEST_F(Typecurve, Version5ReadsTheOldFontForm)
{
    // The scope must stay alive until Read has run, because the reader takes the form of the data
    // from the file version in force.
    TFileVersionScope version(5, 1);
    QByteArray bytes;
    BinaryStream s(&bytes);
    // The fields follow in the order in which Read takes them: line width, line style, horizontal
    // and vertical label position, then colour, font, name, method index and parameter list.
    s.writeI32(2);
    s.writeU8(0);
    s.writeDouble(500);
    s.writeU8(1);
    s.writeI32(clGreen);
    WriteShortStringBytes(s, "Arial");
    s.writeI32(394); // other size units: 394 x 254 / 1000 = 100
    s.writeBytes(QByteArray::fromHex("01000000"));
    s.writeI32(clBlack);
    s.writeI32(4); // 8-bit name
    s.writeBytes("Late");
    s.writeI32(1);
    // These 5 bytes are the empty parameter list.
    s.writeU8(1);
    s.writeI32(0);
    TTypecurve c{Bare};
    BinaryStream in(&bytes);
    c.Read(in);
    // Ending exactly at the last byte shows that no old field was skipped or read at the wrong
    // width.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(c.Font->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(c.Font->Size(), 100);
    EXPECT_EQ(c.Name(), QStringLiteral("Late"));
    EXPECT_EQ(c.Method, (*PumptestMethods)[1]);
    EXPECT_EQ(c.LabelVertPos(), vpOn);
}

TEST_F(Typecurve, ApplyDialogSettings)
{
    TTypecurve c;
    TTypecurveDialogState state;
    state.Method = (*PumptestMethods)[1];
    state.ParamTexts = {QStringLiteral("0.25")};
    state.LineStyleIndex = 2;
    state.LabelVertPosIndex = 2;
    struct Case {
        const char *text;
        double expected;
    };
    // The rows share one curve and depend on their order. Zero and negative positions become 1000,
    // 20 is taken as it is, and the unreadable text keeps the 20 of the row before. Starting at 50
    // makes the first change visible.
    c.SetLabelHorzPos(50);
    for (const Case k : {Case{"0", 1000}, Case{"-5", 1000}, Case{"20", 20}, Case{"abc", 20}}) {
        state.LabelPosText = QString::fromUtf8(k.text);
        ASSERT_TRUE(c.ApplyDialogSettings(state));
        EXPECT_EQ(c.LabelHorzPos(), k.expected) << k.text;
    }
    EXPECT_EQ(c.Method, (*PumptestMethods)[1]);
    ASSERT_EQ(c.DimLessParams->Count(), 1);
    EXPECT_EQ((*c.DimLessParams)[0]->Value(), 0.25);
    EXPECT_EQ((*c.DimLessParams)[0]->Name(), QStringLiteral("β"));
    EXPECT_EQ(c.LineStyle(), PenStyle::Dot);

    // a cell that is not a number leaves the whole curve as it was
    TTypecurveDialogState bad = state;
    // The bad cell is the third of seven, after two good ones, so a version that stored values
    // while still parsing would leave a changed method or list behind.
    bad.Method = (*PumptestMethods)[3];
    bad.ParamTexts = {"1e9", "1", "x", "0", "1", "0", "1"};
    bad.Name = QStringLiteral("changed");
    EXPECT_FALSE(c.ApplyDialogSettings(bad));
    EXPECT_EQ(c.Method, (*PumptestMethods)[1]);
    EXPECT_EQ(c.DimLessParams->Count(), 1);
    EXPECT_TRUE(c.Name().isEmpty());
}

TEST_F(Typecurve, AddTypecurveKeepsWhatWasApplied)
{
    struct Case {
        bool apply, ok, kept;
    };
    // Either button keeps the curve. Pressing both notifies twice but must still add a single
    // entry, and cancelling without Apply returns null and leaves the list empty.
    for (const Case k : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        ScriptedDialog dialog;
        dialog.pressApply = k.apply;
        dialog.ok = k.ok;
        // std::function would copy the script, and the run count would then be lost in the copy;
        // std::ref makes the calls reach this object.
        dialogs->typecurveDialog = std::ref(dialog);
        TTypecurveList list;
        int notified = 0;
        TTypecurve *curve = list.AddTypecurve(false, [&](TObject *) { ++notified; });
        EXPECT_EQ(curve != nullptr, k.kept) << k.apply << k.ok;
        EXPECT_EQ(list.Count(), k.kept ? 1 : 0);
        EXPECT_EQ(notified, int(k.apply) + int(k.ok));
        EXPECT_EQ(dialog.runs, 1);
    }
    ScriptedDialog slugDialog;
    bool sawSlug = false;
    slugDialog.edit = [&](TTypecurveDialogState &s) { sawSlug = s.ForSlugtest; };
    slugDialog.ok = true;
    dialogs->typecurveDialog = std::ref(slugDialog);
    TTypecurveList list;
    EXPECT_NE(dynamic_cast<TSlugTypecurve *>(list.AddTypecurve(true, {})), nullptr);
    EXPECT_TRUE(sawSlug);
}

TEST_F(Typecurve, DialogSelectsAnOfferedModel)
{
    // A curve without a method opens on the first entry; a slug-test curve
    // is offered its own method (the first slug-test method when it has
    // none), and OK keeps it.
    auto none = std::make_unique<TTypecurve>();
    none->Method = nullptr;
    auto slug = std::make_unique<TSlugTypecurve>();
    // Only the method pointer is changed here, so the expected cells are taken from the method's
    // own parameter values, formatted as text.
    slug->Method = (*SlugtestMethods)[3];
    struct Case {
        TTypecurve *curve;
        TMethod *selected;
        QStringList grid;
    };
    auto slugWithout = std::make_unique<TSlugTypecurve>();
    slugWithout->Method = nullptr;
    QStringList highK;
    for (int i = 0; i < (*SlugtestMethods)[3]->DimLessParams.Count(); ++i)
        highK << FloatToStr((*SlugtestMethods)[3]->DimLessParams[i]->Value());
    const auto hantush = hantushCurve();
    const Case cases[] = {
        {none.get(), (*PumptestMethods)[0], {}},
        {hantush.get(), (*PumptestMethods)[1], {QStringLiteral("0.5")}},
        {slug.get(), (*SlugtestMethods)[3], highK},
        {slugWithout.get(), (*SlugtestMethods)[0], {QStringLiteral("100")}},
    };
    for (const Case &c : cases) {
        ScriptedDialog dialog;
        TTypecurveDialogState seen;
        // The state is copied as the dialog opens, before OK writes it back to the curve.
        dialog.edit = [&](TTypecurveDialogState &s) { seen = s; };
        dialog.ok = true;
        dialogs->typecurveDialog = std::ref(dialog);
        EXPECT_TRUE(c.curve->Edit({}));
        EXPECT_EQ(seen.Method, c.selected);
        EXPECT_EQ(seen.ParamTexts, c.grid);
        EXPECT_EQ(c.curve->Method, c.selected); // OK takes the selected entry
    }
}
