// The update description a server sends ("webinfo.xml"), read into an
// element tree with the limits of the update check. Whatever the bytes,
// reading must not crash or exceed its limits, and a tree that was read
// must come back unchanged when written out as XML and read again.
#include "fuzz/fuzz_common.h"

#include "platform/xml_tree.h"

#include <QStringList>
#include <QXmlStreamWriter>

using namespace brv;

namespace {

const TXmlLimits kLimits{1 << 20, 32, 20000};

// Depth and element count of the tree, checked against the limits.
void measure(const TXmlElement &e, int depth, int &elements)
{
    if (depth > kLimits.maxDepth)
        std::abort();
    for (const TXmlElement &c : e.children) {
        ++elements;
        measure(c, depth + 1, elements);
    }
}

void write(QXmlStreamWriter &xml, const TXmlElement &e)
{
    xml.writeStartElement(e.name);
    // A carriage return written as it is would come back as a line feed
    // (line ends are normalised); as a character reference it stays.
    const QStringList lines = e.text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(lines[i]);
    }
    for (const TXmlElement &c : e.children)
        write(xml, c);
    xml.writeEndElement();
}

bool same(const TXmlElement &a, const TXmlElement &b)
{
    if (a.name != b.name || a.text != b.text || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!same(a.children[i], b.children[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TXmlElement root;
    QString error;
    if (!ParseXmlTree(fuzz::bytes(data, size), root, kLimits, &error)) {
        if (!root.name.isEmpty() || !root.children.empty() || error.isEmpty())
            std::abort(); // a refused document leaves nothing behind, and says why
        return 0;
    }
    int elements = 0;
    measure(root, 1, elements);
    if (elements > kLimits.maxElements)
        std::abort();
    QByteArray again;
    {
        QXmlStreamWriter xml(&again);
        xml.writeStartDocument();
        write(xml, root);
        xml.writeEndDocument();
    }
    TXmlElement back;
    // The written form may be longer (escapes); the round trip is checked
    // within generous limits of its own.
    const TXmlLimits roomy{qint64(64) << 20, kLimits.maxDepth, kLimits.maxElements};
    if (!ParseXmlTree(again, back, roomy) || !same(root, back))
        std::abort();
    return 0;
}
