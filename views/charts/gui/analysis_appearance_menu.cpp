/*
 * Builds menu actions from reported names and routes each click back to the caller's handler.
 */
#include "views/charts/gui/analysis_appearance_menu.h"

#include <QAction>
#include <QMenu>

namespace brv {

QAction *AddMenuItem(const QString &ACaption, QMenu *AMenu, const std::function<void(const QString &)> &AEvent)
{
    if (!AMenu)
        return nullptr;
    QString text = ACaption;
    QAction *item = AMenu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Handler and caption are copied, as a click comes after this call has returned; the caption
    // passed on lacks the doubled ampersands.
    QObject::connect(item, &QAction::triggered, AMenu, [AEvent, ACaption] {
        if (AEvent)
            AEvent(ACaption);
    });
    return item;
}

void PopulateMenu(TAnalysisAppearance &Appearance, QMenu *AMenu, const std::function<void(const QString &)> &AEvent)
{
    Appearance.PopulateMenu([AMenu, &AEvent](const QString &name) { AddMenuItem(name, AMenu, AEvent); });
}

} // namespace brv
