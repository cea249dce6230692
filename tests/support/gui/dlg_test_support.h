#pragma once
// Driving modal dialogs from tests: the action runs once the dialog of the
// wanted class is the active modal widget, and must close it. A dialog that
// never shows up fails the test instead of hanging it.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace brv::test {

template <typename Dialog> void WhenModal(std::function<void(Dialog *)> action)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, tries, poll] {
        if (auto *dlg = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            action(dlg);
            *poll = nullptr; // breaks the self-reference
            return;
        }
        if (++*tries > 300) {
            ADD_FAILURE() << "the dialog did not open";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

} // namespace brv::test
