/*
 * Shows a parameter's prompt in a word-wrapped label and lets the form's owner replace the text,
 * colour and verdict while it runs. Each new text goes into the parameter first, and
 * updateFromParameterConfig() then fills the label. The verdict lives in the widget's own
 * validator, which is how a message can block the form.
 */
#include "paramwidgets/choices/QVUXParameterMessage.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/controls/QVUXLabel.h"

#include <QEvent>
#include <QVariant>

using namespace ui::param;

namespace {
const QVUXParameterRegistration<QVUXParameterMessage> registration{"MESSAGE", "NAMEDMESSAGE"};
}

QVUXParameterMessage::QVUXParameterMessage(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    parameter.setSupportedValueTypes(def::Parameter::kLiteralValueType);
    // The base's validator would forget the verdict whenever it looks at the value again.
    setValidator(new model::Validator(this));
    setDisplayMode(DisplayMode::LabelInside);
    // Must come before the next call, which writes to the label that getCustomValueEntryWidget()
    // creates.
    setupUi();
    QVUXParameterMessage::updateFromParameterConfig();
}

QWidget *QVUXParameterMessage::getCustomValueEntryWidget(bool &)
{
    message_ = new QVUXLabel(parameter()->name(), {}, this);
    message_->setProperty(QVUXLabel::kExcludeAlignmentPropName, true);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The text comes from a definition file that anyone may have written.
    QVUXRouteLinks(message_);
    // With the width hint ignored, a long text wraps to the width it is given instead of widening
    // the form.
    QSizePolicy policy = message_->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    message_->setSizePolicy(policy);
    return message_;
}

void QVUXParameterMessage::updateFromParameterConfig()
{
    const QString text = QVUXLocalizer::localize(definition().prompt);
    message_->setText(text);
    // Only a link gives the keyboard something to do here.
    message_->setFocusPolicy(text.contains("href") ? Qt::StrongFocus : Qt::ClickFocus);
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterMessage::updateMessage(const QString &text)
{
    parameter()->setLabel(text);
    updateFromParameterConfig();
}

void QVUXParameterMessage::updateMessage(const QString &text, QVUXLogLevel level)
{
    updateMessage(text);

    QPalette colours = message_->palette();
    colours.setColor(QPalette::WindowText, QVUXThemeSettings::logPenColor(level));
    message_->setPalette(colours);

    // Each call sets the verdict afresh: after an Error, a text at level Message makes the field
    // valid again.
    getValidator()->setVerdict(level != QVUXLogLevel::Error && level != QVUXLogLevel::Fatal, text);
}

void QVUXParameterMessage::clearMessage()
{
    updateMessage({}, QVUXLogLevel::Message);
}

void QVUXParameterMessage::changeEvent(QEvent *event)
{
    QVUXParameter::changeEvent(event);
    // Qt also sends this event when a parent is disabled, so an error in a disabled part of the
    // form stops counting.
    if (event->type() == QEvent::EnabledChange)
        getValidator()->setEnabled(isEnabled());
}
