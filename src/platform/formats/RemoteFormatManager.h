#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QObject>
#include <QUrl>

namespace ui::hub {

/// The property that marks a format which is yet to be downloaded.
inline constexpr char kRemoteFormatAddressKey[] = "HUB_ADDRESS";

/// What the hub says of a custom format that it offers.
struct RemoteFormat
{
    QString name;
    QString information;
    QUrl address;
};

/// The hub's list of formats. There is none unless the hub's address is set.
class VUXPLATFORM_EXPORT RemoteFormatManager : public QObject
{
    Q_OBJECT

public:
    static RemoteFormatManager *instance();

    /// Asks the hub in the background, once for each address. Its formats then join the format
    /// database and the format models.
    void requestList();

    /// Empty for a format that the hub does not offer.
    RemoteFormat format(const QString &name) const { return formats_.value(name.toUpper()); }

private:
    RemoteFormatManager() = default;

    void takeList(const QUrl &address, const QByteArray &json);

    QUrl askedHub_;
    QHash<QString, RemoteFormat> formats_;
};

} // namespace ui::hub
