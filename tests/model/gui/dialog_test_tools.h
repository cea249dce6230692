#pragma once
// Small helpers of the dialog tests. SaveShot: with BRIVANTO_SHOTS set to a
// folder, writes the widget there as <name>.png (for looking at it), else
// nothing. ClickButton: clicks a check or radio button on its indicator,
// which a click at the centre of a wide button misses.
#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace brv::test {

inline void SaveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("BRIVANTO_SHOTS");
    if (!dir.isEmpty() && widget)
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

inline void ClickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace brv::test
