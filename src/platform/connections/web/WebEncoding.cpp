#include "platform/connections/web/WebEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include <array>

namespace {

QString escaped(const QString &value, TemplateKind kind)
{
    switch (kind) {
    case TemplateKind::Header:
        break;
    case TemplateKind::Url:
        return QString::fromLatin1(QUrl::toPercentEncoding(value, ":"));
    case TemplateKind::Form:
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    case TemplateKind::Json:
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
            .mid(2)
            .chopped(2);
    }
    return value;
}

QString serverAddress(const QString &value)
{
    const QString address = value.trimmed();
    return address.endsWith('/') ? address.chopped(1) : address;
}

} // namespace

QString fillTemplate(const QString &text, const TextByName &values, TemplateKind kind)
{
    static const QRegularExpression placeholder(R"(\[([^\[\]]+)\])");
    QString result;
    int copied = 0;
    for (auto matches = placeholder.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const auto value = values.find(match.captured(1));
        if (value == values.end())
            continue;
        result += text.midRef(copied, match.capturedStart() - copied);
        result += kind == TemplateKind::Url && match.capturedStart() == 0 ? serverAddress(*value)
                                                                          : escaped(*value, kind);
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

NamedValues fillHeaders(NamedValues headers, const TextByName &values)
{
    for (auto &[name, value] : headers)
        value = fillTemplate(value, values, TemplateKind::Header);
    return headers;
}

QByteArray encodeForm(const NamedValues &fields)
{
    QByteArrayList items;
    for (const auto &[name, value] : fields)
        items << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return items.join('&');
}

TextByName decodeForm(const QString &form)
{
    TextByName fields;
    for (const QString &item : form.trimmed().split('&', Qt::SkipEmptyParts))
        fields.insert(decodeFormValue(item.section('=', 0, 0)),
                      decodeFormValue(item.section('=', 1)));
    return fields;
}

QString decodeFormValue(QString value)
{
    return QUrl::fromPercentEncoding(value.replace('+', ' ').toUtf8());
}

QUrl withQueryItems(const QString &url, const NamedValues &items)
{
    QUrl result(url);
    QUrlQuery query(result);
    for (const auto &[name, value] : items) {
        query.removeAllQueryItems(name);
        query.addQueryItem(name, escaped(value, TemplateKind::Form));
    }
    result.setQuery(query);
    return result;
}

QString scalarText(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'f', 0) : value.toString();
}

QString randomUrlSafeText()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof words).toHex());
}
