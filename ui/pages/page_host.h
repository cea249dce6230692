#pragma once
// What the test page, the wells grid and the discharge and water-level pages
// ask of the window that holds them: the open project and its modified flag,
// the texts of the wells grid's drop-down columns, and the parts of the
// window around the pages that follow their edits (the other pages, the
// navigator, the test list, the correction commands). The main window
// implements it; the pages never see the window itself, so each of them
// stands with any host.
#include <QStringList>

namespace brv {

class TProject;
class TTest;
class TWell;

class PageHost {
public:
    virtual ~PageHost() = default;

    /// The open project, null while none is open.
    virtual TProject *project() const = 0;
    /// The user changed the project.
    virtual void markChanged() = 0;

    /// The kinds a well can have in a test, in the interface language: a
    /// pumping test's four ("Pumping Well", "Observation Well", "Piezometer",
    /// "Not Used"), or the two of a slug or Lugeon test ("Test Well", "Not Used").
    virtual const QStringList &wellKindTexts(bool pumpingTest) const = 0;
    /// "Fully", "Partially".
    virtual const QStringList &penetrationTexts() const = 0;

    /// The pages of the active test's kind are shown.
    virtual void showPagesForTest() = 0;
    /// The wells grid, the navigator and the thickness label follow the
    /// active test's data.
    virtual void showActiveTestData() = 0;
    /// The navigator marks what the shown page shows.
    virtual void selectNavigatorItem() = 0;

    /// The test list follows a renamed test or well.
    virtual void testRenamed(TTest *test) = 0;
    virtual void wellRenamed(TWell *well) = 0;
    /// The test list's groups are built anew (wells added or deleted).
    virtual void rebuildTestGroups() = 0;
    /// The Lugeon groups' headers follow their test bores' names.
    virtual void updateLugeonGroupHeaders() = 0;
    /// The active test's item moves to the group of its test bore.
    virtual void updateActiveTestGroup() = 0;

    /// The correction commands of the water-level page: deleting the
    /// current column's correction (after asking), editing a column's
    /// correction, and the commands' states following the shown list.
    virtual void deleteCurrentCorrection() = 0;
    virtual void editCorrectionColumn(int col) = 0;
    virtual void updateCorrectionControls() = 0;
};

} // namespace brv
