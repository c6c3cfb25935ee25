/*
 * Lays out the target, name and visibility rows in a group box and copies them to and from a
 * connection. The names read at construction feed the check on the name field, and edit() exempts
 * one of them. A public connection is one with an empty owner, both when it is shown and when it
 * is written. Since edit() leaves the visibility alone, callers that want it shown also call
 * showOwnerOf().
 */
#include "connections/ConnectionIdentityFields.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/parammodel/validatefuncs/NamedConnectionFunc.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace ui::param::model;

namespace {

constexpr int kNameColumns = 34;

enum Row { TargetRow, NameRow, VisibilityRow };
// These serve as indexes into the visibility combo, so they must keep the order in which the
// constructor adds its items.
enum Visibility { Private, Public };

QLabel *addRow(QGridLayout *grid, Row row, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

// A failed read is reported and gives an empty set: the dialog still opens, but the name check
// then has no names to compare with.
QSet<QString> readExistingNames(QWidget *parent, const QString &warning)
{
    try {
        const QStringList names = QVUXNamedConnectionMgr::instance()->getNamedConnections();
        return {names.begin(), names.end()};
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(parent, warning,
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return {};
    }
}

} // namespace

ConnectionIdentityFields::ConnectionIdentityFields(QVUXDialog &dialog, const Texts &texts)
    : group_(new QGroupBox(&dialog))
    , targetCombo_(new QVUXComboBox("Named_Connection_Dlg_Conn_Type", group_))
    , nameEdit_(new QVUXLineEdit("Named_Connection_Dlg_Conn_Name", group_))
    , visibilityCombo_(new QVUXComboBox("Named_Connection_Dlg_Conn_Visibility", group_))
    , existingNames_(readExistingNames(&dialog, texts.namesUnavailable))
{
    auto *grid = new QGridLayout(group_);
    grid->setColumnStretch(1, 1);
    nameEdit_->setMinimumWidth(nameEdit_->fontMetrics().averageCharWidth() * kNameColumns);
    targetLabel_ = addRow(grid, TargetRow, texts.targetLabel, targetCombo_);
    addRow(grid, NameRow, texts.nameLabel, nameEdit_);
    QLabel *visibilityLabel = addRow(grid, VisibilityRow, tr("Visibility:"), visibilityCombo_);

    const auto *manager = QVUXNamedConnectionMgr::instance();
    visibilityCombo_->addItems({manager->getDefaultOwner(), tr("Public")});
    // The hidden combo still supplies the owner in applyTo().
    if (!manager->showVisibilityOptions()) {
        visibilityLabel->hide();
        visibilityCombo_->hide();
    }

    auto function = std::make_unique<NamedConnectionFunc>(QString(), existingNames_);
    // The validator takes over the function, so this plain pointer is kept for edit() and holds
    // only as long as the validator does.
    nameFunction_ = function.get();
    auto *validator = new SingleStringValidator(&dialog);
    validator->setFunction(std::move(function));
    nameEdit_->setVUXValidator(validator);
    dialog.validatedFields()->add(validator);
}

void ConnectionIdentityFields::hideTarget()
{
    targetLabel_->hide();
    targetCombo_->hide();
}

void ConnectionIdentityFields::edit(const IVUXNamedConnection &connection)
{
    identifier_ = connection.getIdentifier();
    // Set before the text, so that the check does not take the connection's own name for a
    // duplicate.
    nameFunction_->setAllowedName(connection.getName());
    nameEdit_->setText(connection.getName());
    nameEdit_->getVUXValidator()->validate();
}

void ConnectionIdentityFields::showOwnerOf(const IVUXNamedConnection &connection)
{
    visibilityCombo_->setCurrentIndex(connection.getOwner().isEmpty() ? Public : Private);
}

void ConnectionIdentityFields::applyTo(IVUXNamedConnection &connection) const
{
    // Empty unless edit() has supplied the identifier of the connection to replace.
    connection.setIdentifier(identifier_);
    connection.setName(nameEdit_->text().trimmed());
    connection.setOwner(
        visibilityCombo_->currentIndex() == Public ? QString() : visibilityCombo_->currentText());
}
