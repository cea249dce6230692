#include "reports/report_text.h"

#include "foundation/persist/stream_helpers.h"
#include "platform/canvas.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {
const QString kSquare = QStringLiteral("\u00B2");
const QString kTimesTen = QStringLiteral(" \u00D7 10");
} // namespace

QStringList &SplitAtSeparator(const QString &Text, const QString &Separator, QStringList &List)
{
    return SplitString(Text, Separator, List);
}

QString ReplaceSeparator(const QString &Text, const QString &Separator, const QString &Replacement)
{
    QStringList pieces;
    SplitAtSeparator(Text, Separator, pieces);
    if (pieces.size() < 2)
        return Text;
    return pieces.join(Replacement);
}

int TextOutSuperscript(Canvas &ACanvas, int X, int Y, bool Lowered, int Length, int Start, const QString &Text)
{
    const qsizetype from = std::max(Start, 1) - 1;
    const qsizetype count = std::max(Length, 0);
    const QString part1 = Text.left(from);
    const QString part2 = Text.mid(from, count);
    const QString part3 = from + count < Text.size() ? Text.mid(from + count) : QString();

    ACanvas.textOut(X, Y, part1);
    const int w1 = ACanvas.textWidth(part1);
    const int h = ACanvas.textHeight(QStringLiteral("X"));

    const int height = ACanvas.font().height;
    ACanvas.font().height = static_cast<int>(std::nearbyint(height / 1.5));
    const int y2 = Lowered ? Y + h / 2 : Y - ACanvas.textHeight(QStringLiteral("X")) / 3;
    ACanvas.textOut(X + w1, y2, part2);
    const int w2 = ACanvas.textWidth(part2);
    ACanvas.font().height = height;

    ACanvas.textOut(X + w1 + w2, Y, part3);
    const int w3 = ACanvas.textWidth(part3);
    return w1 + w2 + w3;
}

int DrawScientificNumber(Canvas &ACanvas, int X, int Y, const QString &Mask, double Value)
{
    QString s = FormatFloat(Mask, Value);
    if (!s.contains(QLatin1Char('E'))) {
        ACanvas.textOut(X, Y, s);
        return ACanvas.textWidth(s);
    }
    s = ReplaceSeparator(s, QStringLiteral("E"), kTimesTen);
    const int position = s.indexOf(kTimesTen) + 1; // 1-based
    return TextOutSuperscript(ACanvas, X, Y, false, 3, position + 5, s);
}

QString ToggleUnitSquare(const QString &Text)
{
    if (Text.contains(kSquare)) {
        QString t = Text;
        return t.remove(kSquare);
    }
    if (Text.isEmpty())
        return kSquare;
    QString t = Text;
    return t.insert(t.size() - 1, kSquare);
}

} // namespace brv
