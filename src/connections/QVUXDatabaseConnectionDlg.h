#pragma once

#include "platform/commands/Status.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <memory>

class ConnectionIdentityFields;
class QGroupBox;
class QLayout;
class QVUXQueryView;
class QVUXQueryViewValidator;

namespace ui::param::model {
class Form;
class Validator;
} // namespace ui::param::model

/// Creates or edits a named database connection, and tests it by listing the database's tables.
///
///     QVUXDatabaseConnectionDlg dialog("POSTGIS", this);
///     if (dialog.exec() == QDialog::Accepted)
///         select(dialog.createdConnectionName());
class VUXPROMPTER_EXPORT QVUXDatabaseConnectionDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// Lets the user choose the family.
    explicit QVUXDatabaseConnectionDlg(QWidget *parent = nullptr);
    /// Fixed to the family of `format`, unless that is empty.
    QVUXDatabaseConnectionDlg(const QString &format, QWidget *parent);
    ~QVUXDatabaseConnectionDlg() override;

    QString family() const;

    /// Loads a connection for editing. The dialog must have been made for its family.
    void setNamedConnection(const IVUXDatabaseConnection *connection, bool nameEditable);
    /// Presets a new connection with everything of another but its name.
    void setDefaultValues(const IVUXDatabaseConnection *connection);

    // What was saved; empty until the dialog is accepted.
    QString createdConnectionName() const;
    QString createdConnectionOwner() const;
    std::unique_ptr<IVUXDatabaseConnection> releaseConnection();

public slots:
    /// Also works on a dialog that is not shown.
    void onTest();

protected slots:
    void accept() override;
    void onFamilySelected();
    void onResizeTimer();

private:
    void setupUI(const QString &family);
    void offerFamilies(const QString &family);
    QLayout *createButtonRow();
    std::unique_ptr<ui::param::model::Form> createForm() const;
    void createView(std::unique_ptr<ui::param::model::Form> form);
    void showConnection(const IVUXDatabaseConnection &connection);
    void commandExecuted(VUX_Status status, const QString &logFileName);

    const QString format_;
    std::unique_ptr<ConnectionIdentityFields> identity_;
    QGroupBox *parametersGroup_ = nullptr;
    QVUXQueryView *queryView_ = nullptr; ///< Null while the family has no connection form.
    QVUXQueryViewValidator *queryViewValidator_ = nullptr;
    ui::param::model::Validator *hasFormValidator_ = nullptr;
    std::unique_ptr<IVUXDatabaseConnection> connection_;
};
