/*
 * Turns a requested attribute name into a legal and free one. legalize() answers from the kept
 * names or the memo where it can; otherwise it cuts the name, applies the case rule, replaces
 * invalid characters and last looks for a free name, so that uniqueness is judged on the final
 * spelling. With remembersNames set, results go into the memo and the used names, which makes
 * later answers depend on earlier calls.
 */
#include "platform/schema/AttributeNameLegalizer.h"

#include <QVector>

namespace {

constexpr int kMaximumSuffixLength = 10;

QVector<uint> codePoints(const QString &text)
{
    return text.toUcs4();
}

QString fromCodePoints(const QVector<uint> &points)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

/// \a text cut to its first \a length code points; never splits a surrogate pair.
QString firstCodePoints(const QString &text, unsigned length)
{
    const QVector<uint> points = codePoints(text);
    if (unsigned(points.size()) <= length)
        return text;
    return fromCodePoints(points.mid(0, int(length)));
}

/// \a text within \a limit code points, where 0 means no limit.
QString cutTo(const QString &text, unsigned limit)
{
    return limit == 0 ? text : firstCodePoints(text, limit);
}

bool startsWithAsciiLetter(const QString &name)
{
    const QChar first = name.front();
    return first.unicode() <= 0x7f && first.isLetter();
}

bool startsWithNumber(const QString &name)
{
    return QChar::isNumber(codePoints(name).value(0));
}

// The form in which makeUnique() looks names up in the used and protected sets, so those must be
// filled with names in this form.
QString key(const QString &name, bool caseSensitive)
{
    return caseSensitive ? name : AttributeNameLegalizer::fold(name);
}

} // namespace

QString AttributeNameLegalizer::fold(const QString &name)
{
    return name.toCaseFolded();
}

QString AttributeNameLegalizer::legalize(const QString &name, unsigned rules)
{
    if (keptNames.contains(name))
        return name;
    // The memo is keyed by the requested name alone, so a call with other rules gets the answer of
    // the earlier one as long as RuleMemo is among them.
    const bool memo = remembersNames && (rules & RuleMemo);
    if (memo && legalizedNames.contains(name))
        return legalizedNames.value(name);

    unsigned limit = (rules & RuleTruncate) ? maxLength : 0;
    // With a maxLength of 10, "abc.population_total" gets 10 + 1 + 3 = 14, which leaves
    // "abc.population". Where '.' is invalid it is replaced like any other character and earns no
    // allowance.
    const int dot = name.indexOf('.');
    if (limit != 0 && !limitWholeName && !invalidChars.contains(uint('.')) && dot >= 0)
        limit += 1 + unsigned(name.left(dot).toUtf8().size());

    QString working = cutTo(name, limit);
    if (rules & RuleCase)
        working = applyCaseRule(working, caseRule, limit);
    if ((rules & RuleReplaceInvalid) && !invalidChars.isEmpty()) {
        // One code point replaces one, so the name keeps its length. This follows the case rule so
        // that a prefix added there is checked too.
        QVector<uint> points = codePoints(working);
        for (uint &point : points) {
            if (invalidChars.contains(point))
                point = replacementChar;
        }
        working = fromCodePoints(points);
    }

    static const QSet<QString> none;
    working = makeUnique(working, limit, caseSensitive, name,
                         (rules & RuleAvoidProtected) ? protectedNames : none,
                         (rules & RuleAvoidUsed) ? usedNames : none,
                         (rules & RuleAvoidReserved) ? reservedNames : none);

    if (remembersNames) {
        if (rules & RuleMemo)
            legalizedNames.insert(name, working);
        if (rules & RuleAvoidUsed)
            usedNames.insert(key(working, caseSensitive));
    }
    return working;
}

QString AttributeNameLegalizer::applyCaseRule(QString name, unsigned rule, unsigned limit)
{
    if (name.isEmpty())
        return name;
    switch (rule) {
    case CaseUpper:
        return name.toUpper();
    case CaseLower:
        return name.toLower();
    case CaseFirstLower:
    case CaseFirstUpper: {
        QVector<uint> points = codePoints(name);
        const uint first = points.front();
        if (rule == CaseFirstLower && QChar::isUpper(first))
            points.front() = QChar::toLower(first);
        else if (rule == CaseFirstUpper && QChar::isLower(first))
            points.front() = QChar::toUpper(first);
        return fromCodePoints(points);
    }
    case CaseLetterFirst:
    case CaseUpperLetterFirst:
    case CaseLowerLetterFirst:
    case CaseNoNumberFirst:
        break;
    default:
        return name;
    }

    if (rule == CaseUpperLetterFirst)
        name = name.toUpper();
    else if (rule == CaseLowerLetterFirst)
        name = name.toLower();

    // A user parameter reference stays as it is: its value decides the name at run time.
    if (name.startsWith("$(") && name.endsWith(')'))
        return name;

    // Under a limit of 5, CaseLetterFirst turns "1road" into "Q_1ro"; CaseNoNumberFirst gives
    // "_1roa" and leaves a name such as "#a" alone.
    QString prefix;
    if (rule == CaseNoNumberFirst)
        prefix = startsWithNumber(name) ? QString("_") : QString();
    else if (!startsWithAsciiLetter(name))
        prefix = rule == CaseLowerLetterFirst ? QString("q_") : QString("Q_");
    return prefix.isEmpty() ? name : cutTo(prefix + name, limit);
}

QString AttributeNameLegalizer::makeUnique(QString name, unsigned limit, bool caseSensitive,
                                           const QString &requested,
                                           const QSet<QString> &protectedSet,
                                           const QSet<QString> &usedSet,
                                           const QSet<QString> &reservedSet)
{
    // Used names count even against the request itself, protected ones only once the candidate
    // differs from it: with "fid" protected, the request "fid" keeps it, while "FID" lowered to
    // "fid" does not. Reserved names are looked up folded, so their set must hold folded names.
    const auto taken = [&](const QString &candidate) {
        const QString candidateKey = key(candidate, caseSensitive);
        return usedSet.contains(candidateKey)
               || (candidate != requested && protectedSet.contains(candidateKey))
               || (!reservedSet.isEmpty() && reservedSet.contains(fold(candidate)));
    };

    QString base = name;
    QString candidate = name;
    // With a limit of 10 and "population" taken, the tries run from "populati00" to "populati99",
    // then go on with "populat100"; without a limit, a taken "road" becomes "road00".
    for (unsigned counter = 0; taken(candidate); ++counter) {
        const QString suffix = QString::asprintf("%02u", counter);
        if (suffix.size() > kMaximumSuffixLength)
            return {};
        if (limit != 0) {
            // A limit of 1 cannot hold even "00", so no suffixed name is possible.
            if (unsigned(suffix.size()) > limit)
                return {};
            base = firstCodePoints(base, limit - unsigned(suffix.size()));
        }
        candidate = base + suffix;
    }
    return candidate;
}
