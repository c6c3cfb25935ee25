#pragma once

#include <QStringList>

/// One entry of a file dialog's type list.
struct QVUXFileFilter
{
    QStringList patterns;
    QString description;

    bool operator==(const QVUXFileFilter &) const = default;
};
