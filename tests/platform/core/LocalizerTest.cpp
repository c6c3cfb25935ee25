/*
 * Checks that data texts are translated through Qt's translators and that a localized text leads
 * back to its original. The translator below records each query, which shows what the localizer
 * really asks for.
 */
#include "platform/core/QVUXLocalizer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

/// Translates one text of the data's context, and notes every text that it was asked for.
class OneTextTranslator : public QTranslator
{
public:
    // With no file loaded the base class would call itself empty, and installTranslator() returns
    // false for an empty translator.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "VUXData") != 0)
            return {};
        asked.append(QString::fromUtf8(source));
        return QString::fromUtf8(source) == "Road" ? "Straße" : QString();
    }

    mutable QStringList asked;
};

} // namespace

TEST(Localizer, TranslatesDataTextsAndRemembersTheirOriginals)
{
    OneTextTranslator translator;
    QCoreApplication::installTranslator(&translator);

    const QString longText(300, u'x');
    const QString longest(256, u'y');
    const struct
    {
        QString text;
        QString localized;
    } cases[] = {
        {"Road", "Straße"},   {"River", "River"}, {"Zürich", "Zürich"},
        {longText, longText}, {longest, longest}, {"", ""},
    };
    for (const auto &[text, localized] : cases) {
        SCOPED_TRACE(text.left(20));
        // The record is cleared for each case, so it holds that case's queries alone. An empty
        // text must not reach the translator.
        translator.asked.clear();
        EXPECT_EQ(QVUXLocalizer::localize(text), localized);
        // The translator sees the text itself, whatever its length and letters.
        EXPECT_EQ(translator.asked, text.isEmpty() ? QStringList() : QStringList{text});
        EXPECT_EQ(QVUXLocalizer::unLocalize(localized), text);
    }
    QCoreApplication::removeTranslator(&translator);
}
