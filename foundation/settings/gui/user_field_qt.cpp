/*
 * Applies a user field's visibility and caption to its edit and label, skipping whichever control
 * is null.
 */
#include "foundation/settings/gui/user_field_qt.h"

#include "foundation/settings/user_field.h"

#include <QLabel>
#include <QWidget>

namespace brv {

void SetGUI(const TUserField &Field, QWidget *AEdit, QLabel *ALabel)
{
    if (AEdit)
        AEdit->setVisible(Field.Visible());
    if (ALabel) {
        ALabel->setVisible(Field.Visible());
        ALabel->setText(Field.Caption());
    }
}

} // namespace brv
