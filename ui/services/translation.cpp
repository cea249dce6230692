#include "ui/services/translation.h"

#include "platform/format.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <optional>

namespace brv {

namespace {

// Source texts and their translation, read from the translation source
// built into the program.
struct TextTable {
    QHash<QString, QString> toTranslation; // English -> translation
    QHash<QString, QString> toSource;      // translation -> English
};

const TextTable &table(const QString &code)
{
    static std::map<QString, TextTable> tables;
    auto it = tables.find(code);
    if (it != tables.end())
        return it->second;
    TextTable &t = tables[code];
    QFile f(QStringLiteral(":/translations/brivanto_%1.ts").arg(code));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    QXmlStreamReader xml(&f);
    QString context, source, translation;
    bool finished = true;
    // Of two sources with one translation, the one of a window that stays
    // open wins over the one of a dialog.
    QList<std::pair<QString, QString>> dialogTexts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                source.clear();
                translation.clear();
                finished = true;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const auto type = xml.attributes().value(QLatin1String("type"));
                finished = type.isEmpty();
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (finished && !source.isEmpty() && !translation.isEmpty()) {
                t.toTranslation.insert(source, translation);
                if (context.contains(QLatin1String("Dlg")))
                    dialogTexts.append({translation, source});
                else if (!t.toSource.contains(translation))
                    t.toSource.insert(translation, source);
            }
        }
    }
    for (const auto &[translation, source] : dialogTexts)
        if (!t.toSource.contains(translation))
            t.toSource.insert(translation, source);
    return t;
}

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// Qt's own texts (standard buttons, file and colour dialogs) from the Qt
// translations of the system, where they are installed.
std::unique_ptr<QTranslator> &installedQt()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

QString &current()
{
    static QString code = QStringLiteral("en");
    return code;
}

bool known(const QString &text, const QString &from)
{
    if (text.isEmpty())
        return false;
    if (from == QLatin1String("en")) {
        for (const TLanguage &l : AvailableLanguages())
            if (l.code != from && table(l.code).toTranslation.contains(text))
                return true;
        return false;
    }
    return table(from).toSource.contains(text);
}

// Whether the user's own locale speaks the language (the C locale speaks English).
bool ownLocaleSpeaks(const QString &code)
{
    const QLocale::Language own = QLocale::system().language();
    return own == QLocale(code).language() || (own == QLocale::C && code == QLatin1String("en"));
}

// A year of two digits reads as four: the short forms of the languages
// write "25.12.26", and a test of 1926 and one of 2026 must not read alike.
QString withFullYear(QString pattern)
{
    static const QRegularExpression twoDigits(QStringLiteral("(?<!y)yy(?!y)"));
    return pattern.replace(twoDigits, QStringLiteral("yyyy"));
}

// Copies the date part of the format settings.
void copyDates(const TFormatSettings &from, TFormatSettings &to)
{
    to.DateSeparator = from.DateSeparator;
    to.ShortDateFormat = from.ShortDateFormat;
    to.LongDateFormat = from.LongDateFormat;
    to.ShortMonthNames = from.ShortMonthNames;
    to.LongMonthNames = from.LongMonthNames;
    to.ShortDayNames = from.ShortDayNames;
    to.LongDayNames = from.LongDayNames;
}

// The user's own format settings, kept while another language's dates are
// shown; only their dates are put back.
std::optional<TFormatSettings> &keptUserDates()
{
    static std::optional<TFormatSettings> kept;
    return kept;
}

// Dates shown (reports, lists, edits) follow the language; numbers, which
// are also read back from what the user types, keep the user's settings.
void followLanguageInDates(const QString &code)
{
    TFormatSettings &fs = DefaultFormatSettings();
    std::optional<TFormatSettings> &kept = keptUserDates();
    if (ownLocaleSpeaks(code)) {
        if (kept)
            copyDates(*kept, fs);
        kept.reset();
    } else {
        if (!kept)
            kept = fs;
        TFormatSettings shown(InterfaceDateLocale());
        shown.ShortDateFormat = withFullYear(shown.ShortDateFormat);
        copyDates(shown, fs);
    }
    for (QWidget *w : QApplication::allWidgets())
        if (auto *edit = qobject_cast<QDateTimeEdit *>(w))
            ShowInterfaceDates(edit);
}

} // namespace

QLocale InterfaceDateLocale()
{
    const QLocale user = QLocale::system();
    if (ownLocaleSpeaks(CurrentLanguage()))
        return user;
    return QLocale(QLocale(CurrentLanguage()).language(), user.territory());
}

QString InterfaceDateFormat()
{
    const QString pattern = InterfaceDateLocale().dateFormat(QLocale::ShortFormat);
    return ownLocaleSpeaks(CurrentLanguage()) ? pattern : withFullYear(pattern);
}

void ShowInterfaceDates(QDateTimeEdit *edit)
{
    if (!edit)
        return;
    edit->setLocale(InterfaceDateLocale());
    edit->setDisplayFormat(InterfaceDateFormat());
}

QList<TLanguage> AvailableLanguages()
{
    return {{QStringLiteral("en"), QStringLiteral("English")}, {QStringLiteral("de"), QStringLiteral("Deutsch")}};
}

QString CurrentLanguage() { return current(); }

bool SwitchLanguage(const QString &code)
{
    bool shipped = false;
    for (const TLanguage &l : AvailableLanguages())
        shipped = shipped || l.code == code;
    if (!shipped)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (code != QLatin1String("en") && !translator->load(QStringLiteral(":/i18n/brivanto_%1.qm").arg(code)))
        return false;
    for (auto *t : {&installed(), &installedQt()})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    current() = code;
    followLanguageInDates(code);
    if (code != QLatin1String("en")) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installedQt() = std::move(qt);
            QCoreApplication::installTranslator(installedQt().get());
        }
        installed() = std::move(translator);
        QCoreApplication::installTranslator(installed().get());
    } else {
        // Without a translator to install, the application announces the change itself.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // The windows change at once, not at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

QString RetranslatedText(const QString &text, const QString &from, const QString &to)
{
    if (from == to || text.isEmpty())
        return text;
    QString source = text;
    if (from != QLatin1String("en")) {
        const auto &back = table(from).toSource;
        const auto it = back.constFind(text);
        if (it == back.constEnd())
            return text;
        source = it.value();
    }
    if (to == QLatin1String("en"))
        return source;
    const auto &forth = table(to).toTranslation;
    const auto it = forth.constFind(source);
    return it == forth.constEnd() ? (from == QLatin1String("en") ? text : source) : it.value();
}

QString SourceText(const QString &text)
{
    for (const TLanguage &l : AvailableLanguages()) {
        if (l.code == QLatin1String("en"))
            continue;
        const auto &back = table(l.code).toSource;
        const auto it = back.constFind(text);
        if (it != back.constEnd())
            return it.value();
    }
    return text;
}

QString InShownLanguage(const QString &text)
{
    return RetranslatedText(SourceText(text), QStringLiteral("en"), CurrentLanguage());
}

void RetranslateWidgetTree(QWidget *root, const QString &from, const QString &to)
{
    if (!root || from == to)
        return;
    auto tr = [&](const QString &text) { return RetranslatedText(text, from, to); };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (w->isWindow() && !w->windowTitle().isEmpty())
            w->setWindowTitle(tr(w->windowTitle()));
        if (known(w->toolTip(), from))
            w->setToolTip(tr(w->toolTip()));
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            b->setText(tr(b->text()));
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->text().isEmpty())
                l->setText(tr(l->text()));
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            g->setTitle(tr(g->title()));
        } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                t->setTabText(i, tr(t->tabText(i)));
        } else if (auto *d = qobject_cast<QDockWidget *>(w)) {
            d->setWindowTitle(tr(d->windowTitle()));
        } else if (auto *m = qobject_cast<QMenu *>(w)) {
            m->setTitle(tr(m->title()));
        } else if (auto *bar = qobject_cast<QToolBar *>(w)) {
            bar->setWindowTitle(tr(bar->windowTitle()));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Only lists of fixed texts: a list holding any other entry
            // (names of wells, units, templates) is data.
            if (c->isEditable() || c->count() == 0)
                continue;
            bool fixed = true;
            for (int i = 0; i < c->count() && fixed; ++i)
                fixed = known(c->itemText(i), from);
            if (!fixed)
                continue;
            const QSignalBlocker block(c);
            for (int i = 0; i < c->count(); ++i)
                c->setItemText(i, tr(c->itemText(i)));
        }
    }
    for (QAction *a : root->findChildren<QAction *>()) {
        // A short button text set of its own (else it follows the text).
        if (known(a->iconText(), from) && a->iconText() != a->text())
            a->setIconText(tr(a->iconText()));
        a->setText(tr(a->text()));
        if (!a->statusTip().isEmpty())
            a->setStatusTip(tr(a->statusTip()));
        // An action's own tool tip follows its text; only one set in code is exchanged.
        if (known(a->toolTip(), from))
            a->setToolTip(tr(a->toolTip()));
    }
}

} // namespace brv
