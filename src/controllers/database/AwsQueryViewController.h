#pragma once

#include "paramform/controller/QVUXController.h"
#include "vuxprompter_export.h"

#include <memory>

/// Fills the access-key fields of a form from a saved web connection when the user chooses to
/// embed the connection's credentials. A host creates it for a view, names the key fields and
/// calls initQueryView():
///
///     AwsQueryViewController keys;
///     keys.setAccessKeyNames("AWS_ACCESS_KEY", "AWS_SECRET_KEY");
///     keys.initQueryView(view);
///
/// The secret is written as a stored password, never in the clear.
class VUXPROMPTER_EXPORT AwsQueryViewController : public QVUXController
{
    Q_OBJECT

public:
    AwsQueryViewController();
    ~AwsQueryViewController() override;

    void setAccessKeyNames(const QString &keyIdName, const QString &secretName);
    /// Whether the connection's name is Qapt-encoded in the form; true at first.
    void setConnectionQaptEncoded(bool encoded);

    void initQueryView(QVUXQueryView *view) override;

private slots:
    void onUseEmbeddedChanged();

private:
    struct Private;

    bool isConnectionEmbedded() const;

    std::unique_ptr<Private> d_;
};
