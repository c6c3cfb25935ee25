#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace ui::param::def {

/// A value that few definitions need and that is large for what most of them hold, kept on the
/// heap: a definition without it pays a pointer. Copies are deep, as a plain member's would be.
/// Reads as the value it holds; one that was moved from reads as a default value.
template<typename T>
class HeldApart
{
public:
    HeldApart(T value = {})
        : value_(std::make_unique<T>(std::move(value)))
    {}
    HeldApart(const HeldApart &other)
        : value_(std::make_unique<T>(*other))
    {}
    HeldApart(HeldApart &&) noexcept = default;
    HeldApart &operator=(const HeldApart &other)
    {
        if (this != &other)
            value_ = std::make_unique<T>(*other);
        return *this;
    }
    HeldApart &operator=(HeldApart &&) noexcept = default;
    ~HeldApart() = default;

    const T &operator*() const { return value_ ? *value_ : fallback(); }
    const T *operator->() const { return &**this; }
    T &operator*()
    {
        if (!value_)
            value_ = std::make_unique<T>();
        return *value_;
    }
    T *operator->() { return &**this; }

private:
    static const T &fallback()
    {
        static const T none{};
        return none;
    }

    std::unique_ptr<T> value_;
};

/// An optional value that few definitions have, kept on the heap: where there is none it costs a
/// pointer. Copies are deep. As std::optional, but with only what definitions use.
template<typename T>
class SeldomOptional
{
public:
    SeldomOptional() = default;
    SeldomOptional(std::nullopt_t) {}
    SeldomOptional(T value)
        : value_(std::make_unique<T>(std::move(value)))
    {}
    SeldomOptional(const SeldomOptional &other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr)
    {}
    SeldomOptional(SeldomOptional &&) noexcept = default;
    SeldomOptional &operator=(const SeldomOptional &other)
    {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    SeldomOptional &operator=(SeldomOptional &&) noexcept = default;
    ~SeldomOptional() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    /// Throws std::bad_optional_access when there is none.
    const T &value() const
    {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    const T &operator*() const { return *value_; }
    const T *operator->() const { return value_.get(); }
    T &operator*() { return *value_; }
    T *operator->() { return value_.get(); }
    void reset() { value_.reset(); }

private:
    std::unique_ptr<T> value_;
};

} // namespace ui::param::def
