#include "ui/pages/analysis_property_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace brv {

namespace {

constexpr int kTagRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;
constexpr int kPanelRole = Qt::UserRole + 3;
constexpr int kFontRole = Qt::UserRole + 4;
constexpr int kColorRole = Qt::UserRole + 5;
// On a panel: the caption width of a result panel (absent for the others).
constexpr int kCaptionWidthRole = Qt::UserRole + 6;
// On an item: the smallest and largest whole number it takes.
constexpr int kMinimumRole = Qt::UserRole + 7;
constexpr int kMaximumRole = Qt::UserRole + 8;

// Name and size; the style shows in the label's own font.
QString fontText(const TStreamFont &f) { return QStringLiteral("%1, %2 pt").arg(f.FontName()).arg(f.Size()); }

QPixmap swatch(TColor c)
{
    QPixmap pix(28, 12);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.setPen(Qt::black);
        p.setBrush(toQColor(c));
        p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    }
    return pix;
}

} // namespace

// Gives the rows of result panels their height, cuts their captions at the
// panel's own caption column and moves their value fields next to it.
class TInspectorDelegate : public QStyledItemDelegate {
public:
    explicit TInspectorDelegate(TAnalysisInspector *Inspector) : QStyledItemDelegate(Inspector), m_inspector(Inspector) {}

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        if (m_inspector->inResultPanel(Index))
            size.setHeight(std::max(size.height(), TAnalysisInspector::kResultItemHeight));
        return size;
    }

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        if (Index.column() == 1 && m_inspector->indexWidget(Index)) {
            // The field over the cell shows the value; a text of the item
            // painted beneath would show through a check box, which fills
            // nothing but its indicator.
            QStyleOptionViewItem opt(Option);
            initStyleOption(&opt, Index);
            opt.text.clear();
            const QWidget *w = opt.widget;
            (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, Painter, w);
            return;
        }
        const int valueLeft = Index.column() == 0 ? m_inspector->valueLeft(Index) : -1;
        if (valueLeft < 0) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QStyleOptionViewItem opt(Option);
        opt.rect.setRight(valueLeft - 2);
        QStyledItemDelegate::paint(Painter, opt, Index);
    }

    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &Index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(Editor, Option, Index);
        const int valueLeft = Index.column() == 1 ? m_inspector->valueLeft(Index) : -1;
        if (valueLeft < 0)
            return;
        // Inside the grid lines drawn around the row.
        QRect r = Option.rect;
        r.setLeft(valueLeft);
        r.setBottom(r.bottom() - 1);
        if (Index.row() == 0)
            r.setTop(r.top() + 1);
        Editor->setGeometry(r);
    }

private:
    TAnalysisInspector *m_inspector;
};

TAnalysisInspector::TAnalysisInspector(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("IBarAnalysisInspector"));
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(10);
    // Result rows are higher than the others.
    setUniformRowHeights(false);
    setItemDelegate(new TInspectorDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // Captions get a fixed share; the panel captions span both columns and
    // must not widen the first one.
    // The value column fills what is left; it may get narrower than the
    // header's default, rather than the panel scrolling sideways.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(40);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 155);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    FontDialog = [this](const TStreamFont &start) -> std::optional<TStreamFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, start.ToQFont(), this);
        if (!ok)
            return std::nullopt;
        TStreamFont font(start);
        font.Assign(chosen, start.Color()); // the platform dialog has no colour
        return font;
    };
    ColorDialog = [this](TColor start) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(toQColor(start), this);
        if (!chosen.isValid())
            return std::nullopt;
        return fromQColor(chosen);
    };
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        if (item->parent() && kindOf(item) == ikButton)
            Click(item);
    });
}

QTreeWidgetItem *TAnalysisInspector::AddPanel(int Tag, const QString &Caption, int Position)
{
    auto *panel = new QTreeWidgetItem;
    panel->setText(0, Caption);
    panel->setData(0, kPanelRole, Tag);
    panel->setFirstColumnSpanned(true);
    QFont bold = font();
    bold.setBold(true);
    panel->setFont(0, bold);
    panel->setBackground(0, palette().button());
    if (Position < 0 || Position > topLevelItemCount())
        addTopLevelItem(panel);
    else
        insertTopLevelItem(Position, panel);
    panel->setFirstColumnSpanned(true);
    panel->setExpanded(true);
    return panel;
}

QTreeWidgetItem *TAnalysisInspector::Panel(int Tag) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, kPanelRole).toInt() == Tag)
            return topLevelItem(i);
    return nullptr;
}

int TAnalysisInspector::PanelTag(const QTreeWidgetItem *P) const { return P ? P->data(0, kPanelRole).toInt() : -1; }

void TAnalysisInspector::RemovePanelsAbove(int Tag)
{
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        if (topLevelItem(i)->data(0, kPanelRole).toInt() > Tag)
            delete takeTopLevelItem(i);
}

void TAnalysisInspector::SetPanelVisible(int Tag, bool Visible)
{
    if (QTreeWidgetItem *p = Panel(Tag))
        p->setHidden(!Visible);
}

void TAnalysisInspector::SetPanelCaption(int Tag, const QString &Caption)
{
    if (QTreeWidgetItem *p = Panel(Tag))
        p->setText(0, Caption);
}

void TAnalysisInspector::SetResultStyle(int PanelTag, int CaptionWidth)
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    if (!panel)
        return;
    panel->setData(0, kCaptionWidthRole, std::max(1, CaptionWidth));
    for (int i = 0; i < panel->childCount(); ++i) {
        fitCaption(panel->child(i));
        if (QWidget *w = itemWidget(panel->child(i), 1))
            setValueWidget(panel->child(i), w);
    }
}

int TAnalysisInspector::CaptionWidth(int PanelTag) const
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    return panel ? panel->data(0, kCaptionWidthRole).toInt() : 0;
}

int TAnalysisInspector::ValueLeft(const QTreeWidgetItem *Item) const
{
    return Item ? valueLeft(indexFromItem(Item, 1)) : -1;
}

bool TAnalysisInspector::inResultPanel(const QModelIndex &Index) const
{
    const QModelIndex panel = Index.parent();
    return panel.isValid() && panel.siblingAtColumn(0).data(kCaptionWidthRole).toInt() > 0;
}

int TAnalysisInspector::valueLeft(const QModelIndex &Index) const
{
    if (!inResultPanel(Index) || isFirstColumnSpanned(Index.row(), Index.parent()))
        return -1;
    const int width = Index.parent().siblingAtColumn(0).data(kCaptionWidthRole).toInt();
    const int left = visualRect(Index.siblingAtColumn(0)).left() + width;
    // A narrow dock keeps some room for the value rather than scrolling.
    return std::min(left, viewport()->width() - header()->minimumSectionSize());
}

void TAnalysisInspector::fitCaption(QTreeWidgetItem *I)
{
    QTreeWidgetItem *panel = I ? I->parent() : nullptr;
    const int width = panel ? panel->data(0, kCaptionWidthRole).toInt() : 0;
    if (width <= 0)
        return;
    // The caption column grows to the longest caption with the margins the
    // style leaves on both sides of a text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int needed = fontMetrics().horizontalAdvance(I->text(0)) + margins;
    if (needed > width)
        panel->setData(0, kCaptionWidthRole, needed);
}

void TAnalysisInspector::setValueWidget(QTreeWidgetItem *I, QWidget *W)
{
    if (itemWidget(I, 1) != W)
        setItemWidget(I, 1, W);
    // The row keeps its height (its fields fit into it instead of widening it).
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    W->setMaximumHeight(itemDelegate()->sizeHint(option, indexFromItem(I, 0)).height());
}

void TAnalysisInspector::drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const
{
    QTreeWidget::drawRow(Painter, Option, Index);
    if (!inResultPanel(Index))
        return;
    // Black grid lines around the caption and the value of every result row.
    const QRect r = Option.rect;
    const int left = visualRect(Index.siblingAtColumn(0)).left();
    Painter->save();
    Painter->setPen(QPen(Qt::black, 0));
    Painter->drawLine(left, r.top(), left, r.bottom());
    Painter->drawLine(left, r.bottom(), r.right(), r.bottom());
    if (Index.row() == 0)
        Painter->drawLine(left, r.top(), r.right(), r.top());
    const int value = valueLeft(Index);
    if (value >= 0)
        Painter->drawLine(value - 1, r.top(), value - 1, r.bottom());
    Painter->restore();
}

QTreeWidgetItem *TAnalysisInspector::addItem(int PanelTag, int Tag, const QString &Caption, Kind K, void *Object)
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    if (!panel)
        return nullptr;
    auto *item = new QTreeWidgetItem(panel);
    item->setText(0, Caption);
    // Long captions are cut at the column's edge.
    item->setToolTip(0, Caption);
    item->setData(0, kTagRole, Tag);
    item->setData(0, kObjectRole, QVariant::fromValue(Object));
    item->setData(0, kKindRole, static_cast<int>(K));
    fitCaption(item);
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddText(int PanelTag, int Tag, const QString &Caption, void *Object)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikText, Object);
    if (!item)
        return nullptr;
    auto *edit = new QLineEdit(this);
    edit->setFrame(false);
    setValueWidget(item, edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, item, edit] {
        if (edit->isModified()) {
            edit->setModified(false);
            Commit(item);
        }
    });
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddCheck(int PanelTag, int Tag, const QString &Caption, void *Object)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikCheck, Object);
    if (!item)
        return nullptr;
    auto *box = new QCheckBox(this);
    setValueWidget(item, box);
    connect(box, &QCheckBox::toggled, this, [this, item] { Commit(item); });
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddList(int PanelTag, int Tag, const QString &Caption, const QStringList &Values,
                                             void *Object)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikList, Object);
    if (!item)
        return nullptr;
    auto *combo = new QComboBox(this);
    combo->addItems(Values);
    setValueWidget(item, combo);
    connect(combo, &QComboBox::activated, this, [this, item] { Commit(item); });
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddSpin(int PanelTag, int Tag, const QString &Caption, int Minimum, int Maximum)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikSpin, nullptr);
    if (!item)
        return nullptr;
    auto *spin = new QSpinBox(this);
    spin->setRange(Minimum, Maximum);
    spin->setFrame(false);
    setValueWidget(item, spin);
    item->setData(0, kMinimumRole, Minimum);
    item->setData(0, kMaximumRole, Maximum);
    connect(spin, &QSpinBox::valueChanged, this, [this, item] { Commit(item); });
    return item;
}

void TAnalysisInspector::SetRange(int PanelTag, int Tag, int Minimum, int Maximum)
{
    if (QTreeWidgetItem *item = Item(PanelTag, Tag)) {
        item->setData(0, kMinimumRole, Minimum);
        item->setData(0, kMaximumRole, Maximum);
    }
}

int TAnalysisInspector::Bounded(int PanelTag, int Tag, int Value) const
{
    const QTreeWidgetItem *item = Item(PanelTag, Tag);
    if (!item || !item->data(0, kMinimumRole).isValid())
        return Value;
    return std::clamp(Value, item->data(0, kMinimumRole).toInt(), item->data(0, kMaximumRole).toInt());
}

QTreeWidgetItem *TAnalysisInspector::addChooser(int PanelTag, int Tag, const QString &Caption, Kind K)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, K, nullptr);
    if (!item)
        return nullptr;
    // The value as text (with a swatch for a colour) and a button at the
    // right that asks for another one.
    auto *field = new QWidget(this);
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(4);
    auto *swatchLabel = new QLabel(field);
    swatchLabel->setObjectName(QStringLiteral("swatch"));
    swatchLabel->setVisible(K == ikColor);
    auto *value = new QLabel(field);
    value->setObjectName(QStringLiteral("value"));
    // A narrow column cuts the text rather than widening the row.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *button = new QToolButton(field);
    button->setText(QStringLiteral("..."));
    button->setToolTip(Caption);
    button->setFixedWidth(22);
    layout->addWidget(swatchLabel);
    layout->addWidget(value, 1);
    layout->addWidget(button);
    setValueWidget(item, field);
    connect(button, &QToolButton::clicked, this, [this, item] { ChooseValue(item); });
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddFont(int PanelTag, int Tag, const QString &Caption)
{
    QTreeWidgetItem *item = addChooser(PanelTag, Tag, Caption, ikFont);
    if (item)
        SetFontValue(PanelTag, Tag, TStreamFont());
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddColor(int PanelTag, int Tag, const QString &Caption)
{
    QTreeWidgetItem *item = addChooser(PanelTag, Tag, Caption, ikColor);
    if (item)
        SetColorValue(PanelTag, Tag, clBlack);
    return item;
}

void TAnalysisInspector::showValue(QTreeWidgetItem *I)
{
    QWidget *field = itemWidget(I, 1);
    auto *value = field ? field->findChild<QLabel *>(QStringLiteral("value")) : nullptr;
    if (!value)
        return;
    const TColor color = static_cast<TColor>(I->data(0, kColorRole).toInt());
    value->setToolTip(QString());
    if (kindOf(I) == ikFont) {
        TStreamFont font;
        font.Assign(I->data(0, kFontRole).value<QFont>(), color);
        value->setText(fontText(font));
        value->setToolTip(fontText(font));
        QFont shown = this->font();
        shown.setBold(font.Bold());
        shown.setItalic(font.Italic());
        value->setFont(shown);
    } else {
        const QColor c = toQColor(color);
        value->setText(c.alpha() == 0 ? tr("None") : c.name());
        if (auto *sw = field->findChild<QLabel *>(QStringLiteral("swatch")))
            sw->setPixmap(swatch(color));
    }
}

void TAnalysisInspector::SetFontValue(int PanelTag, int Tag, const TStreamFont &Font)
{
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    if (!I || kindOf(I) != ikFont)
        return;
    I->setData(0, kFontRole, Font.ToQFont());
    I->setData(0, kColorRole, static_cast<int>(Font.Color()));
    showValue(I);
}

TStreamFont TAnalysisInspector::FontValue(int PanelTag, int Tag) const
{
    TStreamFont font;
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    if (I && kindOf(I) == ikFont)
        font.Assign(I->data(0, kFontRole).value<QFont>(), static_cast<TColor>(I->data(0, kColorRole).toInt()));
    return font;
}

void TAnalysisInspector::SetColorValue(int PanelTag, int Tag, TColor Color)
{
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    if (!I || kindOf(I) != ikColor)
        return;
    I->setData(0, kColorRole, static_cast<int>(Color));
    showValue(I);
}

TColor TAnalysisInspector::ColorValue(int PanelTag, int Tag) const
{
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    return I && kindOf(I) == ikColor ? static_cast<TColor>(I->data(0, kColorRole).toInt()) : clBlack;
}

void TAnalysisInspector::ChooseValue(QTreeWidgetItem *I)
{
    if (!I || !I->parent())
        return;
    const int panel = PanelTag(I->parent()), tag = TagOf(I);
    if (kindOf(I) == ikFont && FontDialog) {
        if (const std::optional<TStreamFont> chosen = FontDialog(FontValue(panel, tag))) {
            SetFontValue(panel, tag, *chosen);
            Commit(I);
        }
    } else if (kindOf(I) == ikColor && ColorDialog) {
        if (const std::optional<TColor> chosen = ColorDialog(ColorValue(panel, tag))) {
            SetColorValue(panel, tag, *chosen);
            Commit(I);
        }
    }
}

QTreeWidgetItem *TAnalysisInspector::AddButton(int PanelTag, int Tag, const QString &Caption, void *Object)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikButton, Object);
    if (item)
        item->setFirstColumnSpanned(true);
    return item;
}

QTreeWidgetItem *TAnalysisInspector::Item(int PanelTag, int Tag) const
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    for (int i = 0; panel && i < panel->childCount(); ++i)
        if (panel->child(i)->data(0, kTagRole).toInt() == Tag)
            return panel->child(i);
    return nullptr;
}

QList<QTreeWidgetItem *> TAnalysisInspector::ItemsOf(const void *Object, int MinPanelTag) const
{
    QList<QTreeWidgetItem *> found;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *panel = topLevelItem(i);
        if (PanelTag(panel) <= MinPanelTag)
            continue;
        for (int k = 0; k < panel->childCount(); ++k)
            if (ObjectOf(panel->child(k)) == Object)
                found << panel->child(k);
    }
    return found;
}

void *TAnalysisInspector::ObjectOf(const QTreeWidgetItem *I) const
{
    return I ? I->data(0, kObjectRole).value<void *>() : nullptr;
}

int TAnalysisInspector::TagOf(const QTreeWidgetItem *I) const { return I ? I->data(0, kTagRole).toInt() : -1; }

TAnalysisInspector::Kind TAnalysisInspector::kindOf(const QTreeWidgetItem *I) const
{
    return static_cast<Kind>(I->data(0, kKindRole).toInt());
}

void TAnalysisInspector::SetText(int PanelTag, int Tag, const QString &Text) { SetText(Item(PanelTag, Tag), Text); }

void TAnalysisInspector::SetText(QTreeWidgetItem *I, const QString &Text)
{
    if (!I)
        return;
    QWidget *w = itemWidget(I, 1);
    const QSignalBlocker block(w);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(Text);
        edit->setCursorPosition(0);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(combo->findText(Text));
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setValue(Text.toInt());
    } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
        // A check item's value is its box: "1" or "True" ticks it, "0",
        // "False" or nothing clears it; any other text leaves it.
        const QString t = Text.trimmed();
        if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            box->setChecked(true);
        else if (t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            box->setChecked(false);
    } else {
        I->setText(1, Text);
    }
}

QString TAnalysisInspector::Text(int PanelTag, int Tag) const
{
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    if (!I)
        return QString();
    QWidget *w = itemWidget(I, 1);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value());
    if (auto *box = qobject_cast<QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *value = w ? w->findChild<QLabel *>(QStringLiteral("value")) : nullptr)
        return value->text();
    return I->text(1);
}

void TAnalysisInspector::SetChecked(int PanelTag, int Tag, bool Checked)
{
    if (QTreeWidgetItem *I = Item(PanelTag, Tag))
        if (auto *box = qobject_cast<QCheckBox *>(itemWidget(I, 1))) {
            const QSignalBlocker block(box);
            box->setChecked(Checked);
        }
}

bool TAnalysisInspector::Checked(int PanelTag, int Tag) const { return Text(PanelTag, Tag) == QLatin1String("1"); }

void TAnalysisInspector::SetCaption(int PanelTag, int Tag, const QString &Caption)
{
    if (QTreeWidgetItem *I = Item(PanelTag, Tag)) {
        I->setText(0, Caption);
        I->setToolTip(0, Caption);
        fitCaption(I);
        viewport()->update();
    }
}

void TAnalysisInspector::SetItemVisible(int PanelTag, int Tag, bool Visible)
{
    if (QTreeWidgetItem *I = Item(PanelTag, Tag))
        I->setHidden(!Visible);
}

bool TAnalysisInspector::ItemVisible(int PanelTag, int Tag) const
{
    QTreeWidgetItem *I = Item(PanelTag, Tag);
    return I && !I->isHidden();
}

void TAnalysisInspector::SetPressed(QTreeWidgetItem *I)
{
    if (!I || !I->parent())
        return;
    QTreeWidgetItem *panel = I->parent();
    for (int i = 0; i < panel->childCount(); ++i) {
        QTreeWidgetItem *c = panel->child(i);
        QFont f = c->font(0);
        f.setBold(c == I);
        c->setFont(0, f);
        c->setBackground(0, c == I ? palette().highlight() : QBrush());
        c->setForeground(0, c == I ? palette().highlightedText() : QBrush());
        c->setData(1, Qt::UserRole, c == I);
    }
}

QTreeWidgetItem *TAnalysisInspector::Pressed(int PanelTag) const
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    for (int i = 0; panel && i < panel->childCount(); ++i)
        if (panel->child(i)->data(1, Qt::UserRole).toBool())
            return panel->child(i);
    return nullptr;
}

void TAnalysisInspector::Commit(QTreeWidgetItem *I)
{
    if (!I || !I->parent())
        return;
    emit EditUpdate(PanelTag(I->parent()), TagOf(I), ObjectOf(I), Text(PanelTag(I->parent()), TagOf(I)));
}

void TAnalysisInspector::Click(QTreeWidgetItem *I)
{
    if (!I || !I->parent())
        return;
    emit ButtonClick(PanelTag(I->parent()), TagOf(I), ObjectOf(I));
}

} // namespace brv
