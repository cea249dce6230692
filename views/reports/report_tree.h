#pragma once
// The printouts a project offers, as the nodes of the report tree: site
// plan, wells, each pumping and slug test with its measurements, analyses
// and analyses table, and the Lugeon tests under their bores. The tree
// widget shows them with check boxes; printing the checked ones goes through
// the report view.
#include <QString>

#include <vector>

namespace brv {

class TObject;
class TProject;

struct TReportNode {
    QString Text;
    /// The object the node previews and prints; null for a grouping node.
    const TObject *Data = nullptr;
    std::vector<TReportNode> Children;
};

/// The roots of the report tree of AProject, in display order.
std::vector<TReportNode> BuildReportTree(const TProject &AProject);

/// Whether a checked node prints on its own: test roots of pumping and slug
/// tests and the root of a bore's Lugeon tests do not (their children do).
bool NodePrints(const TReportNode &Node, bool IsRoot);

} // namespace brv
