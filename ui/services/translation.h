#pragma once
// The interface language: the languages the program ships, the translator
// of the one in use, and the retranslation of windows that are open when
// the language changes. Texts are written in English in the code (tr());
// the build compiles the translation sources (resources/translations/*.ts)
// into the program's resources.
#include <QList>
#include <QLocale>
#include <QString>

class QDateTimeEdit;
class QWidget;

namespace brv {

struct TLanguage {
    QString code; // "en", "de"
    QString name; // in its own language
};

/// English (the texts of the code) and every shipped translation.
QList<TLanguage> AvailableLanguages();

/// Installs the translation of the language (English: none); every window
/// then receives QEvent::LanguageChange. False, changing nothing, for a
/// language that is not shipped.
bool SwitchLanguage(const QString &code);

/// The language in use.
QString CurrentLanguage();

/// The locale whose date formats the interface shows: the user's own while
/// it speaks the interface language, else the language's own (in the
/// user's country where the language has a form for it). Numbers keep the
/// user's settings whatever the language.
QLocale InterfaceDateLocale();
/// The short date pattern (Qt's letters) that dates are shown in.
QString InterfaceDateFormat();
/// Shows the edit's date in the interface's date format.
void ShowInterfaceDates(QDateTimeEdit *edit);

/// Text, shown in language from, in language to: a text that is a
/// translation (or an English source) of the shipped tables is exchanged
/// whole; any other text (a name, a number, a user's entry) comes back as
/// it is.
QString RetranslatedText(const QString &text, const QString &from, const QString &to);

/// The English text of which text is a translation in any shipped language
/// (text itself when it is English or no text of the program), so that a
/// text stored in one language is recognised in another.
QString SourceText(const QString &text);

/// A text that the program gave (in any language) in the language shown; a
/// text the user typed as it is.
QString InShownLanguage(const QString &text);

/// Gives the fixed texts of the widgets below root (captions, labels,
/// buttons, group and tab titles, menus and actions, lists of fixed items)
/// the language to; entries of the user (edits, grids, item views) are
/// left alone.
void RetranslateWidgetTree(QWidget *root, const QString &from, const QString &to);

} // namespace brv
