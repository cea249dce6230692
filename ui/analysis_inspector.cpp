#include "ui/analysis_inspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace brv {

namespace {

constexpr int kTagRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;
constexpr int kPanelRole = Qt::UserRole + 3;

} // namespace

TAnalysisInspector::TAnalysisInspector(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("IBarAnalysisInspector"));
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIndentation(10);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // Captions get a fixed share; the panel captions span both columns and
    // must not widen the first one.
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 150);
    header()->setStretchLastSection(true);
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

QTreeWidgetItem *TAnalysisInspector::addItem(int PanelTag, int Tag, const QString &Caption, Kind K, void *Object)
{
    QTreeWidgetItem *panel = Panel(PanelTag);
    if (!panel)
        return nullptr;
    auto *item = new QTreeWidgetItem(panel);
    item->setText(0, Caption);
    item->setData(0, kTagRole, Tag);
    item->setData(0, kObjectRole, QVariant::fromValue(Object));
    item->setData(0, kKindRole, static_cast<int>(K));
    return item;
}

QTreeWidgetItem *TAnalysisInspector::AddText(int PanelTag, int Tag, const QString &Caption, void *Object)
{
    QTreeWidgetItem *item = addItem(PanelTag, Tag, Caption, ikText, Object);
    if (!item)
        return nullptr;
    auto *edit = new QLineEdit(this);
    edit->setFrame(false);
    setItemWidget(item, 1, edit);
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
    setItemWidget(item, 1, box);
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
    setItemWidget(item, 1, combo);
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
    setItemWidget(item, 1, spin);
    connect(spin, &QSpinBox::valueChanged, this, [this, item] { Commit(item); });
    return item;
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
    if (QTreeWidgetItem *I = Item(PanelTag, Tag))
        I->setText(0, Caption);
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
