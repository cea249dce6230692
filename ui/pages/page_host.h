#pragma once
// What the test page, the wells grid and the discharge and water-level pages
// ask of the window that holds them: the open project and that the user
// changed it. What the parts of the window around the pages must follow
// (the other pages, the navigator, the test list, the correction commands)
// the pages announce as signals, which the window connects; the texts of the
// wells grid's drop-down columns are the grid's own, and the water-level
// page carries out its correction commands itself. The main window
// implements this; the pages never see the window itself, so each of them
// stands with any host.
namespace brv {

class TProject;

class PageHost {
public:
    virtual ~PageHost() = default;

    /// The open project, null while none is open.
    virtual TProject *project() const = 0;
    /// The user changed the project.
    virtual void markChanged() = 0;
};

} // namespace brv
