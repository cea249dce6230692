#pragma once
// What the main window's project commands do with a project, gathered in
// one place so that the commands read as the steps they are.
#include <QSizeF>
#include <QString>

namespace brv {

class TProject;
class TTest;

// A new project: one pumping test with one pumping well, the active test.
TProject *CreateNewProject();
void DestroyProject(TProject *project);

// Frees every test and well, leaving no active test behind.
void EmptyProject(TProject &project);
// Reads the file into the (empty) project. False when the header was
// refused (the reader has told the user); a damaged body throws.
bool LoadProjectFile(TProject &project, const QString &fileName);
// Writes the project to the file, replacing it only once the whole project
// is written; throws with a readable message when that fails. Clears the
// older-format flag.
void SaveProjectFile(TProject &project, const QString &fileName);

QString ProjectName(const TProject &project);
TTest *ProjectActiveTest(const TProject &project);
// Makes the first test the active one (none without tests).
void ActivateFirstTest(TProject &project);
// Whether the file read was of an older format than the current one.
bool WasOldFileFormat(const TProject &project);
void SetWasOldFileFormat(TProject &project, bool value);
// Width and height of the project's site plan in map units (0 when unknown).
QSizeF ProjectMapSize(const TProject &project);

} // namespace brv
