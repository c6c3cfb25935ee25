#pragma once

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

#include <QPushButton>

/// Opens its one help context, or offers several in a menu. Hidden while it has none.
class QVUXHelpButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QVUXHelpButton(QWidget *parent);

    void setContexts(const QVUXStringPairList &contexts);

private:
    QMenu *createMenu(const QVUXStringPairList &contexts);

    QString onlyContext_;
};
