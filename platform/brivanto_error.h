#pragma once
// The root of the program's own errors. Every error class of the program
// (stream, settings, INI, conversion, model, optimiser, chart and table
// errors) derives from it, so that a caller who wants to report any of them
// catches EBrivantoError and shows message(). Errors of the standard library
// (bad_alloc, out_of_range from a programming slip) stay outside it on
// purpose.
#include <QString>

#include <stdexcept>
#include <string>

namespace brv {

class EBrivantoError : public std::runtime_error {
public:
    explicit EBrivantoError(const QString &message) : std::runtime_error(message.toStdString()) {}
    explicit EBrivantoError(const std::string &message) : std::runtime_error(message) {}
    explicit EBrivantoError(const char *message) : std::runtime_error(message) {}

    /// The error text as given when the error was raised.
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace brv
