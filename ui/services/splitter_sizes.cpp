#include "ui/services/splitter_sizes.h"

#include "foundation/settings/settings.h"
#include "platform/settings_store.h"

#include <QEvent>
#include <QSplitter>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace brv {

namespace {

const QString kSection = QStringLiteral("Splitters");

} // namespace

QList<int> StoredSplitterSizes(const QString &name)
{
    QList<int> sizes;
    try {
        const SettingsIni ini(SettingsKey);
        const QStringList parts = ini.ReadString(kSection, name, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            bool ok = false;
            const int v = part.trimmed().toInt(&ok);
            // A damaged entry counts as none.
            if (!ok || v < 0)
                return {};
            sizes << v;
        }
    } catch (const SettingsError &) {
        return {};
    }
    return sizes;
}

namespace {

// Sizes the splitter at its first show, when the layout has given it room.
class FirstShow : public QObject {
public:
    FirstShow(QSplitter *splitter, QString name, std::function<QList<int>()> initial)
        : QObject(splitter), m_splitter(splitter), m_name(std::move(name)), m_initial(std::move(initial))
    {
        splitter->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        const QList<int> sizes = StoredSplitterSizes(m_name);
        // A part squeezed to nothing stays reachable: the splitter does not
        // let the user drag one away, and neither may a stored entry.
        const bool usable =
            sizes.size() == m_splitter->count() && std::all_of(sizes.begin(), sizes.end(), [](int v) { return v > 0; });
        m_splitter->setSizes(usable ? sizes : m_initial());
        m_splitter->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QSplitter *m_splitter;
    QString m_name;
    std::function<QList<int>()> m_initial;
};

} // namespace

void KeepSplitterSizes(QSplitter *splitter, const QString &name, std::function<QList<int>()> initial)
{
    new FirstShow(splitter, name, std::move(initial));
    // Written once the handle rests, not for every step of a drag.
    auto *pause = new QTimer(splitter);
    pause->setSingleShot(true);
    pause->setInterval(400);
    QObject::connect(splitter, &QSplitter::splitterMoved, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, splitter, [splitter, name] {
        QStringList parts;
        for (int v : splitter->sizes())
            parts << QString::number(v);
        try {
            SettingsIni ini(SettingsKey);
            ini.WriteString(kSection, name, parts.join(QLatin1Char(',')));
            ini.UpdateFile();
        } catch (const SettingsError &) {
            // The position lasts for this run.
        }
    });
}

} // namespace brv
