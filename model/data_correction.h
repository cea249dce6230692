#pragma once
// Corrections of measured water levels: additive functions of time that the
// water-level list adds to the drawdown when it builds its matrix cache. A
// formula correction (constant, linear drift, logarithmic drift, periodic
// signal), the trend correction (a line fitted to separately measured trend
// data, with a t-test of the trend) and the barometric correction (the
// aquifer's response to atmospheric pressure through the barometric
// efficiency).
#include "foundation/persist/class_registry.h"
#include "model/datalist.h"
#include "foundation/units.h"
#include "platform/matrix.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brv {

class BinaryStream;

enum TCorrectionType : std::uint8_t { ctSimple, ctLinear, ctLogarithmic, ctPeriodic };

/// Callback reporting a number of the owning test (its barometric efficiency).
using TDblFunction = std::function<double()>;

/// Confidence of the trend t-test (a fraction). Held for the run only; the
/// options dialog may change it.
extern double TTestConfidence;

/// Grid rows 1 .. n of the list dialogs: the texts of columns 1 and 2.
using TGridRows = std::vector<std::pair<QString, QString>>;

/// What the formula-correction dialog shows and hands back.
struct TCorrectionDialogState {
    QString Name;
    QString StrLength; // symbol of the length unit
    QString StrTime;   // symbol of the time unit
    /// The selected radio button: 0 simple, 1 linear, 2 logarithmic, 3 periodic.
    int TypeIndex = 0;
    QString AText;
    QString BText;
    QString CText;
    int D = 1;
    bool AllWells = false; // "All Wells" rather than "Selected Well Only"
};

/// What the trend dialog shows and hands back.
struct TTrendDialogState {
    TConvType Unit_L = 0;
    TConvType Unit_T = 0;
    TGridRows Rows; // time, water level
    QString StartTime;
    QStringList WellNames;
    QString ObservedAt; // the text of the well combo box
};

/// What the barometric-data dialog shows and hands back.
struct TAtmDialogState {
    QString s_Time;
    QString s_Pressure;
    TGridRows Rows; // time, pressure
    QString ObservedAt;
};

/// What the barometric-efficiency dialog shows and hands back.
struct TBEDialogState {
    TConvType Unit_L = 0;
    TConvType Unit_P = 0;
    TGridRows Rows; // pressure, water level
    double BE = 0;  // GetBE of the dialog after OK
};

/// Each runs its dialog modally on the state and returns true for OK. The
/// dialogs check their own entries before they let OK through. The user
/// interface installs them in ModelDialogs.
using TCorrectionDialogRunner = std::function<bool(TCorrectionDialogState &)>;
using TTrendDialogRunner = std::function<bool(TTrendDialogState &)>;
using TAtmDialogRunner = std::function<bool(TAtmDialogState &)>;
using TBEDialogRunner = std::function<bool(TBEDialogState &)>;

class TDataCorrection : public TObject {
public:
    BRV_STREAM_CLASS(TDataCorrection)
    /// A, B, C, D not entered, simple, "New Data Correction", this well only.
    TDataCorrection();
    explicit TDataCorrection(TBare) {}

    virtual void ReadData(BinaryStream &S);
    virtual void WriteData(BinaryStream &S) const;
    /// The correction at time x (test's time unit), in the test's length unit.
    virtual double GetValue(double x) const;
    /// The correction at every time of X written into Y (sized like X by
    /// the caller); returns Y.
    virtual TVec &GetValue(const TVec &X, TVec &Y) const;
    virtual bool Edit();
    virtual void ConvertTime(TConvType NewTime);
    virtual void ConvertLength(TConvType NewLength);
    virtual void ConvertPressure(TConvType NewPressure);

    double A() const { return FA; }
    void SetA(double v) { FA = v; }
    double B() const { return FB; }
    void SetB(double v) { FB = v; }
    double C() const { return FC; }
    void SetC(double v) { FC = v; }
    double D() const { return FD; }
    void SetD(double v) { FD = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TCorrectionType CorrectionType() const { return FCorrectionType; }
    void SetCorrectionType(TCorrectionType v) { FCorrectionType = v; }
    bool Global() const { return FGlobal; }
    void SetGlobal(bool v) { FGlobal = v; }
    const QString &StartTime() const { return FStartTime; }
    void SetStartTime(const QString &v) { FStartTime = v; }
    const QString &ObservedAt() const { return FObservedAt; }
    void SetObservedAt(const QString &v) { FObservedAt = v; }
    void SetOnGetUnit_L(TUnitFunction f) { FOnGetUnit_L = std::move(f); }
    void SetOnGetUnit_T(TUnitFunction f) { FOnGetUnit_T = std::move(f); }
    void SetOnGetUnit_P(TUnitFunction f) { FOnGetUnit_P = std::move(f); }

    /// The owning test's units; "No unit specified for ..." without callback.
    TConvType Unit_L() const;
    TConvType Unit_T() const;
    TConvType Unit_P() const;

protected:
    /// The number of new units in one old unit.
    static double UnitFactor(TConvType oldUnit, TConvType newUnit) { return Convert(1.0, oldUnit, newUnit); }

    double FC = 0;
    double FA = 0;
    double FB = 0;
    double FD = 0;
    QString FName;
    TCorrectionType FCorrectionType = ctSimple;
    bool FGlobal = false;
    TUnitFunction FOnGetUnit_L;
    TUnitFunction FOnGetUnit_T;
    TUnitFunction FOnGetUnit_P;
    QString FStartTime;
    QString FObservedAt;
};

class TTrendCorrection : public TDataCorrection {
public:
    BRV_STREAM_CLASS(TTrendCorrection)
    TTrendCorrection();
    explicit TTrendCorrection(TBare b) : TDataCorrection(b) {}

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    /// -A x: the trend removed from the drawdown.
    double GetValue(double x) const override;
    TVec &GetValue(const TVec &X, TVec &Y) const override;
    bool Edit() override;
    void ConvertTime(TConvType NewTime) override;
    void ConvertLength(TConvType NewLength) override;
    /// A, B and the t-test text from the trend data's matrix cache.
    virtual void CalculateTrend();

    QStringList &WellNames() { return FWellNames; }
    /// The t-test of the last CalculateTrend, in the interface language
    /// (empty before one).
    QString TTestResult() const;
    /// The measured trend series (owned).
    TTimeWaterlevel &TrendData() { return *FTrendData; }
    const TTimeWaterlevel &TrendData() const { return *FTrendData; }

private:
    QStringList FWellNames;
    // The t-test's figures; its text is written when it is shown, so that it
    // follows a switch of the language.
    struct TTestFigures {
        bool significant = false;
        int confidence = 0; // per cent
        int degreesOfFreedom = 0;
        double t = 0, critical = 0, pearson = 0;
    };
    std::optional<TTestFigures> fTTest;
    std::unique_ptr<TTimeWaterlevel> FTrendData;
};

class TBarometricCorrection : public TDataCorrection {
public:
    BRV_STREAM_CLASS(TBarometricCorrection)
    TBarometricCorrection();
    explicit TBarometricCorrection(TBare b) : TDataCorrection(b) {}

    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    double GetValue(double x) const override;
    /// -BE / (rho g) (P(t) - P(0)) in the test's length unit; 0 with fewer
    /// than two readings.
    TVec &GetValue(const TVec &X, TVec &Y) const override;
    bool Edit() override;
    void ConvertTime(TConvType NewTime) override;
    void ConvertPressure(TConvType NewPressure) override;

    TInterpolationType InterpolationType() const { return FInterpolationType; }
    void SetInterpolationType(TInterpolationType v) { FInterpolationType = v; }
    void SetOnGetBE(TDblFunction f) { FOnGetBE = std::move(f); }
    /// The test's barometric efficiency; NaN without callback.
    double BE() const;
    /// The atmospheric pressure readings (owned).
    TTimePressure &AtmData() { return *FAtmData; }
    const TTimePressure &AtmData() const { return *FAtmData; }

private:
    TInterpolationType FInterpolationType = IntLinear;
    TDblFunction FOnGetBE;
    std::unique_ptr<TTimePressure> FAtmData;
};

/// Whether the logarithmic correction A log10(B + C t) is defined at every
/// time t > 0 of a test: B and C not negative and not both 0.
bool LogCorrectionDefined(double B, double C);

/// Replaces the list's points by the grid rows whose two cells both convert
/// as numbers (user locale); other rows are skipped.
void ReplacePointsFromGrid(TDatalist &list, const TGridRows &rows);

} // namespace brv
