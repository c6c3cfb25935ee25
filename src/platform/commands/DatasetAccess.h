#pragma once

#include <QHash>
#include <QStringList>

/// All that is needed to open or create the datasets of one reader or writer, with the defaults
/// filled in, the named connection looked up and every value decoded. It holds passwords in the
/// clear: it may travel through a pipe, but never into a file, a log or a command line.
struct DatasetAccess
{
    QString format;
    QStringList datasets;
    bool isFileBased = false;
    QStringList extensions;   ///< of the files to take from a folder or an archive
    QStringList featureTypes; ///< the ones to read; empty for all
    QStringList rules;        ///< the reader or writer section of the format's metafile
    QHash<QString, QString> settings;
    QStringList secrets; ///< the values that a log must not show

    /// How to sign in at a web server: a method with "user:password", or a complete header line.
    QString httpAuthMethod;
    QString httpCredentials;
    QString httpHeader;
    /// The proxy that the settings choose for the dataset's address, as "scheme://host:port", with
    /// "user:password" when it asks for them; empty for none.
    QString httpProxy;
    QString httpProxyCredentials;

    bool logsDebugLines = false;
};
