#pragma once
// The report tree: every printout of the project with a check box. The
// selected node is previewed; the checked ones print together.
#include <QTreeWidget>

#include <vector>

namespace brv {

class TObject;
class TProject;

class TReportTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit TReportTreeWidget(QWidget *parent = nullptr);

    /// Rebuilds the nodes; the node whose object is Reselect (when given)
    /// becomes the selected one.
    void FillReportTree(const TProject *AProject, const TObject *Reselect = nullptr);
    /// The object of the selected node, null for none or a grouping node.
    const TObject *SelectedObject() const;
    /// The objects of the checked nodes that print, in tree order.
    std::vector<const TObject *> CheckedObjects() const;
    bool AnyChecked() const;
    void SetAllChecked(bool Checked);

signals:
    void objectSelected(const TObject *AObject);

private:
    void showMenu(const QPoint &pos);
};

} // namespace brv
