#pragma once

#include "vuxplatform_export.h"

#include <QWizard>

/// The base of every wizard: one look on all platforms, and a Help button when there is a help
/// context.
class VUXPLATFORM_EXPORT QVUXWizard : public QWizard
{
    Q_OBJECT

public:
    explicit QVUXWizard(const QString &helpContext, QWidget *parent = nullptr);

    void setHelpContext(const QString &context);

    void setVisible(bool visible) override;

    /// Set on the pages whose content scrolls, because the screen is too small for them.
    static constexpr char kScrolledProperty[] = "vuxScrolled";

private:
    void fitScreen();

    QString helpContext_;
    bool wasShown_ = false;
};
