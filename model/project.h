#pragma once
// TProject: the root of everything a user edits: the descriptive texts, the
// wells that all tests share, the tests, the wells' marker styles, and the
// site plan with its background image and contour map. It reads and writes
// the project file.
//
// Opening a file for the user interface:
//
//     QString error;
//     std::unique_ptr<TProject> p = TProject::OpenFile(fileName, error);
//     if (!p) { if (!error.isEmpty()) show(error); keep the open project; }
//
// Saving: p->SaveToFile(fileName, createBackup) writes a temporary file
// beside the target and renames it over the old file only when it is
// complete; the backup ("<name>.BAK") is a copy of the previous file.
#include "charts/pointer_style.h"
#include "maps/engine/contour_map.h"
#include "maps/engine/map_backdrop.h"
#include "maps/mapfiles/map_image.h"
#include "model/field_test.h"
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_font.h"
#include "model/project_contour.h"
#include "model/well.h"
#include "platform/color.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace brv {

class TPumptest;
class TSlugtest;
class TLugeonTest;
class TAnalysis;
class TAnalysisDatalist;
struct TMapAppearanceDialogState;
class Canvas;

/// Start-up step: registers every class a project file can hold (wells,
/// data lists, analyses and the test kinds). The method catalogues must be
/// built before a project is read (InitializeMethods).
void RegisterProjectClasses();

enum TTestType { ttPumptest, ttSlugtest, ttLugeonTest };

/// Largest project file that is read; a longer file is refused unread.
inline constexpr qint64 MaxProjectFileBytes = qint64(1) << 31;
/// Largest site-plan width, height and symbol size (0.1 mm units) that a
/// file may hold: ten metres of paper.
inline constexpr int MaxMapExtent = 100000;
/// Largest map coordinate a conversion hands out (in map units, both signs):
/// far beyond any map, yet safe to add and draw with in 32-bit integers.
inline constexpr int MaxMapCoordinate = 1000000000;
/// Time of the contour map, in seconds, for a new project and for a file
/// whose time is no positive number.
inline constexpr double DefaultContourTime = 10000;

class TProject : public TObjectListOf<TTest> {
public:
    /// A new project: one pumping test, active, with one well as its pumping
    /// well; marker styles from the settings; the site-plan defaults.
    TProject();
    /// An empty project ready to read a file into: no tests and no wells,
    /// the built-in marker styles (the settings are not read) and the
    /// site-plan defaults.
    explicit TProject(TBare);
    ~TProject() override;

    QString ClassName() const override { return QStringLiteral("TProject"); }

    /// Opens FileName into a new project whose tests and wells were emptied
    /// first and makes its first test active. Null when the file was not
    /// read: ErrorMessage then holds what to tell the user, or is empty when
    /// the refusal was already shown (a wrong signature or newer version).
    /// A background that cannot be shown does not stop the opening; the
    /// caller tells the user why (MapImageProblem) once the project shows.
    static std::unique_ptr<TProject> OpenFile(const QString &FileName, QString &ErrorMessage);
    /// The name of the backup file: FileName with its extension replaced by
    /// ".BAK".
    static QString BackupFileName(const QString &FileName);

    // Tests and wells.
    virtual TPumptest *CreatePumptest();
    virtual TSlugtest *CreateSlugtest();
    /// A new Lugeon test that knows the project's wells.
    virtual TLugeonTest *CreateLugeonTest();
    /// A copy of the active Lugeon test without its measurements and test
    /// section, appended and made active; false when the active test is not
    /// a Lugeon test.
    virtual bool DuplicateLugeonTest();
    virtual TWell *CreateWell();
    /// Every test drops what refers to AWell, then the well is freed; raises
    /// EListError for a well that is not in Wells.
    virtual bool DeleteWell(TWell *AWell);
    virtual bool WellIsUsed(const TWell *AWell) const;
    /// Distance of the two wells' X and Y; 0 when either is null.
    virtual double GetWellDistance(const TWell *Well1, const TWell *Well2) const;
    /// The marker style of a well: position in Wells modulo the number of
    /// styles; null for a stranger.
    virtual const TPointerStyle *GetPointerStyle(const TWell *AWell) const;
    virtual int GetPointerStyleIndex(const TWell *AWell) const;
    /// Number of tests of the given kind.
    virtual int TestCount(TTestType ATestType) const;
    /// The first test that contains AObject, or null.
    virtual TTest *GetTestForObject(const TObject *AObject) const;
    virtual QString GetInfoTip() const;
    /// Empties Targetlist (without freeing) and fills it with the Lugeon
    /// tests of AWell, sorted by the top of their interval.
    virtual void FillWDList(TObjectList *Targetlist, const TWell *AWell) const;
    /// Multiplies the wells' screen length, radii and b value by Factor.
    virtual void ChangeLengthUnit(double Factor);
    /// Multiplies the wells' coordinates and altitudes by Factor.
    virtual void ChangeLengthMapUnit(double Factor);
    /// Frees the map image; the format becomes -1, the extents stay.
    virtual void ClearMapImage();
    /// Frees and removes a test; the contour selection is cleared first when
    /// it is the contour test.
    void FreeObject(TObject *Item);

    // The project file.
    /// Reads the file; false when its header was refused (the message has
    /// been shown). A file that cannot be opened, or a damaged one, raises;
    /// the project is then partly filled and must be discarded.
    virtual bool LoadFromFile(const QString &FileName);
    /// Checks the header (the reduced edition's signature silently first)
    /// and reads the project; false when no header was accepted.
    virtual bool ReadFromStream(BinaryStream &S);
    /// Header and body of the project file.
    void ReadData(BinaryStream &S) override;
    void WriteData(BinaryStream &S) const override;
    /// Writes the project atomically (see the top of this file); raises
    /// StreamError with a message for the user when it cannot be saved, and
    /// then neither the file nor its backup has changed.
    void SaveToFile(const QString &FileName, bool CreateBackup = false) const;

    // Site-plan geometry (project_site_plan.cpp). Map units are 0.1 mm on
    // paper, origin at the lower-left corner of the map, y up; one map unit
    // is MapScale / 10000 metres. A map of no size or scale (MapWidth,
    // MapHeight or MapScale 0 or less, as a file or an edit may leave it)
    // maps everything to 0 instead of dividing by zero.
    /// The map's width and height in metres.
    double GetMapExtentX() const;
    double GetMapExtentY() const;
    /// World metres to map units, rounded half to even; 0 for a map of no
    /// size, and far values clamped to +-MaxMapCoordinate.
    int WorldToMapX(double x) const;
    int WorldToMapY(double y) const;
    /// The same unrounded, for culling before anything is rounded; NaN for
    /// a map of no size.
    double WorldToMapXF(double x) const;
    double WorldToMapYF(double y) const;
    /// World metres to a pixel column / row of MapBMP (row 0 at the top);
    /// 0 when the image extent is empty or the value cannot be computed, and
    /// a row above the image becomes 0.
    int WorldToImageX(double x) const;
    int WorldToImageY(double y) const;
    /// Map units to world metres.
    void GetMapCoordinates(QPoint APos, double &wx, double &wy) const;
    /// Chooses MapScale, MapXOrigin and MapYOrigin so that every shown well
    /// with both coordinates fits on the map: one well is centred; several
    /// get a nice scale with 5 mm left of and below them. When the wells
    /// share one position, or the map has no room, the scale stays and the
    /// wells' centre is centred.
    void AutoscaleMap();
    /// True when a test with ShowInMap on uses AWell.
    bool WellShownInMap(const TWell *AWell) const;
    /// The part of the background image that lies on the map: Source in
    /// pixels of MapBMP (left, top, right, bottom), Target on the map as
    /// (left, bottom, width, height) in map units. False without an image,
    /// with MapShowImage off, or when less than a pixel of it is on the map.
    bool MapImageCutOut(QRect &Source, QRect &Target) const;

    // The contour map (project_contour.cpp).
    /// Recomputes the whole contour map from the selection, the time, the
    /// map geometry and the background image: grid, levels, lines, colours,
    /// overlay and the lines' appearance. With lines and colours both off the
    /// grid is zeroed and the lines emptied without running the model.
    /// Cancel (may be null) stops the drawdown grid; a cancelled map shows
    /// nothing.
    void PrepareContourMap(const std::atomic<bool> *Cancel = nullptr);
    /// Grid nodes over the map and the model drawdowns at them, node
    /// coordinates in map units. False, with Data emptied, when an axis has
    /// fewer than 2 nodes or the map has no size; false, with Data all 0,
    /// when the drawdowns cannot be computed (no complete selection, or
    /// inputs the model refuses) or come out nowhere above 0; either way
    /// ContourProblem says why. Cancel (may be null) is polled while the
    /// model runs; a cancelled computation also returns false.
    bool ComputeContourGrid(const std::atomic<bool> *Cancel = nullptr);
    /// Why the last preparation of the contour map has no drawdowns to show
    /// (naming the well or parameter), without the "[Error]" mark; empty
    /// when it has them or when lines and colours are both off. The map
    /// shows it in place of the contours.
    QString ContourProblem() const;
    /// Clears the parts of the contour selection that are no longer in the
    /// project: a data list no longer in its analysis, an analysis no longer
    /// in its test, a test no longer in the project. The selection points
    /// into lists that other code frees (wells deleted or no longer used,
    /// data lists, analyses, tests removed); everything that uses it checks
    /// it first, so a freed object is never reached. A selection that lost
    /// a part also loses the map's lines, colours and grid.
    void CheckContourSelection();
    /// Writes the drawdown grid as text (x, y, value per node) in the active
    /// test's map length unit and length unit. The grid is computed for the
    /// current selection first, so a stale or never computed grid is never
    /// written. Raises EBrivantoError with a message for the user when there
    /// is no grid or the file cannot be written.
    void SaveContourGrid(const QString &AFilename);
    /// Shows the "Contour lines" dialog filled from the project (through
    /// mapDialogs().contourLinesDialog); true when it was closed with OK.
    /// Stores nothing itself; without pumping tests it only says so.
    bool ExecContourLineDlg(TContourLinesDialogState *Filled = nullptr);
    /// The dialog's state as the project holds it (what the dialog opens with).
    TContourLinesDialogState ContourLinesDialogState();
    /// Takes the dialog's choice over: test, analysis, data list, then the
    /// time and the grid density. A time that is not a positive number raises
    /// EBrivantoError after the three references have been taken over, and
    /// the time and density stay as they were.
    void GetContourSettings(const TContourLinesDialogState &State);
    /// The Apply button: GetContourSettings, then DoDrawMap when set.
    void OnClickApplyInMap(const TContourLinesDialogState &State);

    // Shapefiles (project_shapefile.cpp). Each writes the .shp, .shx and
    // .dbf with the base name of AFilename and a .cpg naming the code page of
    // the texts; coordinates in the active test's map length unit. Before
    // replacing any of those files the user is asked; a failed write removes
    // what was written and is reported through ui(). True when written.
    /// The wells as points: "ID" (position from 1), "NAME", "XCOORD",
    /// "YCOORD". A well without both coordinates gets a null shape and
    /// empty coordinates.
    bool ExportSHP(const QString &AFilename);
    /// The contour lines of the last preparation as single-part arcs: "ID"
    /// (count of written lines from 1) and "DRAWDOWN" in the active test's
    /// length unit; lines without points are skipped.
    bool ExportContourSHP(const QString &AFilename);

    // Properties.
    bool WasOldFileFormat() const { return fWasOldFileFormat; }
    const QString &Client() const { return FClient; }
    void SetClient(const QString &v) { FClient = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    const QString &ProjectNo() const { return FProjectNo; }
    void SetProjectNo(const QString &v) { FProjectNo = v; }
    const QString &Location() const { return FLocation; }
    void SetLocation(const QString &v) { FLocation = v; }
    const QString &StrUser() const { return FStrUser; }
    void SetStrUser(const QString &v) { FStrUser = v; }
    TTest *ActiveTest() const { return FActiveTest; }
    void SetActiveTest(TTest *v) { FActiveTest = v; }
    TPumptest *ActivePT() const;
    TSlugtest *ActiveST() const;
    TLugeonTest *ActiveLT() const;
    int XPressMethod() const { return FXPressMethod; }
    void SetXPressMethod(int v) { FXPressMethod = v; }

    // Site plan.
    bool MapShowImage() const { return FMapShowImage; }
    void SetMapShowImage(bool v) { FMapShowImage = v; }
    TMapImage *MapImage() const { return FMapImage.get(); }
    /// Takes the image and its format; null clears the image.
    void SetMapImage(std::unique_ptr<TMapImage> v);
    int MapFileFormat() const { return fMapFileFormat; }
    double MapImgXMin() const { return fMapImgXMin; }
    double MapImgXMax() const { return fMapImgXMax; }
    double MapImgYMin() const { return fMapImgYMin; }
    double MapImgYMax() const { return fMapImgYMax; }
    void SetMapImageExtents(double XMin, double XMax, double YMin, double YMax);
    /// Loads a background image file and then runs the georeference dialog.
    /// A file that cannot be loaded is reported, and a Cancel in the dialog
    /// is taken back: both leave the current image, its pixels and extents
    /// as they were, and give false.
    virtual bool OpenMapImage(const QString &AFilename, std::uint16_t ALengthUnit);
    /// The georeference dialog in ALengthUnit; true when the extents were
    /// confirmed with OK and stored.
    virtual bool GeoRefMapImage(std::uint16_t ALengthUnit);
    /// Draws the site plan (project_map_draw.cpp): the visible part of the
    /// background image, the contour map with its legend, the axes and the
    /// wells of every shown test. The canvas maps map units, y up, the
    /// map's lower-left corner at logical (0, 0); the caller clears the
    /// background. Well names are drawn in MapFont.
    virtual void DrawMap(Canvas &ACanvas) const;
    void DrawMapAxes(Canvas &ACanvas) const;
    void DrawWellSymbol(Canvas &ACanvas, const TWell *AWell) const;
    /// The map drawn on a white bitmap of MapWidth x MapHeight pixels (one
    /// per map unit); null for a map of no size.
    QImage MapToBitmap() const;
    /// The "Map Appearance" dialog; mrOk or mrCancel. It stores nothing:
    /// OnClickApplyInMapAppearance takes the settings over and calls
    /// DoDrawMap. Fields left as they were shown keep their stored values.
    virtual int EditMapAppearance();
    void GetMapAppearanceSettings();
    void OnClickApplyInMapAppearance();
    bool MapHeightAuto() const { return FMapHeightAuto; }
    void SetMapHeightAuto(bool v) { FMapHeightAuto = v; }
    bool MapWidthAuto() const { return FMapWidthAuto; }
    void SetMapWidthAuto(bool v) { FMapWidthAuto = v; }
    bool MapDeleteBackground() const { return FMapDeleteBackground; }
    void SetMapDeleteBackground(bool v) { FMapDeleteBackground = v; }
    double MapXOrigin() const { return FMapXOrigin; }
    void SetMapXOrigin(double v) { FMapXOrigin = v; }
    double MapYOrigin() const { return FMapYOrigin; }
    void SetMapYOrigin(double v) { FMapYOrigin = v; }
    int MapSymbolSize() const { return FMapSymbolSize; }
    void SetMapSymbolSize(int v) { FMapSymbolSize = v; }
    int MapWidth() const { return FMapWidth; }
    void SetMapWidth(int v) { FMapWidth = v; }
    int MapHeight() const { return FMapHeight; }
    void SetMapHeight(int v) { FMapHeight = v; }
    int MapScale() const { return FMapScale; }
    void SetMapScale(int v) { FMapScale = v; }
    TColor MapSymbolColor() const { return FMapSymbolColor; }
    void SetMapSymbolColor(TColor v) { FMapSymbolColor = v; }
    TStreamFont &MapFont() { return FMapFont; }
    const TStreamFont &MapFont() const { return FMapFont; }
    double ContourTime() const { return FContourTime; }
    void SetContourTime(double v) { FContourTime = v; }
    TPumptest *ContourPumptest() const { return FContourPumptest; }
    void SetContourPumptest(TPumptest *v) { FContourPumptest = v; }
    TAnalysis *ContourAnalysis() const { return FContourAnalysis; }
    void SetContourAnalysis(TAnalysis *v) { FContourAnalysis = v; }
    TAnalysisDatalist *ContourAnalysisDatalist() const { return FContourAnalysisDatalist; }
    void SetContourAnalysisDatalist(TAnalysisDatalist *v) { FContourAnalysisDatalist = v; }
    TCmColorShadedContourMap *ContourMap() const { return FContourMap.get(); }
    /// Why the background read with the project cannot be shown (or was
    /// left out as damaged); empty when it is shown or there is none.
    /// The window that opened the project tells the user.
    const QString &MapImageProblem() const { return fMapImageProblem; }
    /// Pixel copy of the background image at its own size, from which the
    /// visible part is cut out; empty without an image, or when the stored
    /// bytes cannot be decoded (they are kept all the same). Never stored.
    const QImage &MapBMP() const { return fMapBMP; }
    QImage &MapBMP() { return fMapBMP; }
    const std::function<void()> &DoDrawMap() const { return FDoDrawMap; }
    void SetDoDrawMap(std::function<void()> v) { FDoDrawMap = std::move(v); }

    std::unique_ptr<TPointerStyleList> PointerStyleList;
    std::unique_ptr<TObjectListOf<TWell>> Wells;

private:
    /// Appends a new test named after its kind and today's date.
    void addTest(TTest *ATest, const QString &AKindName, TTestType AType);
    void clearContourSelection();
    void clearContourDrawdowns();
    void initSitePlan();
    void readMapBlock(BinaryStream &S);
    void readMapImage(BinaryStream &S, int Format);
    void readContourSelection(BinaryStream &S, int &TestIndex, int &AnalysisIndex, int &DatalistIndex);
    void resolveContourSelection(int TestIndex, int AnalysisIndex, int DatalistIndex);
    void writeMapBlock(BinaryStream &S) const;
    void drawMapImage(Canvas &ACanvas) const;
    void drawContourProblem(Canvas &ACanvas, const QString &AText) const;

    mutable bool fWasOldFileFormat = false;
    QString FClient;
    QString FName;
    QString FProjectNo;
    QString FLocation;
    bool FMapShowImage = true;
    std::unique_ptr<TMapImage> FMapImage;
    QImage fMapBMP;
    QString fMapImageProblem;
    double fMapImgXMin = 0;
    double fMapImgXMax = 0;
    double fMapImgYMin = 0;
    double fMapImgYMax = 0;
    int fMapFileFormat = mfNone;
    // The scaled cut-out of the background for the last repaint.
    mutable TMapBackdropCache fMapBackdrop;
    // The appearance dialog's state between OK and the view's apply call,
    // and what it showed (fields left as shown are not read back).
    std::shared_ptr<TMapAppearanceDialogState> fAppearanceDialog;
    std::shared_ptr<TMapAppearanceDialogState> fAppearanceShown;
    QString FStrUser;
    double FContourTime = DefaultContourTime;
    TAnalysis *FContourAnalysis = nullptr;
    TAnalysisDatalist *FContourAnalysisDatalist = nullptr;
    TPumptest *FContourPumptest = nullptr;
    std::unique_ptr<TCmColorShadedContourMap> FContourMap;
    QString FContourProblem;
    std::function<void()> FDoDrawMap;
    TTest *FActiveTest = nullptr;
    int FXPressMethod = 0;
    bool FMapHeightAuto = true;
    bool FMapDeleteBackground = true;
    bool FMapWidthAuto = true;
    double FMapXOrigin = 0;
    double FMapYOrigin = 0;
    int FMapSymbolSize = 15;
    int FMapWidth = 100;
    int FMapHeight = 100;
    int FMapScale = 1000;
    TColor FMapSymbolColor = clRed;
    TStreamFont FMapFont;
};

} // namespace brv
