/*
 * Builds the ordered list of test operators together with the definition lines from which their
 * right-value editors are made. Small subclasses of QVUXTestOperator override just the traits in
 * which they differ, and createStandardOperators() creates them with a display name and, where one
 * is given, a keyword. Operators with an editor go through EditorTestOperator, which asks the
 * subclass for a definition line, has a delegate made from it and keeps that delegate. The text
 * builders join choices with a percent sign and put the prompt at the end of a line.
 */
#include "authoring/clauses/StandardOperators.h"

#include "authoring/clauses/QVUXBaseTesterDialog.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/settings/ChoiceElement.h"

#include <QCoreApplication>

using namespace ui::param;
using namespace VUXTestEvaluator;

namespace {

// Modes are bit flags, so a set of them is their OR and a caller tests for one with &.
constexpr int kStringModes = STRING_TEST | CASE_INSENSITIVE_TEST | CASE_SENSITIVE_TEST;

// Only the display text is encoded. The value goes in as it is, so it must contain neither the
// comma that ends the display text nor the percent sign that separates choices.
QString typeChoice(const QString &display, const QString &value)
{
    return QVUXQaptEncode(display) + u',' + value;
}

QString dateTimeTypeChoices()
{
    // The joined text has no percent sign at either end, so a caller that adds more choices has to
    // put one between the lists.
    return QStringList{typeChoice(QObject::tr("Date"), "DATE"),
                       typeChoice(QObject::tr("Datetime"), "DATETIME"),
                       typeChoice(QObject::tr("Datetime with Offset"), "DATETIME_WITH_OFFSET"),
                       typeChoice(QObject::tr("Time"), "TIME"),
                       typeChoice(QObject::tr("Time with Offset"), "TIME_WITH_OFFSET")}
        .join(u'%');
}

// With encoded set, NUMERIC_RANGE becomes NUMERIC_RANGE_ENCODED; otherwise the type stays as it
// is.
QString encodedType(const QString &type, bool encoded)
{
    return encoded ? type + "_ENCODED" : type;
}

class QVUXBasicTestOperator : public QVUXTestOperator
{
public:
    using QVUXTestOperator::QVUXTestOperator;
};

class QVUXSeparatorTestOperator : public QVUXTestOperator
{
public:
    // The empty name is not shown: QVUXTesterOpDelegate asks isSeparator() before it would add an
    // entry by name. A separator still passes that delegate's mode filter first, with the modes it
    // inherits.
    QVUXSeparatorTestOperator()
        : QVUXTestOperator(QString())
    {}
    bool isSeparator() const override { return true; }
};

class QVUXStringCaseInsensitiveDefaultTestOperator : public QVUXTestOperator
{
public:
    using QVUXTestOperator::QVUXTestOperator;
    // Has to be one of the modes in supportedModes(), or a row that takes the default would fail
    // the check of the Mode column.
    TestMode defaultMode() const override { return CASE_INSENSITIVE_TEST; }
    int supportedModes() const override { return kStringModes; }
};

class QVUXDeprecatedTestOperator : public QVUXTestOperator
{
public:
    using QVUXTestOperator::QVUXTestOperator;
    // Takes the operator out of the choices for new clauses, while a lookup by keyword still finds
    // it, so that existing clauses keep their display name and can be valid.
    bool deprecated() const override { return true; }
};

// Deprecated through its base class, and in addition without a right value.
class QVUXHasValueTestOperator : public QVUXDeprecatedTestOperator
{
public:
    using QVUXDeprecatedTestOperator::QVUXDeprecatedTestOperator;
    bool disableRhs() const override { return true; }
};

// Lets one class serve both current and deprecated attribute tests; two entries of the list pass
// Deprecated and the others rely on the default argument.
enum class Status { Current, Deprecated };

class QVUXLHSAsAttributeTestOperator : public QVUXTestOperator
{
public:
    QVUXLHSAsAttributeTestOperator(const QString &displayName, const QString &keyword,
                                   Status status = Status::Current)
        : QVUXTestOperator(displayName, keyword)
        , status_(status)
    {}
    bool lhsInterpretAsAttribute() const override { return true; }
    bool deprecated() const override { return status_ == Status::Deprecated; }

private:
    Status status_;
};

/// An operator with an editor of its own, which the first request fixes for good.
class EditorTestOperator : public QVUXTestOperator
{
public:
    using QVUXTestOperator::QVUXTestOperator;

    // The operator owns the delegate, so callers must not delete the result or use it after the
    // operator is gone. Both arguments count only while delegate_ is empty: a later call with
    // another value for encoded returns the same delegate. Subclasses vary the editor through
    // editorLine() and prepareEditor(), as this method is final.
    QVUXParameterDelegate *getRHSDelegate(def::IUIContext *context, bool encoded) const final
    {
        if (!delegate_) {
            delegate_.reset(QVUXParameterDelegate::createParameterDelegate(
                context, editorLine(encoded), QVUXBaseTesterDialog::kRecommendedSupportedValueTypes,
                nullptr));
            // Runs inside the guard, so an editor is prepared once, however often it is requested.
            // A delegate without a parameter widget skips this step.
            if (QVUXParameter *widget = delegate_->parameter())
                prepareEditor(*widget);
        }
        return delegate_.get();
    }

private:
    virtual QString editorLine(bool encoded) const = 0;
    virtual void prepareEditor(QVUXParameter &) const {}

    // Mutable because the const getRHSDelegate() fills it on the first request.
    mutable std::unique_ptr<QVUXParameterDelegate> delegate_;
};

class QVUXContainsRegexTestOperator : public EditorTestOperator
{
public:
    using EditorTestOperator::EditorTestOperator;
    // Starts case sensitive, unlike Like, Contains and the other text operators, although it
    // supports the same three modes.
    TestMode defaultMode() const override { return CASE_SENSITIVE_TEST; }
    int supportedModes() const override { return kStringModes; }

private:
    QString editorLine(bool encoded) const override
    {
        return regexEditorLine(RegexMatch::Contains, encoded, displayName());
    }
};

class QVUXInRangeTestOperator : public EditorTestOperator
{
public:
    using EditorTestOperator::EditorTestOperator;
    // Numbers are the default; dates and times have to be chosen through the mode.
    TestMode defaultMode() const override { return NUM_TEST; }
    int supportedModes() const override { return NUM_TEST | DATETIME_TEST; }

private:
    QString editorLine(bool encoded) const override
    {
        return rangeEditorLine(encoded, displayName());
    }
};

class QVUXInListTestOperator : public EditorTestOperator
{
public:
    using EditorTestOperator::EditorTestOperator;

private:
    // The argument has no name because the definition is the same for encoded and plain values.
    QString editorLine(bool) const override
    {
        return "GUI NO_CONDITIONAL OPTIONAL TEXT_EDIT_OR_ATTR RHS_LIST VUX_SUPPORTSNUMERIC%YES "
               + displayName();
    }

    void prepareEditor(QVUXParameter &widget) const override
    {
        // Set up fully before the move, since the widget owns the handler afterwards and the local
        // pointer is empty. The comma is the delimiter between the values of the list.
        auto handler = std::make_unique<QVUXParameterCheckableCompleterHandler>(&widget, ",");
        handler->setAppendDelimiter(true);
        widget.setLineEditCompleterHandler(std::move(handler));
    }
};

class QVUXTypeIsTestOperator : public EditorTestOperator
{
public:
    using EditorTestOperator::EditorTestOperator;

private:
    QString editorLine(bool) const override
    {
        // Eight basic types, one separator and five date and time types give fourteen choices.
        // Joining the three parts with a percent sign supplies the delimiters that the partial
        // lists leave out at their ends.
        const QStringList choices{basicTypeChoices(),
                                  typeChoice(def::kChoiceSeparator, def::kChoiceSeparator),
                                  dateTimeTypeChoices()};
        return "GUI LOOKUP_CHOICE TYPE " + choices.join(u'%') + u' ' + displayName();
    }
};

class QVUXEncodingTestOperator : public EditorTestOperator
{
public:
    using EditorTestOperator::EditorTestOperator;

private:
    QString editorLine(bool) const override { return encodingEditorLine(displayName()); }
};

} // namespace

// Translates the names during the call, so a list made earlier keeps the language of its time.
QVUXTestOperators createStandardOperators()
{
    using std::make_shared;
    using Text = QVUXStringCaseInsensitiveDefaultTestOperator;
    using Attribute = QVUXLHSAsAttributeTestOperator;

    // The order here is the order in which QVUXTesterOpDelegate offers the operators, separators
    // included. The keyword is what an Operator cell holds and what lookups compare, so changing
    // one would leave existing clauses without their operator. ATTRIBUTE_HAS_VALUE and
    // ATTRIBUTE_HAS_A_VALUE are two different keywords. The context name given to translate() is
    // part of the key for the translation and must stay the same as in the translation files.
    return {
        make_shared<QVUXBasicTestOperator>("="),
        make_shared<QVUXBasicTestOperator>("!="),
        make_shared<QVUXBasicTestOperator>("<"),
        make_shared<QVUXBasicTestOperator>(">"),
        make_shared<QVUXBasicTestOperator>("<="),
        make_shared<QVUXBasicTestOperator>(">="),
        make_shared<QVUXInRangeTestOperator>(QObject::tr("In Range"), "RANGE"),
        make_shared<QVUXInListTestOperator>(QObject::tr("In"), "IN"),
        make_shared<Text>(QObject::tr("Like"), "LIKE"),
        make_shared<Text>(QObject::tr("Contains"), "CONTAINS"),
        make_shared<Text>(QObject::tr("Begins With"), "BEGINS_WITH"),
        make_shared<Text>(QObject::tr("Ends With"), "ENDS_WITH"),
        make_shared<QVUXContainsRegexTestOperator>(QObject::tr("Contains Regex"), "CONTAINS_REGEX"),
        make_shared<QVUXDeprecatedTestOperator>(QObject::tr("Matches Regex"), "MATCHES_REGEX"),
        make_shared<QVUXDeprecatedTestOperator>(QObject::tr("Between"), "BETWEEN"),
        make_shared<QVUXSeparatorTestOperator>(),
        make_shared<QVUXTypeIsTestOperator>(QObject::tr("Type Is"), "TYPE"),
        make_shared<QVUXEncodingTestOperator>(QObject::tr("Encodable In"), "ENCODING"),
        make_shared<QVUXSeparatorTestOperator>(),
        make_shared<QVUXHasValueTestOperator>(QObject::tr("Attribute Has a Value (deprecated)"),
                                              "ATTRIBUTE_HAS_VALUE"),
        make_shared<Attribute>(QObject::tr("Attribute Has a Value"), "ATTRIBUTE_HAS_A_VALUE"),
        make_shared<Attribute>(
            QCoreApplication::translate("QVUXTesterQueryView", "Attribute Is Null"),
            "ATTRIBUTE_VALUE_NULL"),
        make_shared<Attribute>(
            QCoreApplication::translate("QVUXTesterQueryView", "Attribute Is Empty String"),
            "ATTRIBUTE_IS_EMPTY"),
        make_shared<Attribute>(
            QCoreApplication::translate("QVUXTesterQueryView", "Attribute Is Missing"),
            "ATTRIBUTE_IS_MISSING"),
        make_shared<Attribute>(
            QCoreApplication::translate("QVUXTesterQueryView", "Attribute Exists And Is Not Null"),
            "ATTRIBUTE_EXISTS", Status::Deprecated),
        make_shared<Attribute>(
            QCoreApplication::translate("QVUXTesterQueryView", "Attribute Is Null Or Missing"),
            "ATTRIBUTE_IS_NULL", Status::Deprecated),
    };
}

QString basicTypeChoices()
{
    // As in dateTimeTypeChoices(), the values are fixed words that need no encoding, while the
    // translated names do.
    return QStringList{typeChoice(QObject::tr("Boolean"), "BOOL"),
                       typeChoice(QObject::tr("Double"), "DOUBLE"),
                       typeChoice(QObject::tr("Integer"), "INT"),
                       typeChoice(QObject::tr("Numeric"), "NUM"),
                       typeChoice(QObject::tr("Alphanumeric"), "ALPHANUM"),
                       typeChoice(QObject::tr("String"), "STRING"),
                       typeChoice(QObject::tr("XML"), "XML"),
                       typeChoice(QObject::tr("JSON"), "JSON")}
        .join(u'%');
}

QString rangeEditorLine(bool encoded, const QString &prompt)
{
    // With encoded set and the prompt "In Range" this gives "GUI OPTIONAL NUMERIC_RANGE_ENCODED
    // RANGE DECIMAL_OFF In Range".
    return "GUI OPTIONAL " + encodedType("NUMERIC_RANGE", encoded) + " RANGE DECIMAL_OFF " + prompt;
}

QString regexEditorLine(RegexMatch match, bool encoded, const QString &prompt)
{
    // One arg() call fills all three places, so a percent sign with a digit inside the prompt is
    // not taken for a place marker. The percent sign after %2 is literal: Contains without
    // encoding gives "GUI REGEXP MATCH_REGEX CONTAINS%CASE_SENSITIVE_ALWAYS" and then the prompt.
    return QString("GUI %1 MATCH_REGEX %2%CASE_SENSITIVE_ALWAYS %3")
        .arg(encodedType("REGEXP", encoded),
             match == RegexMatch::Exact ? QString("EXACT") : QString("CONTAINS"), prompt);
}

QString encodingEditorLine(const QString &prompt)
{
    return "GUI OPTIONAL ENCODING ENCODE * " + prompt;
}
