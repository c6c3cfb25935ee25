#pragma once

#include <QStringList>

#include <memory>

namespace ui::param::model {
class Form;
}

/// The names of the server connection forms' parameters.
namespace serverform {
inline constexpr char kGroup[] = "GROUP";
inline constexpr char kConnection[] = "SERVER_CONNECTION";
inline constexpr char kMessage[] = "CONNECTION_MESSAGE";
inline constexpr char kRedirect[] = "REDIRECT";
inline constexpr char kUrl[] = "SERVER_WEB_URL";
inline constexpr char kUser[] = "USERNAME";
inline constexpr char kPassword[] = "PASSWORD";
} // namespace serverform

/// A saved connection of the server's web service, in a group, followed by @p extraLines.
std::unique_ptr<ui::param::model::Form> buildServerConnectionQuery(const QStringList &extraLines);
