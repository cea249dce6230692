// Builds the manual (a PDF file) from the help pages, so that the manual
// and the help window always say the same. Run by the build:
//   make_manual <help folder> <output.pdf>
// The pages are taken in the order of the contents page first, then the
// tutorial; each starts on a new sheet.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString body(const QString &html)
{
    static const QRegularExpression re(QStringLiteral("<body[^>]*>(.*)</body>"),
                                       QRegularExpression::DotMatchesEverythingOption |
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual <help folder> <output.pdf>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QString html = QStringLiteral("<html><body>");
    bool first = true;
    for (const char *page : {"index.html", "tutorial.html"}) {
        const QString text = readText(folder + QLatin1Char('/') + QLatin1String(page));
        if (text.isEmpty()) {
            std::fprintf(stderr, "make_manual: cannot read %s\n", page);
            return 1;
        }
        if (!first)
            html += QStringLiteral("<div style=\"page-break-before: always\"></div>");
        first = false;
        html += body(text);
    }
    html += QStringLiteral("</body></html>");

    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    doc.setDefaultStyleSheet(readText(folder + QStringLiteral("/help.css")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    doc.setDefaultFont(font);
    // The pictures are handed over beforehand: a document outside a browser
    // does not fetch them itself.
    static const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const QString src = it.next().captured(1);
        QImage picture(folder + QLatin1Char('/') + src);
        if (picture.isNull()) {
            std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(src));
            return 1;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(src), picture);
    }
    doc.setHtml(html);

    QPdfWriter writer(output);
    writer.setTitle(QStringLiteral("Brivanto - Manual"));
    writer.setCreator(QStringLiteral("Brivanto"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    doc.print(&writer);
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "make_manual: %s was not written\n", qPrintable(output));
        return 1;
    }
    return 0;
}
