#include "platform/connections/objects/IVUXOAuthV2WebService.h"

#include <QJsonArray>

QVector<IVUXOAuthV2WebService::PriorClient> IVUXOAuthV2WebService::getPriorClients() const
{
    QVector<PriorClient> clients;
    const QJsonArray rows = field("priorClients").toArray();
    for (const QJsonValue &row : rows)
        clients.append({row["id"].toString(), row["secret"].toString(),
                        PriorClient::State(row["state"].toInt())});
    return clients;
}

void IVUXOAuthV2WebService::setPriorClients(const QVector<PriorClient> &clients)
{
    QJsonArray rows;
    for (const PriorClient &client : clients)
        rows.append(QJsonObject{
            {"id", client.id}, {"secret", client.secret}, {"state", int(client.state)}});
    setField("priorClients", rows);
}
