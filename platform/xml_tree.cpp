/*
 * Turns XML bytes into a tree of named elements with trimmed text, within limits on size, depth
 * and element count. ParseXmlTree checks the size, finds the document element and hands it to the
 * recursive parseElement, which shares one reader and one counter across all levels. Parse
 * failures are kept as the reader's error, which decides at the end whether the tree is returned.
 */
#include "platform/xml_tree.h"

#include <QXmlStreamReader>

namespace brv {

namespace {

bool parseElement(QXmlStreamReader &xml, TXmlElement &into, int depth, int &count, const TXmlLimits &limits)
{
    into.name = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // The root has depth 1 and is not counted: maxDepth 3 refuses a child of a depth 3
            // element, and maxElements 2 refuses the third element below the root.
            if (depth >= limits.maxDepth || ++count > limits.maxElements) {
                xml.raiseError(QStringLiteral("too deep or too many elements"));
                return false;
            }
            into.children.emplace_back();
            if (!parseElement(xml, into.children.back(), depth + 1, count, limits))
                return false;
        } else if (xml.isCharacters()) {
            into.text += xml.text();
        } else if (xml.isEndElement()) {
            // Trimmed only at the end tag, because text around child elements arrives in pieces
            // whose inner spaces must survive the joining.
            into.text = into.text.trimmed();
            return true;
        }
    }
    return false;
}

} // namespace

const TXmlElement *TXmlElement::child(const QString &childName) const
{
    for (const TXmlElement &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString TXmlElement::childText(const QString &childName) const
{
    const TXmlElement *c = child(childName);
    return c ? c->text : QString();
}

bool ParseXmlTree(const QByteArray &data, TXmlElement &root, const TXmlLimits &limits, QString *error)
{
    root = TXmlElement{};
    if (data.size() > limits.maxBytes) {
        if (error)
            *error = QStringLiteral("too large");
        return false;
    }
    QXmlStreamReader xml(data);
    int count = 0;
    bool haveRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (haveRoot) {
                xml.raiseError(QStringLiteral("more than one document element"));
                break;
            }
            haveRoot = true;
            if (!parseElement(xml, root, 1, count, limits))
                break;
        } else if (xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference) {
            // Entity declarations have no place in such a document.
            xml.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        }
    }
    if (!haveRoot && !xml.hasError())
        xml.raiseError(QStringLiteral("no document element"));
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        // Drops what was built before the error, so a failed call leaves an empty element, not a
        // partial tree.
        root = TXmlElement{};
        return false;
    }
    return true;
}

} // namespace brv
