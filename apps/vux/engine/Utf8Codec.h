#pragma once

#include <QTextCodec>

namespace vuxengine {

/// UTF-8 as Qt's own codec converts it, byte order mark and cut sequences included. With ICU, Qt
/// finds its codecs, its own UTF-8 too, through ICU's tables of names, which would then take up
/// the memory of every run.
///
///     QTextCodec::setCodecForLocale(new Utf8Codec);
class Utf8Codec : public QTextCodec
{
public:
    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *input, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *input, int length,
                                  ConverterState *state) const override;
};

} // namespace vuxengine
