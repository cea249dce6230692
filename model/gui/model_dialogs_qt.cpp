#include "model/gui/model_dialogs_qt.h"

namespace brv {

// Each dialog of model/gui/ sets its member here as it is built; a member
// left empty makes the model behave as if the user had cancelled.
ModelDialogs QtModelDialogs()
{
    ModelDialogs d;
    return d;
}

} // namespace brv
