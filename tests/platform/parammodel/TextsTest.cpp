/*
 * Pins how the lexer splits expressions and how dates convert between stored and shown spelling.
 * The expected splits hold the numeric values of the part kinds, so renumbering that enumeration
 * breaks them.
 */
#include "platform/parammodel/DateTimeText.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "support/TestSupport.h"

using namespace ui::param::model;

namespace {

/// "kind:text" for each part, joined by bars.
QString describe(const QString &text, const QStringList &attributes = {})
{
    QStringList parts;
    // Parts take their text from the UTF-8 bytes, where a letter such as ö fills two; the first
    // case below covers that.
    for (const StringPart &part : ExpressionLexer::findParts(text, attributes))
        parts.append(QString::number(static_cast<int>(part.kind)) + ':' + part.text(text.toUtf8()));
    return parts.join('|');
}

TEST(ExpressionLexer, SplitsCallsReferencesAndText)
{
    EXPECT_EQ(describe("Größe @Value(höhe)\n$(P)"),
              "0:Größe |6:@|1:Value|7:(|12:höhe|8:)|0:\n|9:$(|2:P|10:)");
    EXPECT_EQ(describe("@Evaluate((1)+@Value(a))"),
              "6:@|1:Evaluate|7:(|5:(1)+|6:@|1:Value|7:(|12:a|8:)|8:)");
    EXPECT_EQ(describe("@Value(a$(P))"), "6:@|1:Value|7:(|5:a|9:$(|2:P|10:)|8:)");
    // With a list of attributes given, a name outside it gets kind 4 instead of 12.
    EXPECT_EQ(describe("@Value(b)", {"a"}), "6:@|1:Value|7:(|4:b|8:)");
    // Calls and references left open still give parts, though their brackets are of kind 3.
    EXPECT_EQ(describe("@F(x $(P"), "6:@|1:F|3:(|5:x |3:$(|5:P");
    EXPECT_EQ(describe("me@example.com (a) $(a b)"), "0:me@example.com (a) $(a b)");
}

TEST(ExpressionLexer, DeepNestingNeitherOverflowsNorCrawls)
{
    // Three parts for each @F( make 300,000, without a level of recursion for each.
    EXPECT_EQ(ExpressionLexer::findParts(QString("@F(").repeated(100'000)).size(), 300'000);
    EXPECT_EQ(ExpressionLexer::findParts(QString("$(").repeated(100'000)).size(), 2);
}

TEST(DateTimeText, StoredAndShownFormsConvertBothWays)
{
    // The last pair is no complete date, so it passes through unchanged both ways.
    const std::pair<QString, QString> cases[] = {
        {"20261226", "2026-12-26"},
        {"20261226161230", "2026-12-26 16:12:30"},
        {"20261226161230.25-03:30", "2026-12-26 16:12:30.25-03:30"},
        {"half typed 2026-1", "half typed 2026-1"},
    };
    for (const auto &[stored, shown] : cases) {
        EXPECT_EQ(qvux::dateTimeToDisplayFormat(stored), shown);
        EXPECT_EQ(qvux::dateTimeFromDisplayFormat(shown), stored);
    }

    const QDateTime moment = qvux::fromVuxDateTime("20261226161230.25-03:30");
    // 16:12:30.25 at three and a half hours behind UTC is 19:42:30.250 UTC. The offset survives
    // the way back, and the fraction is written with three digits.
    EXPECT_EQ(moment, QDateTime(QDate(2026, 12, 26), QTime(19, 42, 30, 250), Qt::UTC));
    EXPECT_EQ(qvux::toVuxDateTime(moment), "20261226161230.250-03:30");
}

} // namespace
