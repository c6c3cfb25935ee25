/*
 * Answers a form's questions on behalf of one feature: the attribute list is built from the
 * feature at each call, while value types and help are fixed answers that ignore their arguments.
 */
#include "api/VUXObjPromptContext.h"

#include "platform/core/IVUXFeature.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXString.h"

#include <QRegularExpression>
#include <QSet>

namespace def = ui::param::def;

VUXObjPromptContext::VUXObjPromptContext(IVUXFeature *feature)
    : feature_(feature)
{}

def::ValueTypes VUXObjPromptContext::getSupportedValueTypes(const QString &parameterName) const
{
    Q_UNUSED(parameterName)
    return {};
}

def::ValueTypes VUXObjPromptContext::getSupportedValueTypes() const
{
    return def::ValueType::Literal;
}

QString VUXObjPromptContext::getHelpContext(const ui::param::model::Form &form) const
{
    Q_UNUSED(form)
    return {};
}

QList<vxw::AttributeDef> VUXObjPromptContext::getAttributeList() const
{
    // A context without a feature is valid and simply offers no attributes.
    if (!feature_)
        return {};
    QVUXStringArray sequenced;
    QVUXStringArray all;
    feature_->getSequencedAttributeList(sequenced);
    feature_->getAllAttributeNames(all);
    QStringList names = sequenced.toQStringList();
    QSet<QString> listed(names.begin(), names.end());
    // The sequenced names keep their order and the others follow: with b, a sequenced and a, b, c
    // in all, the result is b, a, c. Inserting into the set also stops repeats within the second
    // list.
    for (const QString &name : all.toQStringList()) {
        if (!listed.contains(name)) {
            listed.insert(name);
            names << name;
        }
    }

    static const QRegularExpression engineOwn("^vux_");
    static const QRegularExpression starred("^\\*");
    QList<vxw::AttributeDef> attributes;
    for (const QString &name : std::as_const(names)) {
        // Names are all that was fetched, so the attributes share the default type.
        if (!engineOwn.match(name).hasMatch() && !starred.match(name).hasMatch())
            attributes.append({name, QVUXCore::kDefaultAttributeType});
    }
    return attributes;
}
