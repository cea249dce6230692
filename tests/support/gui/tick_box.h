#pragma once
// Where an item view draws the tick box of an item, the point a user
// clicks to tick or untick it, and the ways a user works the box.
#include <QAbstractItemView>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace brv {

inline QPoint TickBoxCentre(const QAbstractItemView &view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    if (!index.data(Qt::DecorationRole).value<QIcon>().isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    }
    option.text = index.data().toString();
    option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

enum class TickGesture { click, space, doubleClick };

// A click on the item's box, Space on the item made current, or a double
// click on the box: a click followed by a second press, of which the box
// takes the first and keeps what it got.
inline void WorkTickBox(QAbstractItemView &view, const QModelIndex &index, TickGesture how)
{
    view.setFocus();
    const QPoint at = TickBoxCentre(view, index);
    switch (how) {
    case TickGesture::click: QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at); break;
    case TickGesture::doubleClick:
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        break;
    case TickGesture::space:
        view.setCurrentIndex(index);
        QTest::keyClick(&view, Qt::Key_Space);
        break;
    }
}

} // namespace brv
