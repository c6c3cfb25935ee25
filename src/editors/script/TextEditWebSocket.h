#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "vuxprompter_export.h"

/// The widget of messages to the server's web socket. As its settings ask, the code editor offers
/// templates of the preamble that opens streams and of a message to send.
class VUXPROMPTER_EXPORT TextEditWebSocket : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    TextEditWebSocket(ui::param::model::Parameter &parameter, QWidget *parent);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
};
