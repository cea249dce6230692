#pragma once
// The analysis-parameter window: changes the method parameters of the
// shown analysis by hand beside the analysis chart, one parameter frame per
// parameter (view by wells: a tab per data list) or per data list (view by
// parameter: a tab per parameter). It exists for the whole run, stays on
// top and reports every change through ParamChanged.
#include <QWidget>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QActionGroup;
class QAction;
class QMenu;
class QScreen;
class QTabBar;
class QTableWidget;

namespace brv {

class TAnalysis;
class TAnalysisDatalist;
class TFrameParam;
class TMethodParam;
class TWell;

enum TViewStyle { vsByWells, vsByParams, vsAsTable };

class TFormAnalysisParams : public QWidget {
    Q_OBJECT
public:
    /// The frame that changed (null for an edit in the table view) and the
    /// parameter it shows.
    using TParamChangedEvent = std::function<void(TFrameParam *Frame, TMethodParam *Param)>;

    explicit TFormAnalysisParams(QWidget *parent = nullptr);

    TAnalysis *Analysis() const { return FAnalysis; }
    void SetAnalysis(TAnalysis *Value) { FAnalysis = Value; }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Value) { FViewStyle = Value; }
    /// Until the main window installs its own, the window writes a frame's
    /// value (through the clamping setter) and lock state into the
    /// parameter and asks the analysis to redraw its chart.
    TParamChangedEvent ParamChanged;

    /// Rebuilds tabs and frames (or the grid) for Analysis.
    virtual void BuildForm();
    /// Builds the window anew when Analysis's data lists or visible
    /// parameters are no longer the ones it was built for (a method or
    /// assumption change replaces the parameters, so the old frames would
    /// edit freed or foreign ones); else leaves it as it is.
    void FollowAnalysis();
    /// View by wells: the visible parameters of one data list.
    virtual void ShowListParams(TAnalysisDatalist *AList);
    /// View by parameter: the k-th visible parameter of every data list.
    virtual void ShowParamOfLists(int k);
    /// The frame of Param shows its value again, raising nothing.
    virtual void ValueChanged(const TMethodParam *Param);
    /// Limits, values and captions again after a unit conversion.
    virtual void UpdateUnits();
    /// The tab, frame or grid row of AWell's data list takes its new name.
    virtual void UpdateWellName(const TWell *AWell);

    const std::vector<TFrameParam *> &Frames() const { return FCtrlList; }
    QTabBar *TabControl1;
    QTableWidget *AdvStringGrid;
    QMenu *PopupMenu;
    QAction *ViewByWells;
    QAction *ViewByParameter;
    QAction *ViewAsTable;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TFrameParam *newFrame(const QString &Name, int Index);
    void frameChanged(TFrameParam *Frame);
    void tabChanged();
    void cellChanged(int row, int column);
    void fitSize(int frames);
    void placeBesideOwner();
    /// Moves the shown window as far as it must go for its whole frame to
    /// lie on the free area of its owner's screen.
    void keepOnScreen();
    QScreen *ownerScreen() const;
    QString captionOf(const TMethodParam *Param) const;
    std::vector<TMethodParam *> visibleParams(const TAnalysisDatalist *AList) const;
    QString wellName(const TAnalysisDatalist *AList) const;
    // What the window is built for: every data list with its visible
    // parameters, by object and caption.
    using TLayout = std::vector<std::pair<const void *, QString>>;
    TLayout layoutOf() const;

    TAnalysis *FAnalysis = nullptr;
    std::vector<TFrameParam *> FCtrlList;
    TViewStyle FViewStyle = vsByWells;
    QWidget *FFrameArea;
    bool FBuilding = false;
    bool FPlaced = false;
    TLayout FBuiltFor;
};

/// Writes what the frame shows into its parameter: the number through the
/// clamping Value setter and the lock button's state.
void ApplyFrameToParam(TFrameParam *Frame);

/// The window of the run, made on first use (owned by Owner when given).
TFormAnalysisParams *AnalysisParamsWindow(QWidget *Owner = nullptr);

} // namespace brv
