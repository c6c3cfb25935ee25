/*
 * Builds a form around one field, shows it through the base view and strips margins and scroll bar
 * so that it sits in a dialog like a plain widget. Values are read and set through the one
 * parameter widget kept in field_.
 */
#include "paramform/view/SingleParameterView.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"

#include <QGridLayout>

using ui::param::model::Form;

namespace {

// The form is created with new and passes to the view, which takes it over by setOwnsQuery(true).
Form *createForm(const SingleParameterView::Field &field)
{
    auto *form = new Form;
    if (!field.groupTitle.isEmpty())
        form->addParameter("GROUP", {}, field.groupTitle, field.name);
    form->addParameter(field.type, field.name, field.prompt, field.config);
    if (!field.value.isEmpty())
        form->setDefaultValue(field.name, field.value);
    return form;
}

} // namespace

SingleParameterView::SingleParameterView(const Field &field, QWidget *parent)
    : QVUXQueryView(*createForm(field), parent)
    , field_(parameterNamed(field.name))
{
    setOwnsQuery(true);
    queryLayout()->setContentsMargins({});
    if (field.prompt.isEmpty() && field_->label())
        field_->label()->hide();
    setVerticalScroll(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString SingleParameterView::value() const
{
    return field_->parameter()->value();
}

QString SingleParameterView::path() const
{
    return QVUXDeQuotifyString(value());
}

void SingleParameterView::setPath(const QString &path)
{
    // An empty path goes in as it is, without passing through the joiner.
    field_->setToValue(path.isEmpty() ? path : QVUXPathJoiner({path}));
}

QSize SingleParameterView::sizeHint() const
{
    // The vertical size policy is Fixed, so a layout takes the height from this hint; it therefore
    // comes from the content.
    return queryWidget()->sizeHint();
}

QSize SingleParameterView::minimumSizeHint() const
{
    return queryWidget()->minimumSizeHint();
}
