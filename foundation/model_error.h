#pragma once
// Base of the errors that the model raises with a fixed, user-visible text.
#include "platform/brivanto_error.h"

namespace brv {

class EModelError : public EBrivantoError {
public:
    explicit EModelError(const QString &message) : EBrivantoError(message) {}
};

} // namespace brv
