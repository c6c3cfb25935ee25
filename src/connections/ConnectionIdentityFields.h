#pragma once

#include <QCoreApplication>
#include <QSet>

class IVUXNamedConnection;
class QLabel;
class QVUXComboBox;
class QVUXDialog;
class QVUXLineEdit;
class QWidget;

namespace ui::param::model {
class NamedConnectionFunc;
}

/// The rows at the top of both connection dialogs: what the connection is to, its name, and who
/// sees it. The name's check joins the dialog's validated fields.
class ConnectionIdentityFields
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionIdentityFields)

public:
    struct Texts
    {
        QString targetLabel;
        QString nameLabel;
        QString namesUnavailable; ///< The warning when the existing names can't be read.
    };

    ConnectionIdentityFields(QVUXDialog &dialog, const Texts &texts);

    QWidget *group() const { return group_; }
    /// Chooses the database family or the web service.
    QVUXComboBox *targetCombo() const { return targetCombo_; }
    void hideTarget();
    QVUXLineEdit *nameEdit() const { return nameEdit_; }
    const QSet<QString> &existingNames() const { return existingNames_; }

    /// From now on applyTo() makes a connection that replaces this one, whose name it may keep.
    void edit(const IVUXNamedConnection &connection);
    void showOwnerOf(const IVUXNamedConnection &connection);
    /// Sets identifier, name and owner.
    void applyTo(IVUXNamedConnection &connection) const;

private:
    QWidget *group_;
    QVUXComboBox *targetCombo_;
    QLabel *targetLabel_;
    QVUXLineEdit *nameEdit_;
    QVUXComboBox *visibilityCombo_;
    ui::param::model::NamedConnectionFunc *nameFunction_;
    QSet<QString> existingNames_;
    QString identifier_;
};
