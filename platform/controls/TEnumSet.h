/*
 * Packs enumeration values into one 32-bit word, one bit per value. Membership, union (+),
 * difference (-) and intersection (*) are each a single bitwise operation on that word, and two
 * sets are equal exactly when their words are.
 */
#pragma once
// A small set of enumeration values (shift states, grid options, draw
// states), stored as bits. Values must be below 32.
#include <cstdint>
#include <initializer_list>

template <class E>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            bits_ |= bit(v);
    }

    constexpr bool Contains(E v) const { return (bits_ & bit(v)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(E v) { bits_ |= bit(v); }
    constexpr void Exclude(E v) { bits_ &= ~bit(v); }
    constexpr std::uint32_t Bits() const { return bits_; }

    constexpr TEnumSet operator+(TEnumSet other) const { return fromBits(bits_ | other.bits_); }
    constexpr TEnumSet operator-(TEnumSet other) const { return fromBits(bits_ & ~other.bits_); }
    constexpr TEnumSet operator*(TEnumSet other) const { return fromBits(bits_ & other.bits_); }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    // Shifts 1 left by the enumerator's value, so a value of 3 becomes bit 8; the limit of values
    // below 32 keeps the shift inside the 32-bit word.
    static constexpr std::uint32_t bit(E v) { return std::uint32_t(1) << static_cast<unsigned>(v); }
    static constexpr TEnumSet fromBits(std::uint32_t b)
    {
        TEnumSet s;
        s.bits_ = b;
        return s;
    }
    std::uint32_t bits_ = 0;
};
