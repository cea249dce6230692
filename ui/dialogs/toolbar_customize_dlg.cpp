/*
 * Shows the tool bar's buttons as a list that the user ticks and reorders. The constructor makes
 * one row per button or spacer and gives each row an index into m_entries. Moving a row changes
 * only the list, so that index still finds its action. Layout() walks the rows from top to bottom
 * and turns the ticked ones back into actions.
 */
#include "ui/dialogs/toolbar_customize_dlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

TToolbarCustomizeDlg::TToolbarCustomizeDlg(const QList<QAction *> &available, const QList<QAction *> &current,
                                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Customize Toolbar"));
    ListButtons = new QListWidget(this);
    ListButtons->setObjectName(QStringLiteral("ListButtons"));
    ListButtons->setIconSize(QSize(16, 16));
    ListButtons->setUniformItemSizes(true);
    BtnUp = new QPushButton(tr("Move up"), this);
    BtnDown = new QPushButton(tr("Move down"), this);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto add = [this](QAction *action, bool shown) {
        auto *item =
            new QListWidgetItem(action ? action->text().remove(QLatin1Char('&')) : tr("(spacer)"), ListButtons);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        if (action)
            item->setIcon(action->icon());
        // The index is taken before the append, so it is the position the action is about to get:
        // the first row stores 0.
        item->setData(Qt::UserRole, static_cast<int>(m_entries.size()));
        m_entries << action;
    };
    // The shown buttons in their order, then the hidden ones; spacers that
    // are not shown are offered as many times as the default layout has them.
    QList<QAction *> hidden = available;
    for (QAction *a : current) {
        add(a, true);
        // removeOne takes out a single match, which matters for the null spacers: with three
        // available and one shown, two stay to be offered unticked.
        hidden.removeOne(a);
    }
    for (QAction *a : hidden)
        add(a, false);

    auto *side = new QVBoxLayout;
    side->addWidget(BtnUp);
    side->addWidget(BtnDown);
    side->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(ListButtons, 1);
    row->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(box);

    connect(BtnUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { move(1); });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TToolbarCustomizeDlg::move(int delta)
{
    const int row = ListButtons->currentRow();
    const int target = row + delta;
    // Without a current row, row is -1 and moving down gives target 0, so testing the target alone
    // would not be enough.
    if (row < 0 || target < 0 || target >= ListButtons->count())
        return;
    // takeItem hands the item over without deleting it, so its tick and its index move along.
    QListWidgetItem *item = ListButtons->takeItem(row);
    ListButtons->insertItem(target, item);
    ListButtons->setCurrentRow(target);
}

QList<QAction *> TToolbarCustomizeDlg::Layout() const
{
    QList<QAction *> layout;
    for (int i = 0; i < ListButtons->count(); ++i) {
        const QListWidgetItem *item = ListButtons->item(i);
        if (item->checkState() == Qt::Checked)
            layout << m_entries.at(item->data(Qt::UserRole).toInt());
    }
    return layout;
}

} // namespace brv
