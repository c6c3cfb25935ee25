#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

/// The attribute naming rules of one format, and the names given out under them so far.
/// legalize() turns a requested name into one that obeys the rules and is not taken:
///
///     AttributeNameLegalizer rules = shapefile.attributeNameValidator();
///     rules.usedNames = {"road_name"};
///     rules.legalize("Road Name Long", AttributeNameLegalizer::RuleAll);  // "Road Name "
///
/// Lengths count characters (code points), except the allowance for the part before a '.',
/// which counts the UTF-8 bytes of that part.
struct VUXPLATFORM_EXPORT AttributeNameLegalizer
{
    enum Rule : unsigned {
        RuleTruncate = 0x01,
        RuleReplaceInvalid = 0x02,
        RuleCase = 0x04,
        RuleAvoidUsed = 0x08,
        RuleAvoidProtected = 0x10,
        RuleAvoidReserved = 0x20,
        RuleMemo = 0x40,
        RuleAll = 0x7f,
    };

    enum CaseRule : unsigned {
        CaseUpper = 0,
        CaseLower = 1,
        CaseAsIs = 2,
        CaseFirstLower = 3,
        CaseFirstUpper = 4,
        CaseLetterFirst = 5,
        CaseUpperLetterFirst = 6,
        CaseLowerLetterFirst = 7,
        CaseNoNumberFirst = 8,
    };

    unsigned caseRule = CaseAsIs;
    unsigned maxLength = 0; ///< 0 for no limit
    /// False: the part of a requested name up to its first '.' does not count against the limit.
    bool limitWholeName = true;
    /// Whether legalize() fills the memo and the used names.
    bool remembersNames = false;
    bool caseSensitive = true;
    uint replacementChar = uint('_');
    QList<uint> invalidChars;
    QSet<QString> reservedNames;  ///< always compared folded
    QSet<QString> keptNames;      ///< returned unchanged when requested exactly
    QSet<QString> protectedNames; ///< taken unless the request is exactly the name
    QSet<QString> usedNames;      ///< folded unless caseSensitive
    QHash<QString, QString> legalizedNames;

    /// \a name made legal under the rules that \a rules selects. An empty result means that no
    /// suffix could make it unique within the length limit.
    QString legalize(const QString &name, unsigned rules);

    static QString applyCaseRule(QString name, unsigned rule, unsigned limit);
    static QString makeUnique(QString name, unsigned limit, bool caseSensitive,
                              const QString &requested, const QSet<QString> &protectedSet,
                              const QSet<QString> &usedSet, const QSet<QString> &reservedSet);
    /// The form in which names are compared when case does not count.
    static QString fold(const QString &name);
};
