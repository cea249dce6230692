/*
 * Builds the two global lists of method prototypes, for pumping tests and slug tests, from static
 * tables and keeps their names in the current language. InitializeMethods builds the lists and
 * registers the stream classes, RelocalizeMethods walks the same tables again after a language
 * switch, and FinalizeMethods frees the lists. Position is the link throughout: it ties a
 * prototype to its source text and a parameter to the index the computations read. The list
 * pointers are plain globals without locking, so building, renaming and freeing must not overlap
 * with their use on another thread.
 */
#include "solutions/method_catalogues.h"

#include "foundation/persist/class_registry.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"
#include "solutions/typecurve.h"

#include <QtGlobal>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace brv {

// Null until BuildMethodLists has run and again after FreeMethodLists.
TObjectListOf<TMethod> *PumptestMethods = nullptr;
TObjectListOf<TMethod> *SlugtestMethods = nullptr;

namespace {

// One parameter prototype; a localised name is a resource text.
struct ParamProto {
    // The source text, not the displayed one. Bare pointers suffice because the tables hold string
    // literals, which live as long as the program.
    const char *Name;
    bool Localised;
    const char *ShortName;
    TConvType Unit;
    // Start comes last here, but the TMethodParam constructor takes it before Min and Max;
    // buildList does the reordering. The three values are in Unit.
    double Min, Max, Start;
    bool Visible;
};

struct MethodProto {
    const char *Name;
    bool Localised;
    // Returns a new object that the caller must take over.
    std::function<TMethod *(const QString &)> Create;
    std::vector<ParamProto> Params;
};

// Hides the concrete class behind one function type, so that different methods fit in one table. M
// needs a constructor that accepts just the name.
template <class M> std::function<TMethod *(const QString &)> make()
{
    return [](const QString &name) { return new M(name); };
}

// Fills two fields at once, Name and Localised. The context must equal the one in MethodText,
// otherwise the lookup finds no translation and the source text is shown.
#define R(text) QT_TRANSLATE_NOOP("brv::TMethod", text), true

// The shared rows below are copied into the tables, so a changed limit or start value reaches each
// method that lists the row. Methods that need other limits spell out their own row, as Neuman
// does for KV/KH with a minimum of 1e-5 instead of 0.001.
const ParamProto T{R("Transmissivity"), "T", units::m2_s, 1e-12, 10, 0.001, true};
const ParamProto S{R("Storage coefficient"), "S", 0, 1e-7, 0.5, 1e-4, true};
// Differs from S in its lower limit alone, 1e-30 instead of 1e-7.
const ParamProto S30{R("Storage coefficient"), "S", 0, 1e-30, 0.5, 1e-4, true};
// Hidden at first; UpdateMethParams sets the visibility in an analysis's own copies from its
// assumptions.
const ParamProto KvKh{R("Ratio K(v)/K(h)"), "KV/KH", 0, 0.001, 1, 0.1, false};
const ParamProto P{R("P"), "P", 0, 1, 1e6, 100, false};
const ParamProto C{R("Hydr. resistance"), "C", units::s, 1, 1e12, 1e7, true};
const ParamProto Sy{R("Specific Yield"), "SY", 0, 1e-20, 0.5, 0.1, true};
const ParamProto SySRatio{R("Ratio Sy/S"), "SY/S", 0, 10, 1e6, 100, true};
const ParamProto SD{R("Well-bore storage coefficient"), "SD", 0, 1e-30, 0.5, 1e-4, true};
const ParamProto Sigma{R("Sigma"), "σ", 0, 1, 1e5, 100, true};
const ParamProto K{R("Hydraulic Conductivity"), "K", units::m_s, 1e-12, 10, 0.001, true};
const ParamProto BX{"BX", false, "BX", 0, -1e10, 1e10, 0, false};

const std::vector<MethodProto> &pumptestProtos()
{
    // Parameter order matters: T stands first because TransmissivitySI reads position 0, and
    // inserting a parameter in the middle shifts the indices of those after it.
    static const std::vector<MethodProto> protos = {
        {R("Theis"), make<TTheis>(), {T, S, KvKh, P}},
        {R("Hantush"), make<THantush>(), {T, S, KvKh, P, C}},
        {R("Theis with Jacob Correction"), make<TJacobCorrection>(), {T, S, KvKh, P}},
        {R("Neuman"),
         make<TNeuman>(),
         {T, Sy, {R("Ratio K(v)/K(h)"), "KV/KH", 0, 1e-5, 1, 0.01, true}, SySRatio, P}},
        {R("Papadopulos && Cooper"), make<TPapadopulos>(), {T, SD}},
        {R("Double Porosity"),
         make<TDoublePorosity>(),
         {T, S30, Sigma, {R("Lambda"), "λ", 0, 1e-15, 10, 0.1, true}}},
        {R("Boulton"),
         make<TBoulton>(),
         {T, Sy, {R("Drainage factor"), "PHI", 0, 1e-5, 3, 0.01, true}, SySRatio, P}},
        {R("Moench Fracture Flow"),
         make<TMoenchDoublePorosity>(),
         {T, S30, Sigma, {"Gamma", false, "γ", 0, 1e-15, 10, 0.1, true}, {"SF", false, "SF", 0, 1e-7, 1000, 1, true}}},
        {R("Hantush with Storage"),
         make<THantushStorage>(),
         {T, S30, KvKh, P, C, {R("Storage coefficient of the aquitard"), "S'", 0, 1e-26, 0.5, 1e-5, true}}},
        {R("Agarwal skin"), make<TAgarwalSkin>(), {T, SD, {R("Skin factor"), "SF", 0, -5, 20, 1, true}}},
        {"Clonts && Ramey", false, make<TClontsRamey>(), {T, S30, {R("Ratio K(v)/K(h)"), "KV/KH", 0, 0.001, 1, 1, true}}},
    };
    return protos;
}

// Position 0 is a conductivity for Hvorslev and Bouwer && Rice and tD/t for Butler High-K, so
// TransmissivitySI does not suit these three.
const std::vector<MethodProto> &slugtestProtos()
{
    static const std::vector<MethodProto> protos = {
        {R("Cooper-Bredehoeft-Papadopulos"),
         make<TCooperSlug>(),
         {T, {R("Well-bore storage coefficient"), "S", 0, 1e-35, 0.5, 1e-4, true}}},
        {R("Hvorslev"), make<THvorslev>(), {K, BX}},
        {R("Bouwer && Rice"), make<TBouwerRice>(), {K, BX}},
        {R("Butler High-K"),
         make<THighK>(),
         {{"tD/t", false, "tD/t", 0, 0.1, 10, 1, true}, {"CD", false, "CD", 0, 0.1, 8, 1, true}}},
    };
    return protos;
}

#undef R

QString text(const char *source, bool localised)
{
    return localised ? MethodText(source) : QString::fromUtf8(source);
}

TObjectListOf<TMethod> *buildList(const std::vector<MethodProto> &protos)
{
    // The smart pointers own the list and the method under construction until release, so an
    // exception on the way leaks neither.
    auto list = std::make_unique<TObjectListOf<TMethod>>();
    for (const MethodProto &m : protos) {
        std::unique_ptr<TMethod> method(m.Create(text(m.Name, m.Localised)));
        for (const ParamProto &p : m.Params)
            method->Add(new TMethodParam(text(p.Name, p.Localised), QString::fromUtf8(p.ShortName), p.Start, p.Min,
                                         p.Max, p.Unit, p.Visible));
        list->Add(method.release());
    }
    return list.release();
}

// Renames in place instead of rebuilding, so pointers to the prototypes stay valid. Entries are
// paired with the table by index, which holds as long as the list keeps the order buildList gave
// it.
void relocalize(TObjectListOf<TMethod> *list, const std::vector<MethodProto> &protos)
{
    if (!list)
        return;
    const int n = std::min<int>(list->Count(), static_cast<int>(protos.size()));
    for (int i = 0; i < n; ++i) {
        TMethod *method = (*list)[i];
        const MethodProto &m = protos[i];
        if (m.Localised)
            method->SetName(MethodText(m.Name));
        const int np = std::min<int>(method->Count(), static_cast<int>(m.Params.size()));
        for (int j = 0; j < np; ++j)
            if (m.Params[j].Localised)
                method->Param(j)->SetName(MethodText(m.Params[j].Name));
    }
    // Includes methods with a fixed name, since their dimensionless parameters may still have
    // localised descriptions.
    for (int i = 0; i < list->Count(); ++i)
        (*list)[i]->TranslateDimlessParams();
}

} // namespace

// These names have no row in the tables above. An unknown ID gives an empty string, which the
// caller has to handle.
QString LegacyMethodName(int LegacyMethodID)
{
    switch (LegacyMethodID) {
    case 650:
        return MethodText(QT_TRANSLATE_NOOP("brv::TMethod", "Cooper && Jacob I"));
    case 651:
        return MethodText(QT_TRANSLATE_NOOP("brv::TMethod", "Cooper && Jacob II"));
    case 652:
        return MethodText(QT_TRANSLATE_NOOP("brv::TMethod", "Cooper && Jacob III"));
    case 653:
        return MethodText(QT_TRANSLATE_NOOP("brv::TMethod", "Theis Recovery"));
    default:
        return {};
    }
}

void BuildMethodLists()
{
    // Analyses and type curves point at the prototypes, so existing
    // catalogues are never replaced behind their backs.
    if (PumptestMethods || SlugtestMethods)
        return;
    PumptestMethods = buildList(pumptestProtos());
    SlugtestMethods = buildList(slugtestProtos());
}

void RelocalizeMethods()
{
    relocalize(PumptestMethods, pumptestProtos());
    relocalize(SlugtestMethods, slugtestProtos());
}

// Pointers to prototypes held elsewhere dangle after this, so their holders must be done first.
// Resetting to null makes a second call harmless and lets BuildMethodLists run again.
void FreeMethodLists()
{
    delete PumptestMethods;
    PumptestMethods = nullptr;
    delete SlugtestMethods;
    SlugtestMethods = nullptr;
}

void InitializeMethods()
{
    BuildMethodLists();
    RegisterStreamClass<TMethodParam, TMethodParam>(&TMethodParam::Read, &TMethodParam::Write);
    RegisterStreamClass<TMethAssumption, TMethAssumption>(&TMethAssumption::Read, &TMethAssumption::Write);
    RegisterStreamClass<TDimLessParam, TDimLessParam>(&TDimLessParam::Read, &TDimLessParam::Write);
    RegisterStreamClass<TTypecurve, TTypecurve>(&TTypecurve::Read, &TTypecurve::Write);
    // Slug type curves go through the reader and writer of TTypecurve, so a change to that stream
    // layout affects both classes.
    RegisterStreamClass<TSlugTypecurve, TTypecurve>(&TTypecurve::Read, &TTypecurve::Write);
}

void FinalizeMethods() { FreeMethodLists(); }

} // namespace brv
