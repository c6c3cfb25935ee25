#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <stdexcept>

/// Any failure of the connection manager or of its services and connections. The message is meant
/// for the user and never holds a secret.
class VUXPLATFORM_EXPORT WebServiceException : public std::runtime_error
{
public:
    enum Number {
        StoreUnavailable = 929001,
        KeyUnavailable = 929002,
        InvalidDefinition = 929003,
        RequestFailed = 929004,
        NotSupported = 929005,
        /// A file that cannot be opened at all, as opposed to one whose contents are wrong.
        FileUnreadable = 929006,
        /// A sign-in held back from an origin that the connection was not allowed to go to.
        SignInNotAllowed = 929007,
        ServiceExists = 929012,
        ConnectionExists = 929016,
    };

    WebServiceException(Number number, const QString &message)
        : std::runtime_error(message.toStdString())
        , number_(number)
    {}

    Number number() const { return number_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Number number_;
};
