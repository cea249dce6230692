#pragma once
// TLugeonTest: the Lugeon (packer, water-pressure) test. Water is injected
// into a packed-off interval of a borehole at several pressure steps, and a
// flow meter is read several times per step. From the readings come per
// step the Lugeon value and the hydraulic conductivity, their averages and
// maxima, and the conductivity that belongs to the observed flow behaviour.
// A Lugeon test has no forward model and is never fitted.
#include "model/field_test.h"

#include <QString>

#include <vector>

namespace brv {

class Canvas;

/// Start-up step: makes the Lugeon test and its pressure steps known to the
/// class registry.
void RegisterLugeonTestClasses();

enum TWDInterpretation : std::uint8_t { wdLaminar, wdTurbulent, wdDilation, wdWashOut, wdVoidFilling };
enum TMeasurementPosition : std::uint8_t { mpSurface, mpBorehole };
enum TFluxMeasurement : std::uint8_t { fmVolume, fmFlux };

/// Most pressure steps and readings per step that a test may hold; a file
/// asking for more is refused before anything is allocated.
inline constexpr int MaxPressureSteps = 1000;
inline constexpr int MaxFlowReadings = 10000;

/// The units a new Lugeon test starts with: set at start-up, replaced by the
/// stored defaults (ReadUnitsFromReg) and updated by SaveUnitsToReg.
struct TLugeonUnitDefaults {
    TConvType Length, Map, Pressure, Flux, Volume, Conduc, Conduc2;
};
TLugeonUnitDefaults &LugeonUnitDefaults();

/// One pressure step: its pressure (test's pressure unit) and flow-meter
/// readings (volume unit for fmVolume, discharge unit for fmFlux); NaN is
/// an empty value.
class TPressureStepData : public TObject {
public:
    BRV_STREAM_CLASS(TPressureStepData)
    /// An empty step with NumberOfData empty readings.
    explicit TPressureStepData(int NumberOfData);
    explicit TPressureStepData(TBare) {}

    /// Pressure and every reading empty.
    virtual void Clear();
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Resizes the readings; new ones are empty, kept ones unchanged.
    virtual void AdjustNumberOfReadings(int NewNumber);

    double Pressure() const { return FPressure; }
    void SetPressure(double v) { FPressure = v; }
    int ReadingCount() const { return static_cast<int>(FFlowMeterValue.size()); }
    /// The reading at Index; NaN outside the readings.
    double GetFlowMeterValue(int Index) const;
    /// Ignored outside the readings.
    void SetFlowMeterValue(int Index, double Value);

private:
    double FPressure = 0;
    std::vector<double> FFlowMeterValue;
};

class TLugeonTest : public TTest {
public:
    BRV_STREAM_CLASS(TLugeonTest)
    /// A new test with the Lugeon unit defaults and five steps of four empty
    /// readings.
    TLugeonTest();
    explicit TLugeonTest(TBare) : TTest(Bare) {}
    ~TLugeonTest() override;

    /// 2 without test well or well list, else 3 + the well's position.
    int GetGroupID() const override;
    void Read(BinaryStream &S) override;
    void Write(BinaryStream &S) const override;
    void InitWells(TObjectList *AWellList) override;
    bool WellIsUsed(const TWell *AWell) const override;
    void DeleteWellObjects(const TWell *AWell) override;
    void SetWellType(TWell *AWell, TWellType NewType) override;
    TWellType GetWellType(const TWell *AWell) const override;
    TTimeWaterlevel *AddObsWell(TWell *AWell) override;
    void ConvertLength(TConvType NewLength) override;
    void ConvertPressure(TConvType NewPressure) override;
    /// Flow-rate readings (fmFlux) are in the discharge unit and follow it;
    /// volume readings keep their numbers.
    void ConvertDischarge(TConvType NewDischarge) override;

    /// Copies the test's units into the defaults and stores them.
    virtual void SaveUnitsToReg();
    /// Replaces the defaults by the stored units that name a known unit.
    static void ReadUnitsFromReg();
    virtual void ConvertVolume(TConvType NewVolume);
    /// Average flow of step Index in the test's units, NaN without readings.
    virtual double GetAverageFlowRate(int Index) const;
    static double PressureToHydraulicHead(double APressureInPascal);
    static double HydraulicHeadToPressure(double AHeadInMeter);
    /// Litres per minute and metre of interval at 1 MPa; SI arguments.
    static double Lugeon(double AFlux, double LengthOfSegment, double APressure);
    static QString FlowRegime(TWDInterpretation AState);
    /// Pressure at the test section in Pa for step Index: the step's
    /// pressure and, measured at the surface, the water column from the
    /// gauge down to the groundwater; NaN when a value is missing.
    double SectionPressure(int Index) const;
    /// Whether step Index has a section pressure above zero: a step without
    /// one has no Lugeon value and no conductivity, and the averages and
    /// maxima leave it out.
    bool HasUsablePressure(int Index) const { return SectionPressure(Index) > 0; }
    /// Whether the section pressure of step Index is there and not above
    /// zero, so that the step has no value for want of pressure rather than
    /// of an entry still to make: the diagrams leave such a step out, and
    /// the page tells the user why it has no value.
    bool PressureNotAboveZero(int Index) const { return SectionPressure(Index) <= 0; }
    /// Flow of step Index in m³/s, its Lugeon value and conductivity (m/s).
    double PressureStepFlow(int Index) const;
    double PressureStepLugeon(int Index) const;
    double PressureStepConductivity(int Index) const;
    virtual double AverageLugeons() const;
    virtual double AverageConductivity() const;
    virtual double MaxLugeons() const;
    virtual double MaxConductivity() const;
    /// Draws the data table at (Left, Top), Width wide, on a canvas whose
    /// unit is 0.1 mm; returns its height (header, steps, averages).
    virtual int DrawDataTable(Canvas &ACanvas, int Top, int Left, int Width);
    virtual QString StrPressure() const;
    virtual QString StrVolume() const;
    /// The Lugeon value and conductivity (in both conductivity units) that
    /// belong to the flow behaviour; all NaN for a test without steps.
    virtual void Interpretation(TWDInterpretation ABehavior, double &AConduc1, double &AConduc2, double &ALugeon) const;
    virtual QString GetInterpretationString(TWDInterpretation ABehavior) const;
    virtual void ClearDataAndTestSection();
    virtual void ClearData();
    virtual QString PressureString() const;

    double IntervalLength() const { return FIntervalBottom - FIntervalTop; }
    double VerticalIntervalTop() const;
    double VerticalIntervalBottom() const;

    double IntervalBottom() const { return FIntervalBottom; }
    void SetIntervalBottom(double v) { FIntervalBottom = v; }
    double IntervalTop() const { return FIntervalTop; }
    void SetIntervalTop(double v) { FIntervalTop = v; }
    int NumFlowReading() const { return FNumFlowReading; }
    void SetNumFlowReading(int v);
    int NumPressureSteps() const { return FNumPressureSteps; }
    void SetNumPressureSteps(int v);
    double GaugePosition() const { return FGaugePosition; }
    void SetGaugePosition(double v) { FGaugePosition = v; }
    /// The interval length when UseLAsRadius, else the stored radius.
    double RadiusOfInfluence() const { return FUseLAsRadius ? IntervalLength() : FRadiusOfInfluence; }
    double StoredRadiusOfInfluence() const { return FRadiusOfInfluence; }
    void SetRadiusOfInfluence(double v) { FRadiusOfInfluence = v; }
    bool UseLAsRadius() const { return FUseLAsRadius; }
    void SetUseLAsRadius(bool v) { FUseLAsRadius = v; }
    bool UseBoreholeRadius() const { return FUseBoreholeRadius; }
    void SetUseBoreholeRadius(bool v) { FUseBoreholeRadius = v; }
    TWell *Testwell() const { return FTestwell; }
    void SetTestwell(TWell *v) { FTestwell = v; }
    /// The radius as typed for the test section; it stays as typed while
    /// UseBoreholeRadius is on, so that turning the flag off brings it back.
    double RadiusTestSection() const { return FRadiusTestSection; }
    void SetRadiusTestSection(double v) { FRadiusTestSection = v; }
    /// The radius r of the test section that the conductivity and the report
    /// use, in the length unit: while UseBoreholeRadius is on, the test well's
    /// boring radius (stored in metres; NaN without a test well or while the
    /// well has none entered, which is 0), else RadiusTestSection.
    double TestSectionRadius() const;
    double DepthToGW() const { return FDepthToGW; }
    void SetDepthToGW(double v) { FDepthToGW = v; }
    /// The step at Index (range-checked).
    TPressureStepData *PressureStep(int Index) const { return fPressureSteps->Items(Index); }
    const QString &Comment() const { return FComment; }
    void SetComment(const QString &v) { FComment = v; }
    TConvType Unit_Vol() const { return FUnit_Vol; }
    void SetUnit_Vol(TConvType v) { FUnit_Vol = v; }
    TConvType Unit_Conduc() const { return FUnit_Conduc; }
    void SetUnit_Conduc(TConvType v) { FUnit_Conduc = v; }
    TConvType Unit_Conduc2() const { return FUnit_Conduc2; }
    void SetUnit_Conduc2(TConvType v) { FUnit_Conduc2 = v; }
    TMeasurementPosition MeasurementPosition() const { return FMeasurementPosition; }
    void SetMeasurementPosition(TMeasurementPosition v) { FMeasurementPosition = v; }
    TFluxMeasurement FluxMeasurement() const { return FFluxMeasurement; }
    void SetFluxMeasurement(TFluxMeasurement v) { FFluxMeasurement = v; }
    int DigitsFlow() const { return FDigitsFlow; }
    void SetDigitsFlow(int v) { FDigitsFlow = v; }
    int DigitsPressure() const { return FDigitsPressure; }
    void SetDigitsPressure(int v) { FDigitsPressure = v; }
    int DigitsPerm1() const { return FDigitsPerm1; }
    void SetDigitsPerm1(int v) { FDigitsPerm1 = v; }
    int DigitsPerm2() const { return FDigitsPerm2; }
    void SetDigitsPerm2(int v) { FDigitsPerm2 = v; }
    int DigitsLength() const { return FDigitsLength; }
    void SetDigitsLength(int v) { FDigitsLength = v; }
    int DigitsLugeon() const { return FDigitsLugeon; }
    void SetDigitsLugeon(int v) { FDigitsLugeon = v; }
    bool Perm1Scientific() const { return FPerm1Scientific; }
    void SetPerm1Scientific(bool v) { FPerm1Scientific = v; }
    bool Perm2Scientific() const { return FPerm2Scientific; }
    void SetPerm2Scientific(bool v) { FPerm2Scientific = v; }
    const QString &Lithology() const { return FLithology; }
    void SetLithology(const QString &v) { FLithology = v; }
    const QString &ProcessedBy() const { return FProcessedBy; }
    void SetProcessedBy(const QString &v) { FProcessedBy = v; }
    TDateTime ProcessedDate() const { return FProcessedDate; }
    void SetProcessedDate(TDateTime v) { FProcessedDate = v; }

private:
    /// The Lugeon values or conductivities of every step.
    std::vector<double> stepValues(bool Conductivities) const;

    int fWellIndex = -1;
    double FIntervalBottom = 0;
    int FNumFlowReading = 0;
    double FGaugePosition = 0;
    double FIntervalTop = 0;
    int FNumPressureSteps = 0;
    double FRadiusOfInfluence = 0;
    bool FUseLAsRadius = false;
    bool FUseBoreholeRadius = false;
    TWell *FTestwell = nullptr;
    double FRadiusTestSection = 0;
    double FDepthToGW = 0;
    std::unique_ptr<TObjectListOf<TPressureStepData>> fPressureSteps;
    QString FComment;
    TConvType FUnit_Vol = 0;
    TConvType FUnit_Conduc2 = 0;
    TConvType FUnit_Conduc = 0;
    TMeasurementPosition FMeasurementPosition = mpSurface;
    int FDigitsFlow = 0;
    int FDigitsPressure = 0;
    int FDigitsPerm2 = 0;
    int FDigitsPerm1 = 0;
    int FDigitsLength = 0;
    int FDigitsLugeon = 0;
    TFluxMeasurement FFluxMeasurement = fmVolume;
    bool FPerm2Scientific = false;
    bool FPerm1Scientific = false;
    QString FLithology;
    QString FProcessedBy;
    TDateTime FProcessedDate = 0;
};

} // namespace brv
