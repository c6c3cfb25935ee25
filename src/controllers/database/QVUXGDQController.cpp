#include "controllers/database/QVUXGDQController.h"

#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/core/Paths.h"
#include "platform/core/VornConnectionFiles.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QApplication>
#include <QPointer>

namespace {

const QVUXControllerFactoryImp<QVUXGDQController> factory("gdq");

constexpr char kConnection[] = "CONNECTION";
constexpr char kPopulate[] = "Populate from Connection File...";
constexpr char kParameters[] = "Parameters";
/// The entry that offers to populate from a file.
constexpr int kPopulateEntry = 2;

} // namespace

void QVUXGDQController::initQueryView(QVUXQueryView *view)
{
    QVUXParameter *connection = view->parameterNamed(kConnection);
    if (!connection)
        return;
    connect(connection, &QVUXParameter::valueChanged, this,
            &QVUXGDQController::onConnectionChanged);
    auto *choice = qobject_cast<QVUXParameterChoice *>(connection->proxyParameter());
    if (!choice)
        choice = qobject_cast<QVUXParameterChoice *>(connection);
    if (QComboBox *box = choice ? choice->comboBox() : nullptr;
        box && box->count() > kPopulateEntry) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setItemData(kPopulateEntry, bold, Qt::FontRole);
    }
}

void QVUXGDQController::onConnectionChanged(const QString &value)
{
    if (value == kPopulate)
        populateFromConnectionFile();
}

void QVUXGDQController::populateFromConnectionFile()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool installed = QVUXVornQuorvexInstalled();
    QApplication::restoreOverrideCursor();

    const QPointer<QVUXGDQController> self(this);
    if (!installed) {
        QVUXMessageBox::showMessageBox(
            view(), {.icon = QMessageBox::Warning,
                     .title = tr("Populate from Connection File"),
                     .text = tr("Tramik could not found or licensed"),
                     .informativeText = tr(
                         "Tramik is required to read a connection file. Please check that Tramik "
                         "is installed and licensed, and that it and this product are both 32-bit "
                         "or both 64-bit. The knowledge base article \"Reading partner connection "
                         "files\" and the product's support can help further."),
                     .buttons = QMessageBox::Ok,
                     .defaultButton = QMessageBox::Ok});
        if (self)
            show(kConnection, kParameters);
        return;
    }

    const QString file =
        QVUXSelectFileToOpen(view(), tr("Select Vorn Connection File"),
                             QVUXdefaultTramikConnectionFilePath(), "Vorn Connection File (*.gdq)");
    if (!self)
        return;
    QHash<QString, QString> parameters;
    if (file.isEmpty()) {
        show(kConnection, kParameters);
        return;
    }
    if (!QVUXGetVornConnectionParameters(file, parameters)) {
        QVUXMessageBox::showError(
            view(), tr("Unable to parse connection file"),
            tr("Please ensure that the connection file is valid and is accessible to VUX."),
            tr("Populate from Connection File"));
        if (self)
            show(kConnection, kParameters);
        return;
    }

    if (parameters.value("AUTHENTICATION_MODE") == "OSA") {
        show(kConnection, "OS Authentication");
    } else {
        show(kConnection, kParameters);
        show("USERID", parameters.value("USER"));
        show("PASSWORD", {});
    }
    const auto valueOr = [&](const QString &key, const QString &fallback) {
        const QString value = parameters.value(key);
        return value.isEmpty() ? fallback : value;
    };
    show("SERVER", parameters.value("SERVER"));
    show("DATASET", valueOr("DATABASE", "gdq"));
    show("INSTANCE", parameters.value("INSTANCE"));
    show("VERSION_NAME", valueOr("VERSION", "GDQ.DEFAULT"));
}

void QVUXGDQController::show(const QString &name, const QString &value) const
{
    if (QVUXParameter *widget = view()->parameterNamed(name)) {
        widget->parameter()->setDisplayValue(value);
        widget->updateFromParameter();
    }
}
