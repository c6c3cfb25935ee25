#include "connections/server/ServerConnectionForms.h"

#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/parammodel/Form.h"

#include <QObject>

using ui::param::model::Form;

std::unique_ptr<Form> buildServerConnectionQuery(const QStringList &extraLines)
{
    using namespace serverform;
    // The prompt keeps its blank at the end, as it always had.
    const QString group = QString("GUI NAMEDGROUP ") + kGroup + ' '
                          + QStringList{kConnection, kMessage}.join('%') + ' '
                          + QObject::tr("Vux Server Connection ");
    auto form = std::make_unique<Form>(QStringList{group} + extraLines);
    form->addParameter("NAMED_CONNECTION", kConnection, QObject::tr("Connection"),
                       QString("\"%1\"").arg(QVUXServerUtil::kServerWebService));
    form->addParameter("NAMEDMESSAGE", kMessage, {});
    return form;
}
