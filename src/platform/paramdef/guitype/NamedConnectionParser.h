#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

namespace ui::param::def::guitype {

/// Reads and writes the configuration of a connection parameter. Two configurations joined by "%"
/// read as their union.
class VUXPLATFORM_EXPORT NamedConnectionParser
{
public:
    /// Replaces everything held so far.
    void parseConfigString(const QString &config);
    QString writeConfigString() const;

    const QString &format() const { return format_; }
    const QString &formatFamily() const { return formatFamily_; }
    const QStringList &webServiceList() const { return webServices_; }
    const QStringList &servicesToExcludeList() const { return servicesToExclude_; }
    /// Whether the connection's parameters may be embedded in place of a name.
    bool includeExpand() const { return includeExpand_; }

    void setFormat(const QString &format) { format_ = format; }
    void setFormatFamily(const QString &family) { formatFamily_ = family; }
    void setWebServiceList(const QStringList &services) { webServices_ = services; }
    void setServicesToExcludeList(const QStringList &services) { servicesToExclude_ = services; }

private:
    QString format_;
    QString formatFamily_;
    QStringList webServices_;
    QStringList servicesToExclude_;
    bool includeExpand_ = false;
};

} // namespace ui::param::def::guitype
