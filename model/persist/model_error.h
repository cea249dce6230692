#pragma once
// Base of the errors that the model raises with a fixed, user-visible text.
#include <QString>

#include <stdexcept>

namespace brv {

class EModelError : public std::runtime_error {
public:
    explicit EModelError(const QString &message) : std::runtime_error(message.toStdString()) {}
    /// The error text as given when the error was raised.
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace brv
