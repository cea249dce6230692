/*
 * Checks what callers of ui() get back when nothing can answer and when a script does. A
 * ScriptedUiService hands out queued answers in order and records the questions, while a
 * ScopedUiService routes ui() to it for the length of a block. The script is declared outside that
 * block, so its record can still be read once the guard has gone.
 */
#include "platform/ui_service.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brv;

TEST(UiService, WithoutAServiceEveryQuestionIsCancelled)
{
    // The expected result is the button that commits to least: Cancel where there is one, No for a
    // Yes/No pair, and OK when it is the only button.
    struct Case { TMsgDlgButtons buttons; TModalResult expected; };
    const Case cases[] = {{mbOK, mrOk}, {mbOKCancel, mrCancel}, {mbYesNo, mrNo}, {mbYesNoCancel, mrCancel}};
    for (const auto &c : cases)
        EXPECT_EQ(ui().MessageBox("text", "caption", mtConfirmation, c.buttons), c.expected) << int(c.buttons);
    EXPECT_FALSE(ui().InputBox("c", "p", "d"));
    EXPECT_FALSE(ui().OpenFileName({}));
    EXPECT_FALSE(ui().SaveFileName({}));
    EXPECT_FALSE(ui().AskYesNo("Continue?"));
}

TEST(UiService, ScriptedServiceAnswersInOrderAndRecordsTheQuestions)
{
    ScriptedUiService script;
    {
        ScopedUiService installed(script);
        script.answerMessage(mrYes);
        script.answerInput(QString("0.35"));
        script.answerFile(FileChoice{"/tmp/stats.txt", 2});
        EXPECT_EQ(ui().AskYesNoCancel("Save changes?"), mrYes);
        EXPECT_EQ(ui().InputBox("Enter Barometric Efficiency (BE)", "BE:", "0.5"), QString("0.35"));
        FileDialogOptions save;
        save.caption = "Save";
        save.filter = "Excel|*.xls|Text|*.txt";
        EXPECT_EQ(ui().SaveFileName(save), (FileChoice{"/tmp/stats.txt", 2}));
        ui().ShowMessage("Not enough data points for statistics!", mtError); // queue empty: default answer
    }
    EXPECT_EQ(&ui() == &script, false); // uninstalled with the guard
    const auto &r = script.requests();
    // Ends the test on a wrong count, because the checks below index up to r[3].
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, ScriptedUiService::Kind::Message);
    EXPECT_EQ(r[0].text, "Save changes?");
    EXPECT_EQ(r[0].type, mtConfirmation);
    EXPECT_EQ(r[0].buttons, mbYesNoCancel);
    EXPECT_EQ(r[1].caption, "Enter Barometric Efficiency (BE)");
    EXPECT_EQ(r[1].defaultText, "0.5");
    EXPECT_EQ(r[2].file.filter, "Excel|*.xls|Text|*.txt");
    EXPECT_TRUE(r[2].answered);
    EXPECT_EQ(r[3].buttons, mbOK);
    EXPECT_FALSE(r[3].answered);
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST(UiService, AnAnswerForAnotherKindOfQuestionIsAScriptError)
{
    ScriptedUiService script;
    script.answerInput(QString("x"));
    // The next answer in the queue is for an input box, so a message box throws instead of using
    // or dropping it.
    EXPECT_THROW(script.MessageBox("t", "c", mtWarning, mbOK), std::logic_error);
    EXPECT_EQ(script.pendingAnswers(), 1u); // the answer stays for the right question
    EXPECT_EQ(script.InputBox("c", "p", ""), QString("x"));
}
