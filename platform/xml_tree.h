#pragma once
// A small XML document read whole into a tree of elements, for documents
// that come from outside (the update description a server sends): the size,
// the nesting depth and the number of elements are limited, and document
// type declarations are refused, so that no entity is ever expanded.
#include <QByteArray>
#include <QString>

#include <vector>

namespace brv {

/// One element: its (local) name, its own text with the surrounding white
/// space removed, and its child elements in document order.
struct TXmlElement {
    QString name;
    QString text;
    std::vector<TXmlElement> children;
    /// The text of the first child of that name (empty without one).
    QString childText(const QString &childName) const;
    const TXmlElement *child(const QString &childName) const;
};

struct TXmlLimits {
    qint64 maxBytes = 1 << 20;
    int maxDepth = 32;       // the document element is at depth 1
    int maxElements = 20000; // elements below the document element
};

/// Reads a document; false (root empty, error set) when it is not
/// well-formed XML, has a document type declaration or passes a limit.
bool ParseXmlTree(const QByteArray &data, TXmlElement &root, const TXmlLimits &limits = {}, QString *error = nullptr);

} // namespace brv
