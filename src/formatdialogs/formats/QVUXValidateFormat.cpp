/*
 * Checks text against the pick's current value and the known formats, and words a refusal for a
 * reader or a writer.
 */
#include "formatdialogs/formats/QVUXValidateFormat.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "platform/formats/FormatUtil.h"
#include "platform/parammodel/Parameter.h"

bool QVUXValidateFormat::operator()(const QString &text, QString &message) const
{
    const QString shown = QVUXParameterFormatPick::displayName(pick_.parameter()->value());
    // Empty text is refused first, as displayName() is empty for an unknown value and would equal
    // it.
    if (!text.isEmpty()
        && (text == shown || ui::param::model::FormatUtil::instance()->formatExists(text)))
        return true;
    return ui::param::model::refuse(message, pick_.isWriter() ? tr("Invalid writer name")
                                                              : tr("Invalid reader name"));
}
