// Interim project: its name in a project-file header, until the full
// project model is part of the program.
#include "ui/project_access.h"

#include "model/persist/file_header.h"
#include "model/persist/stream_helpers.h"
#include "platform/binary_stream.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace brv {

// Holds a project as a name and an old-format flag, and moves the name to and from a file behind a
// version header. Loading and saving must keep the same order, header first and then name. A file
// that cannot be opened or written throws, while a refused header only returns false.
class TProject {
public:
    QString Name;
    bool fWasOldFileFormat = false;
};

TProject *CreateNewProject() { return new TProject; }
void DestroyProject(TProject *project) { delete project; }
void EmptyProject(TProject &) {}

bool LoadProjectFile(TProject &project, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
    BinaryStream s(&file);
    int major = CurrentFileVersionMajor;
    int minor = CurrentFileVersionMinor;
    if (!CheckFileHeader(s, FileSignature, major, true, minor))
        return false;
    TFileVersionScope version(major, minor);
    project.Name = ReadStreamString(s);
    // The flag compares the version left in major and minor after the header check: an equal major
    // with a lower minor counts as old, a higher major does not.
    project.fWasOldFileFormat = major < CurrentFileVersionMajor || (major == CurrentFileVersionMajor && minor < CurrentFileVersionMinor);
    return true;
}

void SaveProjectFile(TProject &project, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
    {
        // The stream lives in its own block so that it is gone before the commit. If writing
        // throws, the commit is never reached and QSaveFile leaves the existing file as it was.
        BinaryStream s(&file);
        WriteFileHeader(s, FileSignature);
        WriteStreamString(s, project.Name);
    }
    if (!file.commit())
        throw std::runtime_error(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
    project.fWasOldFileFormat = false;
}

QString ProjectName(const TProject &project) { return project.Name; }
TTest *ProjectActiveTest(const TProject &) { return nullptr; }
void ActivateFirstTest(TProject &) {}
bool WasOldFileFormat(const TProject &project) { return project.fWasOldFileFormat; }
void SetWasOldFileFormat(TProject &project, bool value) { project.fWasOldFileFormat = value; }
QSizeF ProjectMapSize(const TProject &) { return QSizeF(); }

} // namespace brv
