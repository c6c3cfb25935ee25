#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "settings/framework/OptionsPage.h"

class QVUXNamedConnectionWidget;

/// An options page that lists the saved connections of some kinds: the database connections, or
/// the web connections. It has nothing to save on OK, since each change is stored as it is made.
class VUXPROMPTER_EXPORT QVUXNamedConnectionPage : public OptionsPage
{
    Q_OBJECT

public:
    /// @p kinds is VUX_NamedConnectionType::Database for the database page, and the web kinds for
    /// the web page.
    QVUXNamedConnectionPage(VUX_NamedConnectionTypes kinds, QWidget *parent = nullptr);

    QVUXNamedConnectionWidget *widget() const { return widget_; }

protected:
    /// Rereads the store each time the dialog shows the page, but not when the window system
    /// merely restores the dialog.
    void showEvent(QShowEvent *event) override;

private:
    void setupUI(VUX_NamedConnectionTypes kinds);

    QVUXNamedConnectionWidget *widget_ = nullptr;
};
