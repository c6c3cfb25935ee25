// The attribute names of neighbouring features, such as "feature[+1].name".

#include "editors/QVUXParameterTextEdit.h"

#include "platform/core/QVUXCore.h"

#include <QRegularExpression>

using namespace ui::param;

namespace {

constexpr int kMostNeighbours = 100;
constexpr int kAllNeighbours = -1;

// Sign '+', a count of 2 and a first index of 1 give "feature[+1]" and "feature[+2]"; without a
// count there are no prefixes.
QStringList prefixRun(QChar sign, std::optional<int> count, int firstIndex)
{
    if (!count)
        return {};
    // A count of -1 becomes 100, 250 is cut to 100, and other negative counts become 0, which
    // leaves the loop empty unless it starts at index 0.
    const int lastIndex =
        *count == kAllNeighbours ? kMostNeighbours : qBound(0, *count, kMostNeighbours);
    QStringList prefixes;
    for (int index = firstIndex; index <= lastIndex; ++index)
        prefixes.append(QString("feature[%1%2]").arg(sign).arg(index));
    return prefixes;
}

} // namespace

QStringList QVUXParameterTextEdit::extractOriginalAttributeNames(const model::Parameter &parameter)
{
    static const QRegularExpression prefixAndDot(QString(QVUXCore::kMultiFeaturePrefixString)
                                                 + '.');
    QStringList names = parameter.getAttributes();
    names.replaceInStrings(prefixAndDot, QString());
    // Names that differed in their prefix alone, such as "name" and "feature[+1].name", are equal
    // by now.
    names.removeDuplicates();
    return names;
}

QStringList QVUXParameterTextEdit::extractMultiFeaturePrefixList(const model::Parameter &parameter)
{
    static const QRegularExpression prefix{QString(QVUXCore::kMultiFeaturePrefixString)};
    QStringList prefixes;
    for (const QString &name : parameter.getAttributes()) {
        if (const QRegularExpressionMatch match = prefix.match(name); match.hasMatch())
            prefixes.append(match.captured());
    }
    prefixes.removeDuplicates();
    return prefixes;
}

std::optional<QStringList>
QVUXParameterTextEdit::generateMultiFeatureAttributes(const def::ExpressionSettings &settings) const
{
    if (!settings.priorFeatures && !settings.subsequentFeatures)
        return std::nullopt;

    // updateMultiFeatureAttributes() writes the generated list back to the parameter, so the
    // prefixes must come off first; otherwise each update would put prefixes on names that already
    // have one.
    const QStringList ownNames = extractOriginalAttributeNames(*parameter());
    QStringList names = ownNames;
    // The plain names stay in front, followed by one block for each prefix: "a" and "b" with one
    // subsequent feature give a, b, feature[+1].a, feature[+1].b.
    for (const QString &prefix : generateMultiFeaturePrefixList(settings)) {
        for (const QString &name : ownNames)
            names.append(prefix + '.' + name);
    }
    return names;
}

QStringList
QVUXParameterTextEdit::generateMultiFeaturePrefixList(const def::ExpressionSettings &settings) const
{
    // Index 0 stands for the current feature, so including it adds "feature[+0]" or "feature[-0]"
    // to each run that has a count.
    const int firstIndex = includeCurrentFeature_ ? 0 : 1;
    return prefixRun('+', settings.subsequentFeatures, firstIndex)
           + prefixRun('-', settings.priorFeatures, firstIndex);
}

bool QVUXParameterTextEdit::updateMultiFeatureAttributes()
{
    const std::optional<QStringList> names =
        generateMultiFeatureAttributes(definition().expressionSettings);
    // Without names of its own, the parameter goes on following those of its form.
    if (names && !names->isEmpty())
        parameter()->setAttributes(*names);
    // Tells whether the settings ask for neighbours; this is true even if the list was empty and
    // no attributes were set.
    return names.has_value();
}
