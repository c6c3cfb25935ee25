#pragma once

#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/VornCatalogue.h"

#include <QCoreApplication>

/// The systems that all Vorn parameters of the process offer: the catalogue's, and under "Custom"
/// those that were imported or found in a value.
class VornCoordSysList
{
    Q_DECLARE_TR_FUNCTIONS(VornCoordSysList)

public:
    struct Entry
    {
        QString path;
        QString name;
        QString code; ///< Empty for a custom system.
        QString customDefinition;

        VornCoordSysValue value() const;
        CoordSysProperties details() const;
    };

    static VornCoordSysList &instance();

    /// Fetches the catalogue, unless that has succeeded before.
    bool load();

    const QVector<Entry> &entries() const { return entries_; }
    /// Null when there is none.
    const Entry *entryAt(const QString &path) const;

    /// The path of the catalogue's system of that name, or else of a custom entry for \a system.
    QString pathFor(const VornCoordSysValue &system);
    /// Returns the entry's path. It replaces an entry of the same path.
    QString addCustom(const VornCoordSysValue &system);

private:
    QVector<Entry> entries_;
    bool loaded_ = false;
};
