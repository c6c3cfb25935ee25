#pragma once

#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "vuxprompter_export.h"

#include <memory>

class IVUXNamedConnection;

namespace ui::param::def {
struct DbConnectionSettings;
}

/// Picks a saved database or web connection by name. Its last entries add a new connection and,
/// where the definition allows, embed the connection's parameters in place of a name.
class VUXPROMPTER_EXPORT QVUXParameterNamedConnection : public QVUXParameterChoice
{
    Q_OBJECT

public:
    /// Opens a value that stands for embedded connection parameters.
    static constexpr char kEmbedPrefix[] = "VUX_EXPOSE:";

    QVUXParameterNamedConnection(ui::param::model::Parameter &parameter, QWidget *parent);

    bool isEmbedSelected() const;
    /// The format whose connection form holds the parameters to embed.
    QString connectionQueryKey() const;
    /// Lists only the database connections that `format` can use.
    void filterByFormat(const QString &format);
    QString addConnectionText() const;

    /// Edits the chosen connection, or adds one when none is chosen.
    bool doEditDialog(QWidget *parent) override;

protected:
    void loadChoices() override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    static QString embedText();
    bool isDatabase() const;
    ui::param::def::DbConnectionSettings databaseSettings() const;

    void reloadConnections();
    std::unique_ptr<IVUXNamedConnection> chosenConnection();
    bool promptConnection(const IVUXNamedConnection *edited, QWidget *parent);
    QString promptDatabaseConnection(const IVUXNamedConnection *edited);
    QString promptWebConnection(const IVUXNamedConnection *edited, QWidget *parent);
};
