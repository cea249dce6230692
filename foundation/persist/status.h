#pragma once
// TStatus: the status lines of the current analysis and fit ("[Error] ...",
// "[Warning] ...", "[Message] ..."), kept sorted and each text once, with a
// notification after every change so that the main window can show them.
#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

class TStatus {
public:
    /// Called after every change of the list.
    using TNotifyEvent = std::function<void(TStatus &)>;

    /// An empty list: sorted, case-insensitive, duplicates ignored.
    TStatus() = default;

    /// Inserts the line at its sorted place and returns its index; a line
    /// already present (ignoring case) changes nothing and gives the index of
    /// the one present.
    int Add(const QString &line);
    /// Removes all lines (a notification only when there were any).
    void Clear();
    /// Number of lines.
    int Count() const { return static_cast<int>(m_lines.size()); }
    /// The line at index; out of range raises the list-index error.
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }
    /// Index of the line (ignoring case), or -1.
    int IndexOf(const QString &line) const;
    /// Removes the line at index; out of range raises the list-index error.
    void Delete(int index);
    /// Replaces the lines by the given ones, sorted and without duplicates;
    /// one notification.
    void Assign(const QStringList &lines);
    void Assign(const TStatus &other) { Assign(other.m_lines); }
    /// The lines in their order.
    const QStringList &Lines() const { return m_lines; }

    /// The change handler; may be empty.
    TNotifyEvent OnChange;

private:
    // Position of the first line not less than line; found tells whether it
    // is equal.
    int find(const QString &line, bool &found) const;
    int insertSorted(const QString &line, bool &added);
    void changed();

    QStringList m_lines;
};

/// The program's one status list, which the main window creates and
/// installs; null while none is installed (computations then report
/// nowhere). Only the user-interface thread writes to it.
TStatus *StatusList();
void SetStatusList(TStatus *AStatus);

} // namespace brv
