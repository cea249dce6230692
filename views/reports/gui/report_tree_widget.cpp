/*
 * Shows the nodes of the report tree as checkable items and answers which objects are selected or
 * checked. Each item carries its object as a plain pointer and a flag that says whether it prints,
 * both set while the tree is filled. One walk over the items in display order serves the queries
 * as well as the carrying over of check marks from the old items to the new ones. Check marks pass
 * between parents and children through Qt's automatic tristate, so the code sets roots or leaves
 * and leaves the rest to Qt.
 */
#include "views/reports/gui/report_tree_widget.h"

#include "views/reports/report_tree.h"

#include <QMenu>

#include <set>
#include <utility>

namespace brv {

namespace {

constexpr int ObjectRole = Qt::UserRole + 1;
constexpr int PrintsRole = Qt::UserRole + 2;

// The cast back from void is valid only because addNodes stores a TObject pointer; storing a
// pointer to a derived class there could yield a wrong address here.
const TObject *objectOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<const TObject *>(item->data(0, ObjectRole).value<const void *>()) : nullptr;
}

void addNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const std::vector<TReportNode> &nodes)
{
    for (const TReportNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.Text);
        item->setData(0, ObjectRole, QVariant::fromValue(static_cast<const void *>(node.Data)));
        item->setData(0, PrintsRole, NodePrints(node, parent == nullptr));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        // Gives the item a check state at all: without one Qt shows no box and the tristate logic
        // passes the item over.
        item->setCheckState(0, Qt::Unchecked);
        addNodes(item, tree, node.Children);
    }
}

// Calls f for parents before their children, top to bottom. Pushing in reverse keeps that order:
// with roots A (children a1, a2) and B the visits are A, a1, a2, B.
template <class F> void forEachItem(const QTreeWidget *tree, F f)
{
    std::vector<QTreeWidgetItem *> stack;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        stack.push_back(tree->topLevelItem(i));
    while (!stack.empty()) {
        QTreeWidgetItem *item = stack.back();
        stack.pop_back();
        f(item);
        for (int i = item->childCount() - 1; i >= 0; --i)
            stack.push_back(item->child(i));
    }
}

// What identifies a printout across a rebuild: its object, or for a node
// without one (a grouping node left without children) its place by texts.
using NodeKey = std::pair<const TObject *, QString>;

// A node without an object gets the texts from its root downwards, such as "Test 1" and "Analysis
// Graphs" joined by a line break, so equal group names under different tests stay apart.
NodeKey keyOf(const QTreeWidgetItem *item)
{
    if (const TObject *obj = objectOf(item))
        return {obj, QString()};
    QStringList texts;
    for (const QTreeWidgetItem *i = item; i; i = i->parent())
        texts.prepend(i->text(0));
    return {nullptr, texts.join(QLatin1Char('\n'))};
}

} // namespace

TReportTreeWidget::TReportTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ReportTree"));
    setHeaderHidden(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TReportTreeWidget::showMenu);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { emit objectSelected(objectOf(current)); });
}

void TReportTreeWidget::FillReportTree(const TProject *AProject, const TObject *Reselect)
{
    // Neither clear() nor setCurrentItem() below emits objectSelected while this lives, so a
    // caller that wants the preview to follow has to update it itself.
    const QSignalBlocker block(this);
    // The tree is rebuilt each time the page is shown; the printouts the user
    // checked stay checked as long as they exist. Only the leaves are kept:
    // the grouping nodes follow their children.
    std::set<NodeKey> checked;
    // The old items may point to objects that are gone by now; their pointers are only compared as
    // keys, never followed.
    forEachItem(this, [&](QTreeWidgetItem *item) {
        if (item->childCount() == 0 && item->checkState(0) == Qt::Checked)
            checked.insert(keyOf(item));
    });
    clear();
    if (!AProject)
        return;
    addNodes(nullptr, this, BuildReportTree(*AProject));
    expandAll();
    if (!checked.empty())
        forEachItem(this, [&](QTreeWidgetItem *item) {
            if (item->childCount() == 0 && checked.count(keyOf(item)))
                item->setCheckState(0, Qt::Checked);
        });
    if (Reselect) {
        QTreeWidgetItem *found = nullptr;
        forEachItem(this, [&](QTreeWidgetItem *item) {
            // The first match wins. A bore's root and its "Summary" child hold the same well, so
            // the root is the one selected.
            if (!found && objectOf(item) == Reselect)
                found = item;
        });
        if (found)
            setCurrentItem(found);
    }
}

const TObject *TReportTreeWidget::SelectedObject() const { return objectOf(currentItem()); }

std::vector<const TObject *> TReportTreeWidget::CheckedObjects() const
{
    std::vector<const TObject *> out;
    forEachItem(this, [&](QTreeWidgetItem *item) {
        // A partly checked node is left out itself, while its checked children are still
        // collected.
        if (item->checkState(0) == Qt::Checked && item->data(0, PrintsRole).toBool())
            out.push_back(objectOf(item));
    });
    return out;
}

bool TReportTreeWidget::AnyChecked() const
{
    bool any = false;
    // Partly checked items and checked grouping nodes count too, so true does not promise that
    // CheckedObjects returns anything.
    forEachItem(this, [&](QTreeWidgetItem *item) { any = any || item->checkState(0) != Qt::Unchecked; });
    return any;
}

void TReportTreeWidget::SetAllChecked(bool Checked)
{
    // Setting the roots is enough: the automatic tristate hands the state down to the children.
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

void TReportTreeWidget::showMenu(const QPoint &pos)
{
    QMenu menu(this);
    menu.addAction(tr("Expand all"), this, &QTreeWidget::expandAll);
    menu.addAction(tr("Collapse all"), this, &QTreeWidget::collapseAll);
    menu.addSeparator();
    menu.addAction(tr("Select all"), this, [this] { SetAllChecked(true); });
    menu.addAction(tr("Select none"), this, [this] { SetAllChecked(false); });
    menu.exec(viewport()->mapToGlobal(pos));
}

} // namespace brv
