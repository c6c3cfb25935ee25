#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

/// Closes a reader that a read command left open (QVUXReaderCommand::setKeepsReaderOpen). A read of
/// it that still runs ends first.
class VUXPLATFORM_EXPORT QVUXDestroyReaderCommand : public QVUXCommand
{
    Q_OBJECT

public:
    void setReaderId(const QUuid &id) { readerId_ = id; }
    QUuid readerId() const { return readerId_; }

    QString name() const override;

protected:
    VUX_Status executeImp() override;

private:
    QUuid readerId_;
};
