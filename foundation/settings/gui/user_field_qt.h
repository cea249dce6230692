#pragma once
// Shows a report user field's edit and label in the options form the way the
// field is configured.
class QLabel;
class QWidget;

namespace brv {

class TUserField;

// Shows or hides the edit and the label by Visible and gives the label the
// caption; either control may be null.
void SetGUI(const TUserField &Field, QWidget *AEdit, QLabel *ALabel);

} // namespace brv
