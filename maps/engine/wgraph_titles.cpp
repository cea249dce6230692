// Title, foot line and the legend layer of a graph.
#include "maps/engine/wgraph.h"

#include <algorithm>
#include <stdexcept>

namespace brv {

TTitle::TTitle(TWGraph *painter, bool title) : Upper(title), Painter(painter) {}

// Cuts the strip for the text off r, at the top or the bottom, and keeps it in Rect. Draw places
// its lines from Rect, so this has to run first. Without text r stays whole.
void TTitle::Adjust(TPixelRect &r)
{
    if (Text.isEmpty())
        return;
    TWText tool(Painter, Font.Name);
    tool.SetSize(Font.Size);
    const int h = tool.Height(QStringLiteral("()"));
    // One line height per text line plus 2 percent: three lines of 16 pixels take 48.96, about 49.
    const int b = RoundToPixel(h * Text.size() * 1.02);
    if (Upper) {
        Rect = {r.Left, r.Top, r.Right, r.Top + b};
        r.Top += b;
    } else {
        Rect = {r.Left, r.Bottom - b, r.Right, r.Bottom};
        r.Bottom -= b;
    }
}

void TTitle::Draw()
{
    // While Next is false, one call draws nothing and only sets it again, so exactly one drawing
    // is skipped.
    if (!Next) {
        Next = true;
        return;
    }
    if (Text.isEmpty())
        return;
    TWCanvas &canvas = Painter->Canvas();
    // The tool may change the canvas font, so the old one is kept and put back only after the
    // inner block has ended the tool.
    const TWFont saved = canvas.Font;
    {
        TWText tool(Painter, Font.Name);
        tool.SetSize(Font.Size);
        tool.SetColor(Font.Color);
        tool.SetStyle(Font.Style);
        canvas.BrushStyle = bsClear;
        const int h = tool.Height(QStringLiteral("()"));
        int x = Rect.Left;
        int align = taLeftTop;
        if (Style == taRightJustify) {
            x = Rect.Right;
            align = taRight;
        } else if (Style == taCenter) {
            x = (Rect.Left + Rect.Right) / 2;
            align = taCentre;
        }
        tool.Justify(align);
        int y = Rect.Top + RoundToPixel(0.01 * h);
        for (const QString &line : Text) {
            tool.TextOut(x, y, line);
            y += RoundToPixel(1.01 * h);
        }
    }
    canvas.Font = saved;
}

TLegend::TLegend(TWGraph *painter, const QString &text) : Txt(text), Painter(painter) { FVisible = true; }

TWLegend::TWLegend(TWGraph *painter) : TLayer(painter, -1, -1)
{
    Name = QStringLiteral("Legend");
    SetVisible(true);
}

// The legend owns its entries: they are deleted here and in DelLegend, so each must come from new
// and be deleted by nobody else.
TWLegend::~TWLegend() { ClearAll(); }

void TWLegend::DelLegend(TLegend *p)
{
    const auto it = std::find(LegList.begin(), LegList.end(), p);
    // A pointer that is not in the list throws before anything is removed or deleted.
    if (it == LegList.end())
        throw std::out_of_range("List index out of bounds");
    LegList.erase(it);
    delete p;
}

void TWLegend::ClearAll()
{
    for (TLegend *l : LegList)
        delete l;
    LegList.clear();
}

int TWLegend::MaxWidth() const
{
    // Hidden entries count too, so the column width does not jump when one is switched off. An
    // empty list gives 3.
    int w = 0;
    for (const TLegend *l : LegList)
        w = std::max(w, l->Width);
    return w + 3;
}

int TWLegend::LegendsPerLine(int n) const
{
    if (!FVisible || n < 0 || n >= Count())
        return 0;
    // Counts how many entries from n on fit side by side: widths 40, 50 and 30 in a region of 100
    // give 2. If entry n alone is too wide the result is 0.
    int sum = 0, k = 0;
    for (int i = n; i < Count(); ++i) {
        if (sum + LegList[i]->Width > RegionWidth())
            break;
        sum += LegList[i]->Width;
        ++k;
    }
    return k;
}

int TWLegend::LegendsHeight(int n, int m) const
{
    // m is exclusive: the range covers entries n to m - 1, and an empty range has height 0. The
    // loop limits also keep it inside the list.
    if (!FVisible || m - 1 < n)
        return 0;
    int h = 0;
    for (int i = std::max(0, n); i < std::min(m, Count()); ++i)
        h = std::max(h, LegList[i]->Height);
    return h;
}

int TWLegend::LegendsWidth(int n, int m) const
{
    if (!FVisible || m - 1 < n)
        return 0;
    int w = 0;
    for (int i = std::max(0, n); i < std::min(m, Count()); ++i) {
        if (w + LegList[i]->Width > RegionWidth())
            break;
        w += LegList[i]->Width;
    }
    return w;
}

bool TWLegend::shown(const TLegend *item) const
{
    // An entry tied to a layer disappears with that layer; one without a layer depends on its own
    // flag alone.
    return item->Visible() && (!item->OwnerLayer || item->OwnerLayer->GetVisible());
}

void TWLegend::AssignLegend(TPixelRect &r)
{
    if (LegList.empty() || !FVisible)
        return;
    // r is cut down below, while entry positions are taken relative to the original rectangle, so
    // a copy is kept.
    const TPixelRect r0 = r;
    TWText tool(Painter, FontName);
    tool.SetSize(FontSize);
    Region = {r0.Left + RoundToPixel(0.01 * r0.Width()), r0.Top + RoundToPixel(0.01 * r0.Height()),
              r0.Right - RoundToPixel(0.01 * r0.Width()), r0.Bottom - RoundToPixel(0.01 * r0.Height())};
    const int count = Count();
    const int maxW = MaxWidth();
    if (Style == lsBottom || Style == lsTop) {
        int y = 0;
        int i = 0;
        while (i < count) {
            TLegend *item = LegList[i];
            if (!shown(item)) {
                ++i;
                continue;
            }
            item->Adjust(Region.Left - r0.Left, y);
            int rowHeight = item->Height;
            int x = maxW;
            ++i;
            // Fills the row in columns of maxW. In a region 300 wide with maxW 120, the second
            // entry brings x to 240 and the third would bring it to 360, so a row holds two. The
            // first entry of a row is taken without this test, so the outer loop advances even
            // when a column is wider than the region.
            while (i < count && x < RegionWidth()) {
                TLegend *next = LegList[i];
                next->Adjust(Region.Left + x - r0.Left, y);
                x += maxW;
                if (x > RegionWidth())
                    break; // laid out again at the start of the next row
                rowHeight = std::max(rowHeight, next->Height);
                ++i;
            }
            y += rowHeight;
        }
        // The rows' total height y is known only now, so Region shrinks to it here and r gives up
        // that height plus a gap of 2 percent.
        if (Style == lsTop) {
            Region = {Region.Left, Region.Top, Region.Right, Region.Top + y};
            r.Top += y + RoundToPixel(0.02 * (r.Bottom - r.Top));
        } else {
            Region = {Region.Left, Region.Bottom - y, Region.Right, Region.Bottom};
            r.Bottom -= y + RoundToPixel(0.02 * (r.Bottom - r.Top));
        }
        // Rows were laid out from 0 downwards, because a bottom legend's top depends on their
        // total height. This moves them to the final place.
        for (TLegend *item : LegList)
            item->Top += Region.Top - r0.Top;
    } else {
        int y = 0;
        for (TLegend *item : LegList) {
            // Hidden entries are passed over before y grows, so they leave no gap in the column.
            if (!shown(item))
                continue;
            if (Style == lsLeft)
                item->Adjust(Region.Left, y + item->Height / 4);
            else
                item->Adjust(Region.Right - r0.Left - maxW, y + item->Height / 4);
            y += item->Height;
        }
        if (Style == lsLeft) {
            Region = {Region.Left, Region.Top, Region.Left + maxW, Region.Top + y};
            r.Left = Region.Left + maxW + RoundToPixel(0.01 * (r.Right - r.Left));
        } else {
            Region = {Region.Right - maxW, Region.Top, Region.Right, Region.Top + y};
            r.Right = Region.Left - RoundToPixel(0.01 * (r.Right - r.Left));
        }
    }
}

TPixelRect TWLegend::GetExtent()
{
    TPixelRect r{0, 0, 0, 0};
    if (Painter && Painter->Plot)
        r = {0, 0, Painter->Plot->width(), Painter->Plot->height()};
    Region = r;
    // Runs the layout on the whole plot area and returns the strip it took off the bottom: if 400
    // shrinks to 360, the strip is 360 to 400. For the other styles that strip has no height.
    // Region and the entry positions change as a side effect.
    const int bottomBefore = r.Bottom;
    AssignLegend(r);
    return {r.Left, r.Bottom, r.Right, bottomBefore};
}

void TWLegend::Paint()
{
    // Draws at the Region and positions that AssignLegend left, so the layout has to come first.
    if (LegList.empty() || !FVisible || !Painter)
        return;
    Painter->ReSetClip();
    TWText text(Painter, Painter->FontName);
    text.SetSize(FontSize);
    text.Justify(xJustify | yJustify);
    {
        // The order matters: white ground, then a frame with a clear brush that leaves the ground
        // alone, then the entries on top.
        TWBrush brush(Painter);
        brush.SetColor(clWhite);
        brush.FillRect(Region);
    }
    {
        TWPen frame(Painter);
        Painter->Canvas().BrushStyle = bsClear;
        frame.Rectangle(Region);
    }
    text.SetColor(Color);
    for (TLegend *item : LegList)
        if (shown(item))
            item->Paint(&text);
}

} // namespace brv
