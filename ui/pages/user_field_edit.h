#pragma once
// A page's edit for the user text of a report field: the field's settings
// decide whether the text reaches the report and under which caption, so
// the page shows the edit only then and labels it the same way.
#include "foundation/settings/user_field.h"

#include <QLabel>
#include <QWidget>

namespace brv {

inline void ShowUserFieldEdit(const TUserField *field, QLabel *label, QWidget *edit)
{
    if (!field || !label || !edit)
        return;
    label->setText(field->Caption());
    label->setVisible(field->Visible());
    edit->setVisible(field->Visible());
}

} // namespace brv
