#include "vux/engine/Utf8Codec.h"

#include <gtest/gtest.h>

namespace {

using vuxengine::Utf8Codec;
using State = QTextCodec::ConverterState;

/// The engine's codec stands in for Qt's, which this process still has. Once the engine's is made,
/// a search by name may find either.
QTextCodec &qtCodec()
{
    static QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    return *codec;
}

Utf8Codec &ownCodec()
{
    static auto *codec = new Utf8Codec; // Qt deletes its codecs itself.
    return *codec;
}

/// The text, and whether the codec found invalid bytes in it.
QString decodedInParts(QTextCodec &codec, const QByteArray &bytes, int first, int second,
                       QTextCodec::ConversionFlags flags)
{
    State state(flags);
    QString text;
    // Qt's codec takes a part of no bytes for the end of the text.
    for (const auto &[from, to] : {std::pair{0, first}, {first, second}, {second, bytes.size()}}) {
        if (to > from)
            text += codec.toUnicode(bytes.constData() + from, to - from, &state);
    }
    return text + QLatin1String(state.invalidChars > 0 ? " (invalid)" : "");
}

QByteArray encodedInParts(QTextCodec &codec, const QString &text, int cut,
                          QTextCodec::ConversionFlags flags)
{
    State state(flags);
    return codec.fromUnicode(text.constData(), cut, &state)
           + codec.fromUnicode(text.constData() + cut, text.size() - cut, &state);
}

TEST(Utf8Codec, ConvertsAsQtsOwnWhereverTheTextIsCut)
{
    ASSERT_FALSE(dynamic_cast<Utf8Codec *>(&qtCodec()));
    const QByteArray texts[] = {
        "\xEF\xBB\xBF"
        "a\xC3\xBC"
        "b", // a mark, then two bytes for one letter
        "x\xEF\xBB\xBF"
        "\xE2\x82\xAC"
        "\xF0\x9F\x8C\xB3",               // a mark within; three and four bytes
        "bad \xFF\xC3 \x80 end\xE2\x82",  // invalid bytes, and a sequence cut off
        "\xEF\xBF\xBD stands for itself", // a replacement character that was in the text
        "\xEF\xBF\xBD\xC0\xAF",           // one that was, and an overlong slash
        "",
    };
    for (const auto flags : {QTextCodec::DefaultConversion, QTextCodec::IgnoreHeader}) {
        for (const QByteArray &bytes : texts) {
            EXPECT_EQ(ownCodec().toUnicode(bytes), qtCodec().toUnicode(bytes))
                << bytes.toHex().constData();
            for (int first = 0; first <= bytes.size(); ++first) {
                for (int second = first; second <= bytes.size(); ++second) {
                    EXPECT_EQ(decodedInParts(ownCodec(), bytes, first, second, flags),
                              decodedInParts(qtCodec(), bytes, first, second, flags))
                        << bytes.toHex().constData() << " cut at " << first << ", " << second;
                }
            }
        }
    }

    const QString tree = QString::fromUtf8("\xF0\x9F\x8C\xB3");
    const QString strings[] = {"a" + tree + QString::fromUtf8("\xC3\xBC"),
                               QString(QChar(0xD800)) + "lo" + QChar(0xDC00) + "ne", QString()};
    for (const auto flags : {QTextCodec::DefaultConversion, QTextCodec::IgnoreHeader}) {
        for (const QString &text : strings) {
            EXPECT_EQ(ownCodec().fromUnicode(text), qtCodec().fromUnicode(text));
            for (int cut = 0; cut <= text.size(); ++cut) {
                EXPECT_EQ(encodedInParts(ownCodec(), text, cut, flags),
                          encodedInParts(qtCodec(), text, cut, flags))
                    << text.toStdString() << " cut at " << cut;
            }
        }
    }
}

} // namespace
