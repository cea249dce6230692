// One catch for every error the program raises itself: each error class
// derives from EBrivantoError and keeps its text, non-ASCII included.
#include "drawing/chart_tools.h"
#include "foundation/persist/class_registry.h"
#include "foundation/persist/object_list.h"
#include "foundation/units.h"
#include "platform/binary_stream.h"
#include "platform/brivanto_error.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"
#include "solutions/fit/simplex.h"
#include "solutions/neuman_table.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

TEST(BrivantoError, EveryErrorClassIsCaughtAsTheRoot)
{
    const QString text = QStringLiteral("Δs out of range");
    const std::function<void()> raisers[] = {
        [&] { throw StreamError(text); },      [&] { throw EConvertError(text); },
        [&] { throw IniError(text); },         [&] { throw SettingsError(text); },
        [&] { throw EModelError(text); },      [&] { throw EListError(text); },
        [&] { throw EClassNotFound(text); },   [&] { throw EConversionError(text); },
        [&] { throw ERangeError(text); },      [&] { throw EOptimizationError(text.toStdString()); },
        [&] { throw EDivByZero(text.toUtf8().constData()); },
    };
    int index = 0;
    for (const auto &raise : raisers) {
        try {
            raise();
            ADD_FAILURE() << "nothing thrown by raiser " << index;
        } catch (const EBrivantoError &e) {
            EXPECT_EQ(e.message(), text) << index;
        }
        ++index;
    }
}

} // namespace
