#include "support/scripted_ui_service.h"

#include <stdexcept>

namespace brv {

template <typename T> std::optional<T> ScriptedUiService::next(Request request)
{
    if (m_answers.empty()) {
        request.answered = false;
        m_requests.push_back(std::move(request));
        return std::nullopt;
    }
    const T *answer = std::get_if<T>(&m_answers.front());
    if (!answer)
        throw std::logic_error("ScriptedUiService: the next scripted answer is for another kind of question (asked: " +
                               request.text.toStdString() + ")");
    T value = *answer;
    m_answers.pop_front();
    m_requests.push_back(std::move(request));
    return value;
}

TModalResult ScriptedUiService::MessageBox(const QString &text, const QString &caption, TMsgDlgType type,
                                           TMsgDlgButtons buttons)
{
    Request r{Kind::Message, text, caption, type, buttons, {}, {}, true};
    return next<TModalResult>(std::move(r)).value_or(CancelResult(buttons));
}

std::optional<QString> ScriptedUiService::InputBox(const QString &caption, const QString &prompt,
                                                   const QString &defaultText)
{
    Request r{Kind::Input, prompt, caption, mtCustom, mbOKCancel, defaultText, {}, true};
    return next<std::optional<QString>>(std::move(r)).value_or(std::nullopt);
}

std::optional<FileChoice> ScriptedUiService::OpenFileName(const FileDialogOptions &options)
{
    Request r{Kind::OpenFile, QString(), options.caption, mtCustom, mbOKCancel, {}, options, true};
    return next<std::optional<FileChoice>>(std::move(r)).value_or(std::nullopt);
}

std::optional<FileChoice> ScriptedUiService::SaveFileName(const FileDialogOptions &options)
{
    Request r{Kind::SaveFile, QString(), options.caption, mtCustom, mbOKCancel, {}, options, true};
    return next<std::optional<FileChoice>>(std::move(r)).value_or(std::nullopt);
}

std::unique_ptr<WaitProgress> ScriptedUiService::StartWait(const QString &text)
{
    class Scripted : public WaitProgress {
    public:
        explicit Scripted(int stopAt) : m_stopAt(stopAt) {}
        bool StillWanted() override { return m_stopAt <= 0 || ++m_polls < m_stopAt; }

    private:
        int m_stopAt;
        int m_polls = 0;
    };
    m_waits << text;
    return std::make_unique<Scripted>(m_stopAt);
}

QStringList ScriptedUiService::messages() const
{
    QStringList texts;
    for (const Request &r : m_requests)
        if (r.kind == Kind::Message)
            texts << r.text;
    return texts;
}

} // namespace brv
