#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "vuxplatform_export.h"

#include <QCoreApplication>
#include <QJsonObject>

/// The file in which services and connections travel between installations.
///
/// Without a password it is UTF-8 XML that anyone may read; with one it holds a salt and the XML
/// sealed under a key that scrypt derives from the password, and nothing else in clear. Failures
/// throw WebServiceException. docs/connections.md describes the format.
///
///     ExportFile file;
///     file.services << ExportFile::Entry{...};
///     file.save(path, password);
///     const ExportFile read = ExportFile::load(path, password);
struct VUXPLATFORM_EXPORT ExportFile
{
    Q_DECLARE_TR_FUNCTIONS(ExportFile)

public:
    struct Entry
    {
        VUX_NamedConnectionType kind = {};
        QString name = {};
        /// A service's base, a connection's service or database family.
        QString parent = {};
        QJsonObject fields = {};
    };

    static constexpr int kVersion = 1;
    /// Far above any real export; it keeps a wrong file from filling the memory.
    static constexpr qint64 kMaxSize = 8 * 1024 * 1024;

    /// Bases before the services derived from them, so that an import can store them in order.
    QVector<Entry> services;
    QVector<Entry> connections;
    bool includesCredentials = false;

    /// Written in one step, readable by the owner only.
    void save(const QString &path, const QString &password) const;
    static ExportFile load(const QString &path, const QString &password);

    QByteArray toXml() const;
    static ExportFile fromXml(const QByteArray &xml);

    /// The fields without the secrets they hold. @p passwordParameters names the parameters of a
    /// token connection that its service asks for as passwords.
    static QJsonObject withoutCredentials(VUX_NamedConnectionType kind, bool isService,
                                          const QJsonObject &fields,
                                          const QStringList &passwordParameters = {});
};
