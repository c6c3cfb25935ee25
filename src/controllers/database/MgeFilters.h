#pragma once

#include <QCoreApplication>

/// \file
/// The file filters of the MGE forms, as description and pattern pairs between vertical bars.

namespace vuxcontrollers {

inline QString mgeFilter(const QString &description, const QString &pattern)
{
    return description + "|" + pattern + "|"
           + QCoreApplication::translate("QVUXMGESourceController", "All Files (*)") + "|*";
}

} // namespace vuxcontrollers
