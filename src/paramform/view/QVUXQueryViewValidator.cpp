#include "paramform/view/QVUXQueryViewValidator.h"

#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/validators/ValidateFields.h"

QVUXQueryViewValidator::QVUXQueryViewValidator(QObject *parent)
    : Validator(parent)
{}

QVUXQueryViewValidator::~QVUXQueryViewValidator() = default;

void QVUXQueryViewValidator::setQueryView(QVUXQueryView *view)
{
    if (view_) {
        view_->disconnect(this);
        view_->validator()->disconnect(this);
    }
    view_ = view;
    if (view) {
        connect(view->validator(), &Validator::verdictChanged, this, &Validator::validate);
        // The controller may change its mind while every field stays valid.
        connect(view, &QVUXQueryView::parameterChanged, this, &Validator::validate);
    }
    validate();
}

void QVUXQueryViewValidator::validate()
{
    QString message;
    // Not valid(), which would make the widget of every pending row of a long form.
    const bool valid = !view_ || view_->validSoFar(false, &message);
    setVerdict(valid, message);
}
