#pragma once
// The user-interface service of the tests: scripted answers in place of
// modal boxes, and a record of every question asked.
#include "platform/ui_service.h"

#include <QStringList>

#include <deque>
#include <variant>
#include <vector>

namespace brv {

// Answers from a queue, in order, and records every question. A question
// with no answer left gets the cancelling answer; an answer queued for
// another kind of question throws std::logic_error (a faulty test script).
class ScriptedUiService : public UiService {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile };
    struct Request {
        Kind kind;
        QString text;     // message text or input prompt
        QString caption;
        TMsgDlgType type = mtInformation;
        TMsgDlgButtons buttons = mbOK;
        QString defaultText;
        FileDialogOptions file;
        bool answered = true; // false: the queue was empty
    };

    void answerMessage(TModalResult result) { m_answers.emplace_back(result); }
    void answerInput(std::optional<QString> text) { m_answers.emplace_back(std::move(text)); }
    void answerFile(std::optional<FileChoice> choice) { m_answers.emplace_back(std::move(choice)); }

    // A wait (StartWait) is recorded by its text, not as a request; the
    // user stops it at its given poll (counted from 1), or never (0).
    void stopWaitsAt(int poll) { m_stopAt = poll; }
    const QStringList &waits() const { return m_waits; }

    const std::vector<Request> &requests() const { return m_requests; }
    // The texts of the message boxes asked, in order.
    QStringList messages() const;
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear()
    {
        m_requests.clear();
        m_answers.clear();
        m_waits.clear();
    }

    std::unique_ptr<WaitProgress> StartWait(const QString &text) override;

    TModalResult MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<FileChoice> OpenFileName(const FileDialogOptions &options) override;
    std::optional<FileChoice> SaveFileName(const FileDialogOptions &options) override;

private:
    using Answer = std::variant<TModalResult, std::optional<QString>, std::optional<FileChoice>>;
    template <typename T> std::optional<T> next(Request request);

    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
    QStringList m_waits;
    int m_stopAt = 0;
};

} // namespace brv
