/*
 * Keeps a field's invalid mark and tool tip in step with its validator and its enabled state. Text
 * goes in through check(), and the validator reports a changed verdict back to this object as its
 * watcher. refresh() then works out the mark and the tip from the stored state, and touches the
 * field only where the result differs.
 */
#include "platform/widgets/controls/FieldValidity.h"

#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QWidget>

using namespace ui::param::model;

namespace {

constexpr QColor kInvalidOutline(0xe0, 0x55, 0x55);
constexpr QColor kInvalidTint(0xe0, 0x55, 0x55, 48);

QString joinedToolTip(const QString &reason, const QString &hint)
{
    if (reason.isEmpty() || hint.isEmpty() || reason == hint)
        return reason.isEmpty() ? hint : reason;
    // The reason is plain text, so it is escaped before it joins a rich hint; otherwise a "<" in
    // it could be taken for a tag.
    return Qt::mightBeRichText(hint) ? "<p>" + reason.toHtmlEscaped() + "</p>" + hint
                                     : reason + '\n' + hint;
}

} // namespace

void paintInvalidMark(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kInvalidOutline);
    painter.setBrush(kInvalidTint);
    // Half a pixel inwards, the one-pixel outline falls on whole pixels and stays inside: a width
    // of 100 is drawn from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

FieldValidity::FieldValidity(QWidget *field)
    : field_(field)
{}

FieldValidity::~FieldValidity()
{
    detach();
}

StringValidator *FieldValidity::validator() const
{
    return validator_;
}

void FieldValidity::setValidator(StringValidator *validator, const QString &text)
{
    detach();
    validator_ = validator;
    if (validator)
        validator->watch(this);
    check(text);
    // Needed besides the watcher's call, since the new verdict may equal the old one or there may
    // be no validator now, and an earlier mark must go.
    refresh();
}

void FieldValidity::detach()
{
    if (validator_)
        validator_->unwatch(this);
}

void FieldValidity::watchedVerdictChanged(Validator *)
{
    refresh();
}

void FieldValidity::watchedDestroyed(Validator *)
{
    // Forgotten so that detach() doesn't call a validator that is gone.
    validator_ = nullptr;
}

void FieldValidity::registerWith(ValidateFields *fields, const QString &text)
{
    if (!validator_)
        setValidator(new SingleStringValidator(field_), text);
    fields->add(validator_);
}

void FieldValidity::check(const QString &text)
{
    if (validator_)
        validator_->setString(text);
}

bool FieldValidity::isMarked() const
{
    return marked_;
}

void FieldValidity::setHint(const QString &hint)
{
    hint_ = hint;
    refresh();
}

QString FieldValidity::disabledToolTip() const
{
    return disabledToolTip_;
}

void FieldValidity::setDisabledToolTip(const QString &toolTip)
{
    disabledToolTip_ = toolTip;
    refresh();
}

void FieldValidity::handleFieldEvent(const QEvent *event)
{
    // A tip set from outside becomes the new hint. The flag keeps out the tips that refresh()
    // sets, which would otherwise be taken for hints and joined with the reason again.
    if (event->type() == QEvent::EnabledChange)
        refresh();
    else if (event->type() == QEvent::ToolTipChange && !settingToolTip_)
        setHint(field_->toolTip());
}

void FieldValidity::refresh()
{
    // A disabled field is never marked, nor is one whose validator isn't idle yet.
    const bool marked =
        field_->isEnabled() && validator_ && !validator_->isValid() && validator_->isIdle();
    if (std::exchange(marked_, marked) != marked)
        field_->update();

    const QString reason = marked ? validator_->message() : QString();
    const bool explainsDisabling = !field_->isEnabled() && !disabledToolTip_.isEmpty();
    const QString toolTip = explainsDisabling ? disabledToolTip_ : joinedToolTip(reason, hint_);
    if (toolTip != field_->toolTip()) {
        const QScopedValueRollback guard(settingToolTip_, true);
        field_->setToolTip(toolTip);
    }
}
