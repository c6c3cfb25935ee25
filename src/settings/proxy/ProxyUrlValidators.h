#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "platform/parammodel/validators/StringValidator.h"
#include "vuxprompter_export.h"

#include <QSet>

/// Whether @p text names a host under a scheme, as a source address of the custom proxy map must.
VUXPROMPTER_EXPORT bool isValidURL(const QString &text);
/// Whether @p text is empty (no proxy) or names a host under a scheme, without a query.
VUXPROMPTER_EXPORT bool isValidProxyURL(const QString &text);
/// Whether the proxy field may hold @p text: a valid proxy address, perhaps without its scheme.
VUXPROMPTER_EXPORT bool isAcceptedProxyText(const QString &text);
/// The port at the end of the host part of @p url, taken off @p url along with anything after
/// it; empty, and @p url unchanged, when the address names no port.
VUXPROMPTER_EXPORT QString takeProxyPort(QString &url);

/// Accepts a source address that no other entry of the map uses. A bare host name counts, since
/// it is stored with "http://" in front.
class VUXPROMPTER_EXPORT URLValidator : public ui::param::model::StringValidateFunc
{
public:
    explicit URLValidator(QSet<QString> usedSourceURLs = {});
    ~URLValidator() override;

    bool operator()(const QString &text, QString &error) const override;

private:
    QSet<QString> usedSourceURLs_;
};

/// Judges the proxy address of a map entry: empty, or a host with an optional scheme and no query.
class VUXPROMPTER_EXPORT QVUXProxyURLStringValidator : public ui::param::model::StringValidator
{
    Q_OBJECT

public:
    explicit QVUXProxyURLStringValidator(QObject *parent = nullptr);

public slots:
    void validate() override;
};

/// Refuses a text that holds a comma, which the map's stored form cannot carry.
class VUXPROMPTER_EXPORT ProxyMapFieldValidator : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString &text, QString &error) const override;
};
