#pragma once
// A shown main window with a new project (one pumping test, one pumping
// well), the scripted service in place of message boxes, and helpers that
// type into grid cells through their editors as the user does.
#include "ui/main_window/main_window_fixture.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "support/scripted_ui_service.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace brv {

class OpenProjectFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->resize(1280, 800);
        window->ResetToNewProject();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        installStatus();
    }

    TFormMain &w() { return *window; }
    TPumptest &pt() { return *w().Project->ActivePT(); }
    QStringList messages() const { return ui.messages(); }
    // Opens the editor of a cell and types the text into it, leaving the
    // editor open; the editor.
    static QLineEdit *typeIntoEditor(QTableWidget &grid, int row, int col, const QString &text)
    {
        grid.setFocus();
        grid.setCurrentCell(row, col);
        if (!grid.item(row, col))
            grid.setItem(row, col, new QTableWidgetItem);
        grid.editItem(grid.item(row, col));
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.model()->index(row, col)));
        if (!editor)
            return nullptr;
        editor->clear();
        QTest::keyClicks(editor, text);
        return editor;
    }

    ScriptedUiService ui;
    ScopedUiService guard{ui};
};

} // namespace brv
