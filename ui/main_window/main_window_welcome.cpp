// The main window's welcome page: the recent and example projects, opening
// them, the example list's visibility and the product's web page.
#include "ui/main_window/main_window.h"

#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/dates.h"
#include "platform/ui_service.h"
#include "ui/services/instance_bus.h"
#include "ui/pages/welcome_page.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QUrl>

namespace brv {

QString TFormMain::ProductWebPage() { return Preferences().WebSite; }

void TFormMain::FillRecentProjectsList()
{
    FFileInfolist.CreateFromRegistry();
    TWelcomePage::ClearItems(PanelWelcome->FilesPolyList);
    // Newest first.
    for (int i = FFileInfolist.Count() - 1; i >= 0; --i) {
        const TFileListInfo *entry = FFileInfolist.Items(i);
        const QString name = entry->ProjectName.isEmpty() ? tr("- project name not specified -") : entry->ProjectName;
        const QString caption = name + QStringLiteral(" (modified ")
                                + DateToStr(QDateTimeToDateTime(entry->DateModified)) + QStringLiteral(")");
        TWelcomePage::AddItem(PanelWelcome->FilesPolyList, caption, entry->Filename);
    }
}

void TFormMain::FillExampleProjectsList()
{
    FExampleFileList.CreateFromRegistry();
    TWelcomePage::ClearItems(PanelWelcome->ExamplesPolyList);
    for (int i = 0; i < FExampleFileList.Count(); ++i) {
        const TFileListInfo *entry = FExampleFileList.Items(i);
        const QString name = entry->ProjectName.isEmpty() ? tr("- project name not specified -") : entry->ProjectName;
        TWelcomePage::AddItem(PanelWelcome->ExamplesPolyList, name, entry->Filename);
    }
}

void TFormMain::FileItemDblClick(const QString &fileName)
{
    if (QFileInfo(fileName).isFile())
        Open(fileName);
    else
        ui().ShowMessage(tr("The file %1 is not found").arg(fileName), mtError);
}

void TFormMain::LblExampleslistClick()
{
    const bool visible = PanelWelcome->ExamplesPolyList->isHidden();
    PanelWelcome->ArrangeWelcomePanel(visible);
    Preferences().ShowExamples = visible;
    try {
        SaveShowExamples();
    } catch (const std::exception &) {
        // The choice lasts for this run.
    }
}

void TFormMain::BtnVisitWebsiteClick()
{
    // The address comes from the settings: only a web address is opened.
    const QUrl url(ProductWebPage());
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

} // namespace brv
