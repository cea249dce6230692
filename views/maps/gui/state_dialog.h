#pragma once
// What the site plan's dialogs share: each is filled from a state struct,
// runs modally and hands the state back on OK; those with an Apply button
// hand a copy to the state's Apply callback.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace brv {

/// OK and Cancel (and Apply when asked for) at the foot of a dialog.
inline QDialogButtonBox *AddStateDialogButtons(QDialog *dlg, QPushButton **apply = nullptr)
{
    const auto text = [](const char *s) { return QCoreApplication::translate("brv::StateDialog", s); };
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    buttons->button(QDialogButtonBox::Ok)->setText(text("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Cancel"));
    if (apply)
        *apply = buttons->addButton(text("Apply"), QDialogButtonBox::ApplyRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return buttons;
}

/// Runs Dlg (with Fill and Read) on State over parent or the active window.
template <typename Dlg, typename State> bool RunStateDialog(State &state, QWidget *parent)
{
    Dlg dlg(parent ? parent : QApplication::activeWindow());
    dlg.Fill(state);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Read(state);
    return true;
}

} // namespace brv
