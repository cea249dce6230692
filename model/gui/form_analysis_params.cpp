/*
 * Shows the parameters of an analysis in a tool window: by well, by parameter, or as a table.
 * BuildForm creates the tabs and frames or the cells, and a tab change merely binds the existing
 * frames to other parameters. A user's edit runs from a frame through frameChanged to
 * ParamChanged, which stores it and redraws the chart; ValueChanged, UpdateUnits and
 * UpdateWellName bring outside changes back in. Frames and cells point straight at the analysis's
 * parameters, so FollowAnalysis has to be called when its lists or parameters change. FBuilding
 * silences the tab and cell signals during a rebuild.
 */
#include "model/gui/form_analysis_params.h"

#include "model/analysis.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/format.h"
#include "solutions/gui/frame_param.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

QString FormText(const char *source) { return QCoreApplication::translate("brv::TFormAnalysisParams", source); }

// Role under which a table cell keeps the address of its parameter. Cells without it, such as the
// well names, give null in cellChanged.
constexpr int kParamRole = Qt::UserRole + 1;

// Where a window frame of Outer's size, wanted at At, lies wholly on the
// free area of its screen, moved no further than it must; a frame larger
// than the area keeps its title bar in the area's top left.
QPoint onScreen(QPoint At, QSize Outer, const QRect &Free)
{
    // With a free width of 1920 from 0 and a frame 400 wide, x may run from 0 to 1520, so 1800
    // becomes 1520. For a frame 2000 wide the upper limit would be -80; the inner max lifts it to
    // 0, as std::clamp needs a limit pair in order.
    return {std::clamp(At.x(), Free.left(), std::max(Free.left(), Free.left() + Free.width() - Outer.width())),
            std::clamp(At.y(), Free.top(), std::max(Free.top(), Free.top() + Free.height() - Outer.height()))};
}

} // namespace

// Writes a frame's value and lock state to its parameter. A null frame is a normal case:
// cellChanged passes one, having stored the value itself. A frame not yet bound has no Item.
void ApplyFrameToParam(TFrameParam *Frame)
{
    if (!Frame || !Frame->Item())
        return;
    Frame->Item()->SetValue(Frame->NumValue());
    Frame->Item()->SetLocked(Frame->BtnLock->isChecked());
}

TFormAnalysisParams::TFormAnalysisParams(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(FormText("Parameter"));
    TabControl1 = new QTabBar(this);
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(true);
    FFrameArea = new QWidget(this);
    AdvStringGrid = new QTableWidget(this);
    AdvStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvStringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Columns as wide as their contents make the header's length the table's real width, which
    // BuildForm uses to size the window.
    AdvStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    AdvStringGrid->verticalHeader()->hide();
    AdvStringGrid->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(TabControl1);
    layout->addWidget(FFrameArea, 1);
    layout->addWidget(AdvStringGrid, 1);

    PopupMenu = new QMenu(this);
    auto *views = new QActionGroup(this);
    ViewByWells = PopupMenu->addAction(FormText("View by Wells"));
    ViewByParameter = PopupMenu->addAction(FormText("View by Parameter"));
    ViewAsTable = PopupMenu->addAction(FormText("View as Table"));
    ViewAsTable->setVisible(false); // built, but not offered
    // In the same order as the actions in the loop below, which pairs them by position.
    const TViewStyle styles[] = {vsByWells, vsByParams, vsAsTable};
    int i = 0;
    for (QAction *a : {ViewByWells, ViewByParameter, ViewAsTable}) {
        a->setCheckable(true);
        views->addAction(a);
        const TViewStyle style = styles[i++];
        connect(a, &QAction::triggered, this, [this, style] {
            // Choosing the current view again would only tear down and rebuild the same controls.
            if (FViewStyle == style)
                return;
            FViewStyle = style;
            BuildForm();
        });
    }

    connect(TabControl1, &QTabBar::currentChanged, this, &TFormAnalysisParams::tabChanged);
    connect(AdvStringGrid, &QTableWidget::cellChanged, this, &TFormAnalysisParams::cellChanged);
    // The default handler. Whoever assigns another one also takes over writing a frame's value to
    // its parameter, because frameChanged does nothing but call it.
    ParamChanged = [this](TFrameParam *Frame, TMethodParam *) {
        ApplyFrameToParam(Frame);
        if (FAnalysis && FAnalysis->OnRedrawChart())
            FAnalysis->OnRedrawChart()(FAnalysis);
    };
}

// Unit 0 stands for a parameter shown without a unit; otherwise a name T with the unit text m²/d
// gives "T [m²/d]".
QString TFormAnalysisParams::captionOf(const TMethodParam *Param) const
{
    if (Param->ValueUnit() == 0)
        return Param->ShortName();
    return Param->ShortName() + QStringLiteral(" [") + UnitDescription(Param->ValueUnit()) + QStringLiteral("]");
}

// The position in this result, not in MethodParams(), is what frames, parameter tabs and table
// columns count by. For lmCooperJacobDistance only the first two stored parameters are looked at,
// before the visibility test, so one hidden among them leaves one. The pointers still belong to
// the list.
std::vector<TMethodParam *> TFormAnalysisParams::visibleParams(const TAnalysisDatalist *AList) const
{
    std::vector<TMethodParam *> params;
    if (!AList)
        return params;
    const bool cj2 = FAnalysis && FAnalysis->LegayMethodID() == lmCooperJacobDistance;
    const TObjectListOf<TMethodParam> &all = *AList->MethodParams();
    for (int i = 0; i < all.Count() && (!cj2 || i < 2); ++i)
        if (all[i]->Visible())
            params.push_back(all[i]);
    return params;
}

QString TFormAnalysisParams::wellName(const TAnalysisDatalist *AList) const
{
    const TWell *well = AList && AList->Datalist() ? AList->Datalist()->Well() : nullptr;
    return well ? well->Name() : QString();
}

// Creates an unbound frame and records it in FCtrlList. FFrameArea has no layout, so frames are
// placed by hand: at a width of 90, Index 2 lies at x = 180. Index has to equal the frame's
// position in FCtrlList, since the fill methods pair by it.
TFrameParam *TFormAnalysisParams::newFrame(const QString &Name, int Index)
{
    auto *frame = new TFrameParam(FFrameArea);
    frame->setObjectName(Name);
    frame->move(frame->width() * Index, 0);
    frame->SetLog(true);
    frame->ParamChanged = [this](TFrameParam *f) { frameChanged(f); };
    // A child added to a parent that is already visible stays hidden until shown.
    frame->show();
    FCtrlList.push_back(frame);
    return frame;
}

void TFormAnalysisParams::fitSize(int frames)
{
    // Measured on a temporary frame, so the size is known even when FCtrlList is empty.
    const QSize frame = TFrameParam().size();
    FFrameArea->setMinimumSize(frames * frame.width(), frame.height());
    // The window's minimum follows at once, else a window built for more
    // frames before could not shrink to fewer.
    layout()->activate();
    // The 20 extra pixels take up the two side margins of 8; the 35 do the same for the height,
    // with some room to spare.
    resize(frames * frame.width() + 20, frame.height() + TabControl1->sizeHint().height() + 35);
    keepOnScreen();
}

void TFormAnalysisParams::frameChanged(TFrameParam *Frame)
{
    if (ParamChanged)
        ParamChanged(Frame, Frame->Item());
}

// A fingerprint of what BuildForm depends on: the method, the lists and their visible parameters
// in order. Names go with the addresses because a new parameter may land at the address of a
// deleted one. Values, units and well names are left out, as they have their own update methods
// and need no rebuild. Without an analysis it is empty.
TFormAnalysisParams::TLayout TFormAnalysisParams::layoutOf() const
{
    TLayout layout;
    if (!FAnalysis)
        return layout;
    layout.emplace_back(FAnalysis, QString::number(FAnalysis->LegayMethodID()));
    for (int i = 0; i < FAnalysis->Count(); ++i) {
        const TAnalysisDatalist *list = FAnalysis->Items(i);
        layout.emplace_back(list, QString());
        for (const TMethodParam *p : visibleParams(list))
            layout.emplace_back(p, p->ShortName());
    }
    return layout;
}

// Cheap enough to call often: an unchanged layout keeps the frames and the selected tab. The old
// addresses are compared but not followed, so the objects behind them may already be gone.
void TFormAnalysisParams::FollowAnalysis()
{
    if (layoutOf() != FBuiltFor)
        BuildForm();
}

void TFormAnalysisParams::BuildForm()
{
    FBuilding = true;
    FBuiltFor = layoutOf();
    // The frames are deleted at once, not later, so a call from inside a frame's own callback
    // would delete the object that is still running.
    for (TFrameParam *frame : FCtrlList)
        delete frame;
    FCtrlList.clear();
    TabControl1->setVisible(FViewStyle != vsAsTable);
    FFrameArea->setVisible(FViewStyle != vsAsTable);
    AdvStringGrid->setVisible(FViewStyle == vsAsTable);
    // Removing tabs raises currentChanged, which tabChanged ignores while FBuilding is set.
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    AdvStringGrid->clear();
    AdvStringGrid->setRowCount(0);
    AdvStringGrid->setColumnCount(0);
    // setChecked does not raise triggered, so marking the current view does not start another
    // build.
    ViewByWells->setChecked(FViewStyle == vsByWells);
    ViewByParameter->setChecked(FViewStyle == vsByParams);
    ViewAsTable->setChecked(FViewStyle == vsAsTable);
    if (!FAnalysis || FAnalysis->Count() == 0) {
        // Nothing to change: the window stays empty and small, not a frame
        // of the size the platform picks, yet sized as for one parameter
        // without its frame's height, so that its title bar has room for the
        // caption and the close button and it reads as a window, not a bar.
        TabControl1->hide();
        FFrameArea->hide();
        AdvStringGrid->hide();
        FFrameArea->setMinimumSize(0, 0);
        layout()->activate();
        resize(sizeHint().expandedTo(QSize(TFrameParam().width() + 20, TabControl1->sizeHint().height() + 35)));
        keepOnScreen();
        FBuilding = false;
        return;
    }
    const TAnalysisDatalist *first = FAnalysis->Items(0);
    const std::vector<TMethodParam *> firstParams = visibleParams(first);

    if (FViewStyle == vsByWells) {
        const bool cj2 = FAnalysis->LegayMethodID() == lmCooperJacobDistance;
        TAnalysisDatalist *active = FAnalysis->ActiveList();
        // The first list decides how many frames there are and what they are called;
        // ShowListParams later binds them to the list of the chosen tab. The Cooper-Jacob distance
        // case has one tab for the active list, so it takes that list's parameters.
        const std::vector<TMethodParam *> params = cj2 ? visibleParams(active) : firstParams;
        if (cj2) {
            const int tab = TabControl1->addTab(FormText("Results"));
            TabControl1->setTabData(tab, FAnalysis->IndexOf(active));
        } else {
            for (int i = 0; i < FAnalysis->Count(); ++i) {
                const int tab = TabControl1->addTab(wellName(FAnalysis->Items(i)));
                // tabChanged and UpdateWellName find the list of a tab through this index.
                TabControl1->setTabData(tab, i);
            }
        }
        // Frames are named by the index in the full list, hidden parameters included: with 0 and 2
        // visible they are Param0 and Param2, though they sit at positions 0 and 1. The search
        // must use the list the parameters came from, hence the same choice as above.
        const TObjectListOf<TMethodParam> &all = *(cj2 && active ? active : first)->MethodParams();
        for (TMethodParam *p : params) {
            TFrameParam *frame =
                newFrame(QStringLiteral("Param%1").arg(all.IndexOf(p)), static_cast<int>(FCtrlList.size()));
            frame->SetCaption(captionOf(p));
            frame->SetLocked(p->Locked());
            frame->BtnLock->setEnabled(params.size() > 1);
        }
        fitSize(static_cast<int>(FCtrlList.size()));
        // Cleared before the frames are filled, because tabChanged returns early while it is set.
        FBuilding = false;
        if (cj2) {
            ShowListParams(active);
            return;
        }
        // Without an active list in the analysis the first tab is used.
        const int activeIndex = std::max(0, FAnalysis->IndexOf(active));
        // The first tab added became current on its own while signals were ignored.
        // setCurrentIndex(0) would then raise nothing and leave the frames empty, so that case
        // calls tabChanged directly.
        if (TabControl1->currentIndex() != activeIndex)
            TabControl1->setCurrentIndex(activeIndex);
        else
            tabChanged();
        return;
    }

    if (FViewStyle == vsByParams) {
        for (TMethodParam *p : firstParams)
            TabControl1->addTab(captionOf(p));
        // Here the frames stand for the lists, so frame i belongs to list i, and the tabs for the
        // parameters of the first list.
        for (int i = 0; i < FAnalysis->Count(); ++i) {
            TFrameParam *frame = newFrame(QStringLiteral("ParamWell%1").arg(i), i);
            frame->SetCaption(wellName(FAnalysis->Items(i)));
            frame->BtnLock->setEnabled(TabControl1->count() > 1);
        }
        fitSize(FAnalysis->Count());
        FBuilding = false;
        if (TabControl1->count() > 0)
            TabControl1->setCurrentIndex(0);
        // Called directly for the same reason: tab 0 is usually current already, and no signal
        // would come to fill the frames.
        ShowParamOfLists(0);
        return;
    }

    // The table: one row per data list, a column per visible parameter.
    AdvStringGrid->setColumnCount(static_cast<int>(firstParams.size()) + 1);
    AdvStringGrid->setRowCount(FAnalysis->Count());
    QStringList headers{QString()};
    for (TMethodParam *p : firstParams)
        headers << captionOf(p);
    AdvStringGrid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < FAnalysis->Count(); ++i) {
        auto *name = new QTableWidgetItem(wellName(FAnalysis->Items(i)));
        // The name is only a row label and cannot be edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        AdvStringGrid->setItem(i, 0, name);
        const std::vector<TMethodParam *> params = visibleParams(FAnalysis->Items(i));
        // The columns follow the first list. A list with fewer parameters leaves cells empty, and
        // any beyond the first list's count have no column.
        for (std::size_t k = 0; k < params.size() && k < firstParams.size(); ++k) {
            auto *cell = new QTableWidgetItem(params[k]->ValueAsFormattedString());
            // The raw address is good only as long as the parameter lives; a rebuild replaces the
            // cells.
            cell->setData(kParamRole, QVariant::fromValue(reinterpret_cast<quintptr>(params[k])));
            AdvStringGrid->setItem(i, static_cast<int>(k) + 1, cell);
        }
    }
    // Allows 30 pixels a row: four lists under a header 25 high give 25 + 120 + 40 = 185. The
    // width does not drop below 300.
    resize(std::max(300, AdvStringGrid->horizontalHeader()->length() + 40),
           AdvStringGrid->horizontalHeader()->height() + 30 * FAnalysis->Count() + 40);
    keepOnScreen();
    FBuilding = false;
}

// Binds the k-th frame to the k-th visible parameter of the list, with a logarithmic track.
// Locking is offered only if the analysis is not a legacy one and the list has more than one
// visible parameter, which overrides what BuildForm set.
void TFormAnalysisParams::ShowListParams(TAnalysisDatalist *AList)
{
    if (!AList || !FAnalysis)
        return;
    const std::vector<TMethodParam *> params = visibleParams(AList);
    const bool lockable = !FAnalysis->IsLegacy() && AList->NumberOfVisibleParams() > 1;
    for (std::size_t k = 0; k < params.size() && k < FCtrlList.size(); ++k) {
        TFrameParam *frame = FCtrlList[k];
        frame->BtnLock->setEnabled(lockable);
        frame->InitFrame(params[k], true);
    }
}

// Binds each list's frame to its k-th visible parameter, where k is the tab index. A negative k,
// meaning no tab, does nothing, and a list with too few parameters is passed over.
void TFormAnalysisParams::ShowParamOfLists(int k)
{
    if (!FAnalysis || k < 0)
        return;
    for (int i = 0; i < FAnalysis->Count() && i < static_cast<int>(FCtrlList.size()); ++i) {
        const std::vector<TMethodParam *> params = visibleParams(FAnalysis->Items(i));
        if (k >= static_cast<int>(params.size()))
            continue;
        // The track takes this parameter's range too: a frame keeping the
        // scale of the parameter shown before would place the value wrongly,
        // and a new frame would have none.
        FCtrlList[static_cast<std::size_t>(i)]->InitFrame(params[static_cast<std::size_t>(k)], true);
    }
}

void TFormAnalysisParams::tabChanged()
{
    // The signal also comes while BuildForm adds and removes tabs, when frames and tabs do not
    // match yet.
    if (FBuilding || FCtrlList.empty() || TabControl1->currentIndex() < 0 || !FAnalysis)
        return;
    if (FViewStyle == vsByWells) {
        const int list = TabControl1->tabData(TabControl1->currentIndex()).toInt();
        if (list >= 0 && list < FAnalysis->Count())
            ShowListParams(FAnalysis->Items(list));
    } else if (FViewStyle == vsByParams) {
        ShowParamOfLists(TabControl1->currentIndex());
    }
}

// Brings a value that was changed elsewhere into the frames bound to that parameter. Frames are
// matched by address, and a parameter on another tab is simply not found; it gets its value when
// its tab is opened.
void TFormAnalysisParams::ValueChanged(const TMethodParam *Param)
{
    for (TFrameParam *frame : FCtrlList)
        if (frame->Item() == Param) {
            // Setting the value raises nothing, so no detaching is needed.
            frame->SetNumValue(Param->Value());
        }
}

void TFormAnalysisParams::UpdateUnits()
{
    for (TFrameParam *frame : FCtrlList) {
        TMethodParam *p = frame->Item();
        // A frame that is not bound yet has nothing to convert, and one with unit 0 has no unit in
        // its caption.
        if (!p || p->ValueUnit() == 0)
            continue;
        // The track's scale follows the converted limits as well.
        frame->InitFrame(p, frame->Log());
        frame->SetCaption(captionOf(p));
    }
}

void TFormAnalysisParams::UpdateWellName(const TWell *AWell)
{
    if (!FAnalysis)
        return;
    // The loop goes on after a match, since several lists may belong to the same well.
    for (int i = 0; i < FAnalysis->Count(); ++i) {
        const TAnalysisDatalist *list = FAnalysis->Items(i);
        if (!list->Datalist() || list->Datalist()->Well() != AWell)
            continue;
        if (FViewStyle == vsByWells) {
            // The tab is found by its stored list index. The single "Results" tab also carries
            // one, so the method is checked to keep its caption.
            for (int t = 0; t < TabControl1->count(); ++t)
                if (TabControl1->tabData(t).toInt() == i && FAnalysis->LegayMethodID() != lmCooperJacobDistance)
                    TabControl1->setTabText(t, AWell->Name());
        } else if (FViewStyle == vsByParams && i < static_cast<int>(FCtrlList.size())) {
            FCtrlList[static_cast<std::size_t>(i)]->SetCaption(AWell->Name());
        }
    }
    // Changing the text raises cellChanged, which returns because name cells carry no parameter.
    if (FViewStyle == vsAsTable)
        for (int i = 0; i < FAnalysis->Count() && i < AdvStringGrid->rowCount(); ++i)
            if (QTableWidgetItem *item = AdvStringGrid->item(i, 0))
                item->setText(wellName(FAnalysis->Items(i)));
}

// Takes a value typed into the table. Text that is not a number leaves the parameter as it is.
void TFormAnalysisParams::cellChanged(int row, int column)
{
    if (FBuilding)
        return;
    QTableWidgetItem *cell = AdvStringGrid->item(row, column);
    auto *param = cell ? reinterpret_cast<TMethodParam *>(cell->data(kParamRole).value<quintptr>()) : nullptr;
    double value = 0;
    if (!param || !TryStrToFloat(cell->text(), value))
        return;
    param->SetValue(value);
    // The value is stored already, so the null frame makes the default handler skip that step and
    // only redraw the chart.
    if (ParamChanged)
        ParamChanged(nullptr, param);
}

void TFormAnalysisParams::contextMenuEvent(QContextMenuEvent *event) { PopupMenu->exec(event->globalPos()); }

void TFormAnalysisParams::showEvent(QShowEvent *event)
{
    // Placed once, when first shown; afterwards it stays where the user puts
    // it, as far as it then lies on the screen.
    if (!FPlaced) {
        placeBesideOwner();
        FPlaced = true;
    } else {
        keepOnScreen();
    }
    QWidget::showEvent(event);
}

// The owner's screen comes first, so the window is brought to where its owner is even if it was
// last on another screen; its own screen serves when there is no owner.
QScreen *TFormAnalysisParams::ownerScreen() const
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner && owner->screen() ? owner->screen() : screen();
}

void TFormAnalysisParams::keepOnScreen()
{
    // Grown where it was placed for fewer frames (or none), its title bar
    // and close button could lie off the screen for the rest of the run.
    QScreen *screen = ownerScreen();
    // A hidden window is left where it is; showEvent checks the place when it appears.
    if (!isVisible() || !screen)
        return;
    const QRect frame = frameGeometry();
    const QPoint at = onScreen(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (at != frame.topLeft())
        move(at);
}

void TFormAnalysisParams::placeBesideOwner()
{
    // Beside the window it belongs to, right of it where the screen has room
    // for it, else over that window's right edge, so that it covers the
    // chart's start and the data list as little as it can.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = ownerScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame of the platform around the client area, as far as it is known.
    const QSize frame = frameGeometry().size() - size();
    const QSize outer = size() + frame;
    QPoint at;
    if (owner && owner->isVisible()) {
        const QRect ownerFrame = owner->frameGeometry();
        const int gap = 8;
        // A third of the spare height goes above: an owner at 100 and 900 high with a window 300
        // high gives 100 + 200 = 300. A window taller than its owner starts at the owner's top.
        const int y = ownerFrame.top() + std::max(0, (ownerFrame.height() - outer.height()) / 3);
        // With the screen's right edge at 1919 and a window 400 wide, an owner ending at 1400
        // needs 1808, so x is 1408. One ending at 1700 would need 2108, so the window goes inside
        // at 1292.
        if (ownerFrame.right() + gap + outer.width() <= free.right())
            at = QPoint(ownerFrame.right() + gap, y);
        else
            at = QPoint(ownerFrame.right() - gap - outer.width(), y);
    } else {
        at = free.center() - QPoint(outer.width() / 2, outer.height() / 2);
    }
    move(onScreen(at, outer, free));
}

// Gives the one parameter window of the program, created on the first call. Owner counts only
// then; later calls return the same window whatever they pass. The QPointer turns null when the
// window is deleted, for example with its owner, and the next call creates a new one.
TFormAnalysisParams *AnalysisParamsWindow(QWidget *Owner)
{
    static QPointer<TFormAnalysisParams> window;
    if (!window) {
        window = new TFormAnalysisParams(Owner);
        // Without an owner no parent deletes the window, so its deletion is tied to the end of the
        // application.
        if (!Owner)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return window;
}

} // namespace brv
