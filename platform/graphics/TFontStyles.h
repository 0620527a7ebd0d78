/*
 * A set of four flags packed into one byte, with each style's enumerator value as its bit
 * position, plus set union (+), difference (-) and intersection (*).
 */
#pragma once
// The style set of a font: any combination of bold, italic, underline and
// strike-out.
#include <cstdint>
#include <initializer_list>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> values)
    {
        for (TFontStyle v : values)
            bits_ |= bit(v);
    }

    constexpr bool Contains(TFontStyle v) const { return (bits_ & bit(v)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(TFontStyle v) { bits_ |= bit(v); }
    // The complement is cast back to a byte because ~ works on the promoted int.
    constexpr void Exclude(TFontStyle v) { bits_ &= static_cast<std::uint8_t>(~bit(v)); }
    constexpr std::uint8_t Bits() const { return bits_; }

    constexpr TFontStyles operator+(TFontStyles o) const { return fromBits(bits_ | o.bits_); }
    constexpr TFontStyles operator-(TFontStyles o) const { return fromBits(bits_ & ~o.bits_); }
    constexpr TFontStyles operator*(TFontStyles o) const { return fromBits(bits_ & o.bits_); }
    constexpr bool operator==(const TFontStyles&) const = default;

private:
    // fsBold is bit 0 and fsStrikeOut bit 3, so {fsBold, fsUnderline} has Bits() 0x05.
    static constexpr std::uint8_t bit(TFontStyle v) { return static_cast<std::uint8_t>(1u << v); }
    static constexpr TFontStyles fromBits(unsigned b)
    {
        TFontStyles s;
        s.bits_ = static_cast<std::uint8_t>(b);
        return s;
    }
    std::uint8_t bits_ = 0;
};
