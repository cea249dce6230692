#pragma once
// Customising the main tool bar: which buttons it shows and in which order.
#include <QDialog>
#include <QList>

class QAction;
class QListWidget;
class QPushButton;

namespace brv {

class TToolbarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    /// available: every button the tool bar can show (null: a spacer);
    /// current: the buttons shown now, in order.
    TToolbarCustomizeDlg(const QList<QAction *> &available, const QList<QAction *> &current, QWidget *parent = nullptr);

    /// The ticked buttons in the order of the list (null: spacer).
    QList<QAction *> Layout() const;

    QListWidget *ListButtons = nullptr;
    QPushButton *BtnUp = nullptr;
    QPushButton *BtnDown = nullptr;

private:
    void move(int delta);
    QList<QAction *> m_entries; // the action of each list row, by the row's data index
};

} // namespace brv
