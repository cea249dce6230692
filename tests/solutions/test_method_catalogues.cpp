#include "solutions/method_test_support.h"

#include "foundation/persist/class_registry.h"
#include "platform/binary_stream.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include <typeinfo>

using namespace brv;
using namespace brv::test;

namespace {

class MethodCatalogues : public ::testing::Test {
protected:
    void SetUp() override { EnsureMethods(); }
};

QStringList shortNames(const TMethod &m)
{
    QStringList names;
    for (int i = 0; i < m.Count(); ++i)
        names << m.Param(i)->ShortName();
    return names;
}

// Translates every text of the methods by prefixing it, so that a test can
// see which names went through the language lookup.
class PrefixTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) != "brv::TMethod")
            return {};
        return QStringLiteral("X:") + QString::fromUtf8(source);
    }
};

} // namespace

TEST_F(MethodCatalogues, StoredOrderNamesAndParameters)
{
    struct Entry {
        const std::type_info &type;
        const char *name;
        const char *params;
        bool weeks;
    };
    const Entry pump[] = {
        {typeid(TTheis), "Theis", "T S KV/KH P", true},
        {typeid(THantush), "Hantush", "T S KV/KH P C", true},
        {typeid(TJacobCorrection), "Theis with Jacob Correction", "T S KV/KH P", true},
        {typeid(TNeuman), "Neuman", "T SY KV/KH SY/S P", false},
        {typeid(TPapadopulos), "Papadopulos && Cooper", "T SD", true},
        {typeid(TDoublePorosity), "Double Porosity", "T S σ λ", false},
        {typeid(TBoulton), "Boulton", "T SY PHI SY/S P", true},
        {typeid(TMoenchDoublePorosity), "Moench Fracture Flow", "T S σ γ SF", false},
        {typeid(THantushStorage), "Hantush with Storage", "T S KV/KH P C S'", true},
        {typeid(TAgarwalSkin), "Agarwal skin", "T SD SF", false},
        {typeid(TClontsRamey), "Clonts && Ramey", "T S KV/KH", false},
    };
    const Entry slug[] = {
        {typeid(TCooperSlug), "Cooper-Bredehoeft-Papadopulos", "T S", false},
        {typeid(THvorslev), "Hvorslev", "K BX", true},
        {typeid(TBouwerRice), "Bouwer && Rice", "K BX", true},
        {typeid(THighK), "Butler High-K", "tD/t CD", true},
    };
    auto check = [](const TObjectListOf<TMethod> &list, const auto &entries) {
        ASSERT_EQ(list.Count(), static_cast<int>(std::size(entries)));
        for (int i = 0; i < list.Count(); ++i) {
            const TMethod &m = *list[i];
            EXPECT_EQ(typeid(m), entries[i].type) << i;
            EXPECT_EQ(m.Name(), QString::fromUtf8(entries[i].name));
            EXPECT_EQ(shortNames(m).join(' '), QString::fromUtf8(entries[i].params)) << i;
            EXPECT_EQ(m.UsesWeeksCorrection(), entries[i].weeks) << i;
        }
    };
    check(*PumptestMethods, pump);
    check(*SlugtestMethods, slug);
}

TEST_F(MethodCatalogues, PrototypeDetails)
{
    const TMethod &hantush = *(*PumptestMethods)[1];
    EXPECT_EQ(hantush.FindParamIndex("C"), 4);
    EXPECT_EQ(hantush.FindParamIndex("p"), -1);
    EXPECT_EQ(hantush.Param(4)->ValueUnit(), units::s);
    EXPECT_EQ(hantush.Param(4)->Value(), 1e7);

    const TMethod &theis = *(*PumptestMethods)[0];
    EXPECT_FALSE(theis.Param(2)->Visible());
    EXPECT_EQ(theis.Param(2)->Value(), 0.1);
    EXPECT_EQ(theis.Param(0)->ValueUnit(), units::m2_s);
    EXPECT_EQ(theis.Param(0)->Name(), QStringLiteral("Transmissivity"));
    const TMethod &neuman = *(*PumptestMethods)[3];
    EXPECT_TRUE(neuman.Param(2)->Visible());
    EXPECT_EQ(neuman.Param(2)->Value(), 0.01);
    EXPECT_EQ(neuman.DimLessParams.Count(), 7);
    EXPECT_EQ(neuman.DimLessParams[0]->Value(), 1e9);
    EXPECT_EQ((*PumptestMethods)[9]->Param(2)->MinValue(), -5);
    EXPECT_EQ((*SlugtestMethods)[1]->Param(0)->ValueUnit(), units::m_s);
    EXPECT_EQ((*SlugtestMethods)[0]->DefaultTypecurveParams, (std::vector<double>{1, 5, 50, 1e5, 1e12, 1e40}));
    for (int i = 0; i < PumptestMethods->Count(); ++i)
        for (int j = 0; j < (*PumptestMethods)[i]->Count(); ++j) {
            const TMethodParam &p = *(*PumptestMethods)[i]->Param(j);
            EXPECT_EQ(p.DisplayMask(), QStringLiteral("0.00E-0"));
            EXPECT_FALSE(p.Locked());
            EXPECT_TRUE(p.MinValue() <= p.Value() && p.Value() <= p.MaxValue());
        }
    EXPECT_EQ(LegacyMethodName(652), QStringLiteral("Cooper && Jacob III"));
    EXPECT_TRUE(LegacyMethodName(654).isEmpty());
}

TEST_F(MethodCatalogues, RelocalizeKeepsFixedNames)
{
    PrefixTranslator translator;
    QCoreApplication::installTranslator(&translator);
    RelocalizeMethods();
    const TMethod &moench = *(*PumptestMethods)[7];
    EXPECT_EQ(moench.Name(), QStringLiteral("X:Moench Fracture Flow"));
    EXPECT_EQ(moench.Param(2)->Name(), QStringLiteral("X:Sigma"));
    EXPECT_EQ(moench.Param(3)->Name(), QStringLiteral("Gamma"));
    EXPECT_EQ(moench.Param(4)->Name(), QStringLiteral("SF"));
    EXPECT_EQ(moench.DimLessParams[2]->Description(), QStringLiteral("X:Dimensionless Fracture Skin"));
    EXPECT_EQ((*PumptestMethods)[10]->Name(), QStringLiteral("Clonts && Ramey"));
    EXPECT_EQ((*PumptestMethods)[10]->DimLessParams[0]->Description(), QStringLiteral("xD"));
    EXPECT_EQ((*SlugtestMethods)[1]->Param(1)->Name(), QStringLiteral("BX"));
    EXPECT_EQ((*SlugtestMethods)[3]->Param(0)->Name(), QStringLiteral("tD/t"));
    EXPECT_EQ((*SlugtestMethods)[0]->DimLessParams[0]->Description(),
              QStringLiteral("X:Typical range 10-100000. Well bore storage coefficient"));
    QCoreApplication::removeTranslator(&translator);
    RelocalizeMethods();
    EXPECT_EQ(moench.Name(), QStringLiteral("Moench Fracture Flow"));
}

TEST_F(MethodCatalogues, RegisteredClassesRoundTrip)
{
    TMethodParam p(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.002, 1e-12, 10, units::m2_d, true);
    TMethAssumption a;
    a.SetWellPenetrating(wpPartial);
    TDimLessParam d(QStringLiteral("β"), QStringLiteral("x"), 2);
    for (const TObject *obj : std::initializer_list<const TObject *>{&p, &a, &d}) {
        QByteArray bytes;
        BinaryStream out(&bytes);
        WriteStreamObject(obj, out);
        BinaryStream in(&bytes);
        const std::unique_ptr<TObject> back = ReadStreamObject(in);
        EXPECT_EQ(back->ClassName(), obj->ClassName());
        QByteArray again;
        BinaryStream out2(&again);
        WriteStreamObject(back.get(), out2);
        EXPECT_EQ(again, bytes) << obj->ClassName().toStdString();
    }
}
