#pragma once

#include "platform/parammodel/validators/Validator.h"
#include "vuxprompter_export.h"

#include <QPointer>

class QVUXQueryView;

/// Valid while a form view's fields and its controller are, or while it watches no view.
class VUXPROMPTER_EXPORT QVUXQueryViewValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    explicit QVUXQueryViewValidator(QObject *parent = nullptr);
    ~QVUXQueryViewValidator() override;

    void setQueryView(QVUXQueryView *view);
    void validate() override;

private:
    QPointer<QVUXQueryView> view_;
};
