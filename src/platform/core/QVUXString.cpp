/*
 * Holds text as bytes plus the codec to read them with, and carries it between QString and the
 * exported string interfaces. Bytes from an interface are copied unconverted; decoding happens
 * only in toQString().
 */
#include "platform/core/QVUXString.h"

// Tests the argument because bytes_ is initialized before codec_, in the order of their
// declaration.
QVUXString::QVUXString(const QString &text, Codec codec)
    : bytes_(codec == utf8Codec ? text.toUtf8() : text.toLocal8Bit())
    , codec_(codec)
{}

// The codec converts nothing here; it must name the encoding that the bytes already have.
QVUXString::QVUXString(const IVUXString &text, Codec codec)
    : bytes_(text.data(), int(text.length()))
    , codec_(codec)
{}

QString QVUXString::toQString() const
{
    // With the length: a NUL byte is text like any other, and must not end it.
    const char *bytes = bytes_.constData();
    const int size = int(bytes_.size());
    return codec_ == utf8Codec ? QString::fromUtf8(bytes, size)
                               : QString::fromLocal8Bit(bytes, size);
}

void QVUXString::toIVUXString(IVUXString &out) const
{
    out.set(data(), length());
}

void QVUXString::set(const char *text)
{
    // A null text gives an empty string, for which data() still points to a NUL. The codec stays
    // as it was.
    bytes_ = QByteArray(text);
}

unsigned QVUXString::length() const
{
    return unsigned(bytes_.size());
}

void QVUXString::set(const char *bytes, unsigned length)
{
    bytes_ = QByteArray(bytes, int(length));
}

const char *QVUXString::data() const
{
    // The pointer holds until the next set() or the end of this object.
    return bytes_.constData();
}

QVUXStringArray::QVUXStringArray(const QStringList &list)
{
    for (const QString &text : list)
        entries_.emplace_back(text);
}

QVUXStringArray::QVUXStringArray(const IVUXStringArray &array)
{
    for (unsigned i = 0; i < array.count(); ++i)
        entries_.emplace_back(array.entry(i));
}

QStringList QVUXStringArray::toQStringList() const
{
    QStringList list;
    for (const QVUXString &text : entries_)
        list.append(text.toQString());
    return list;
}

void QVUXStringArray::toIVUXStringArray(IVUXStringArray &out) const
{
    out.clear();
    for (const QVUXString &text : entries_)
        out.append(text.data());
}

void QVUXStringArray::append(const char *text)
{
    // A new entry starts with the local codec, as those made from a list do.
    entries_.emplace_back().set(text);
}

void QVUXStringArray::clear()
{
    entries_.clear();
}

unsigned QVUXStringArray::count() const
{
    return unsigned(entries_.size());
}

const IVUXString &QVUXStringArray::entry(unsigned index) const
{
    // An index out of range throws std::out_of_range. The reference holds until the array is
    // changed.
    return entries_.at(index);
}
