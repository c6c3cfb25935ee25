#pragma once

#include <QString>

#include <stdexcept>

namespace vuxengine {

/// A command cannot be carried out. The message is meant for the log.
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

} // namespace vuxengine
