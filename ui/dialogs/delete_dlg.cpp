#include "ui/dialogs/delete_dlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

TDeleteDlg::TDeleteDlg(const QString &caption, const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DeleteDlg"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->addItems(names);
    layout->addWidget(ListBox1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Delete"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedSize(320, 300);
}

QList<int> TDeleteDlg::SelectedIndices() const
{
    QList<int> result;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            result << i;
    return result;
}

QList<int> RunDeleteDlg(const QString &caption, const QStringList &names, QWidget *parent)
{
    TDeleteDlg dlg(caption, names, parent);
    return dlg.exec() == QDialog::Accepted ? dlg.SelectedIndices() : QList<int>();
}

} // namespace brv
