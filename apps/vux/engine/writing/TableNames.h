#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace vuxgdal {
class DriverRules;
}

namespace vuxengine {

/// The names that the feature types of a run get in the destination: each passes the format's
/// rules, whatever the source called it, and no two of them are the same. A feature type keeps
/// the name that it was given first.
///
///     TableNames names(writer, destinationFormat, source.isFileBased);
///     const QString table = names.nameOf("x\"; DROP TABLE t; --");
class TableNames
{
public:
    /// \a schemasInNames: a feature type's name may begin with its schema and a dot, as those
    /// that a database's reader gives do.
    TableNames(const vuxgdal::DriverRules &writer, const QString &format, bool schemasInNames);

    QString nameOf(const QString &featureType);
    /// Takes \a name out of use for the feature types to come.
    void take(const QString &name) { taken_ << name.toCaseFolded(); }

    /// Throws EngineError for a setting that PostgreSQL's writers would put into their SQL as a
    /// name, such as a schema (\a isSchema) or a geometry column, and could not hold as it stands.
    /// \a kind says what it names: "a schema".
    static void checkIdentifier(const QString &value, const QString &kind, bool isSchema);

private:
    QString fit(const QString &name) const;
    /// \a name, or where it is taken in the schema of \a qualifier ("meuse."), a numbered one.
    QString numbered(const QString &name, const QString &qualifier = {}) const;

    QString invalid_;
    QString invalidFirst_;
    QStringList reservedPrefixes_;
    int maxLength_ = 0;
    /// PostgreSQL counts bytes of UTF-8, and cuts what GDAL derives from the name at its limit.
    bool countsBytes_ = false;
    bool schemasInNames_ = false;
    QHash<QString, QString> given_; ///< by the feature type's folded name
    QSet<QString> taken_;           ///< folded
};

} // namespace vuxengine
