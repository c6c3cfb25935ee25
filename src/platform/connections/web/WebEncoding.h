#pragma once

#include "platform/connections/ConnectionTypes.h"

#include <QHash>
#include <QUrl>

class QJsonValue;

using TextByName = QHash<QString, QString>;

/// Where a text with [NAME] placeholders will stand, which decides how their values are escaped.
enum class TemplateKind { Header, Url, Form, Json };

/// Fills the placeholders that `values` names, in one pass; other brackets stay. A placeholder
/// that opens a URL stands for the server's address and goes in unescaped.
QString fillTemplate(const QString &text, const TextByName &values, TemplateKind kind);
NamedValues fillHeaders(NamedValues headers, const TextByName &values);

QByteArray encodeForm(const NamedValues &fields);
TextByName decodeForm(const QString &form);
QString decodeFormValue(QString value);
/// The URL with `items` in its query, in place of any of the same name.
QUrl withQueryItems(const QString &url, const NamedValues &items);

/// A JSON string or number as text; empty for anything else.
QString scalarText(const QJsonValue &value);
/// An unguessable text that needs no escaping in a URL.
QString randomUrlSafeText();
