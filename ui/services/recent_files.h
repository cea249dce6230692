#pragma once
// The project lists of the welcome page: the recent projects, kept in the
// user's settings and shared by every running copy, and the example
// projects, which the installation lists in the machine's settings and which
// ship in the examples folder beside the program.
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace brv {

/// One file of a list.
struct TFileListInfo {
    QString Filename;       // full path
    QDateTime DateModified; // the file's last-write time when the list was read
    QString ProjectName;    // the project's name when the file was last saved or opened
};

class TFileInfolist {
public:
    TFileInfolist();
    virtual ~TFileInfolist();
    TFileInfolist(const TFileInfolist &) = delete;
    TFileInfolist &operator=(const TFileInfolist &) = delete;

    /// Key of the list below the root of the user's settings.
    QString RegPath;
    /// Most entries kept.
    int MaxFilesInList = 20;

    int Count() const { return static_cast<int>(m_items.size()); }
    TFileListInfo *Items(int index) const { return m_items.at(static_cast<std::size_t>(index)).get(); }
    void Clear() { m_items.clear(); }

    /// Writes entry i to the subkey "File" + i as two digits (File00, File01,
    /// ...). Subkeys beyond the list stay as they are; they are filtered out
    /// when the list is read. A write failure is not reported.
    virtual void WriteToRegistry();
    /// Reads the list again: every subkey whose file exists, a file listed
    /// twice once with the later project name, at most MaxFilesInList
    /// entries, oldest first.
    virtual void CreateFromRegistry();
    /// Ascending by DateModified.
    virtual void SortByDateModified();
    /// Puts the file at the end (the most recent place), moving an entry of
    /// exactly that name there or appending a new one, sets its project name
    /// and drops the oldest entries beyond MaxFilesInList.
    virtual TFileListInfo *AddFile(const QString &fileName, const QString &projectName);

protected:
    /// Reads the subkeys of RegPath from one settings scope (steps shared by
    /// both lists).
    void readEntries(bool machineScope);
    void trimToMaximum();

    std::vector<std::unique_ptr<TFileListInfo>> m_items;
};

/// The example projects: the machine's list under RegPath (read only, in the
/// order the settings give), followed by the project files of ExamplesFolder
/// that it does not already name.
class TExampleFilelist : public TFileInfolist {
public:
    TExampleFilelist();
    QString ExamplesFolder;

    void CreateFromRegistry() override;
};

/// The examples folder of the running program: the sources' examples when
/// it runs from the build folder that the build names, else those of an
/// installed program (<prefix>/share/brivanto/examples, or examples/ beside
/// the program); empty when none of them holds a project file.
QString FindExamplesFolder();
/// The same for a program in programFolder, built into buildFolder from
/// sources whose examples are sourceExamples (either may be empty).
QString FindExamplesFolder(const QString &programFolder, const QString &buildFolder, const QString &sourceExamples);

/// The project name stored at the start of a project file; empty when the
/// file cannot be read as a project file.
QString ReadProjectNameFromFile(const QString &fileName);

} // namespace brv
