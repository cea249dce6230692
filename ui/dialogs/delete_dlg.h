#pragma once
// The delete dialog of tests and analyses: a list of names from which the
// user picks those to delete.
#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;

namespace brv {

class TDeleteDlg : public QDialog {
    Q_OBJECT
public:
    TDeleteDlg(const QString &caption, const QStringList &names, QWidget *parent = nullptr);
    // Indices of the selected entries, in list order.
    QList<int> SelectedIndices() const;
    QListWidget *ListBox1 = nullptr;
};

// Runs the dialog modally; the chosen indices, empty for Cancel.
QList<int> RunDeleteDlg(const QString &caption, const QStringList &names, QWidget *parent);

} // namespace brv
