#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

/// A byte string that crosses the exported interface. A host may bring its own implementation.
class VUXPLATFORM_EXPORT IVUXString
{
public:
    virtual void set(const char *text) = 0;
    virtual unsigned length() const = 0;
    virtual void set(const char *bytes, unsigned length) = 0;
    /// Never null, and always NUL-terminated.
    virtual const char *data() const = 0;

protected:
    ~IVUXString() = default;
};

/// A list of byte strings that crosses the exported interface.
class VUXPLATFORM_EXPORT IVUXStringArray
{
public:
    virtual void append(const char *text) = 0;
    virtual void clear() = 0;
    virtual unsigned count() const = 0;
    virtual const IVUXString &entry(unsigned index) const = 0;

protected:
    ~IVUXStringArray() = default;
};

/// The library's IVUXString, and the bridge between that interface and QString.
///
///     const QString text = QVUXString(in).toQString();
///     QVUXString(text, QVUXString::utf8Codec).toIVUXString(out);
class VUXPLATFORM_EXPORT QVUXString final : public IVUXString
{
public:
    enum Codec { localCodec, utf8Codec };

    QVUXString() = default;
    explicit QVUXString(const QString &text, Codec codec = localCodec);
    explicit QVUXString(const IVUXString &text, Codec codec = localCodec);

    QString toQString() const;
    void toIVUXString(IVUXString &out) const;

    void set(const char *text) override;
    unsigned length() const override;
    void set(const char *bytes, unsigned length) override;
    const char *data() const override;

private:
    QByteArray bytes_;
    Codec codec_ = localCodec;
};

/// The library's IVUXStringArray, holding text in the local 8-bit encoding.
class VUXPLATFORM_EXPORT QVUXStringArray final : public IVUXStringArray
{
public:
    QVUXStringArray() = default;
    explicit QVUXStringArray(const QStringList &list);
    explicit QVUXStringArray(const IVUXStringArray &array);

    QStringList toQStringList() const;
    /// Replaces the entries of \a out.
    void toIVUXStringArray(IVUXStringArray &out) const;

    void append(const char *text) override;
    void clear() override;
    unsigned count() const override;
    const IVUXString &entry(unsigned index) const override;

private:
    std::vector<QVUXString> entries_;
};
