#pragma once

#include <QString>

#include <stdexcept>

namespace vuxgdal {

/// A dataset cannot be opened, read or written. The message is meant for the log.
class DatasetError : public std::runtime_error
{
public:
    explicit DatasetError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

} // namespace vuxgdal
