#pragma once
// A packed run of bits, most significant bit of each byte first. This is the
// working form of the payload and real-time bit runs; the "0"/"1" text form
// is only produced on request (ToText) for interfaces and tests.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Eight bytes from p as one big-endian number.
inline std::uint64_t LoadBigEndian64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

class BitSeq {
 public:
  BitSeq() = default;
  static BitSeq Zeros(std::size_t bits);
  static BitSeq FromBytes(std::span<const std::uint8_t> bytes);
  // Raises error 5 on a character other than '0' and '1'.
  static BitSeq FromText(std::string_view text);

  std::size_t size() const { return bits_; }
  bool empty() const { return bits_ == 0; }
  void clear() {
    bytes_.clear();
    bits_ = 0;
  }
  void AssignBytes(std::span<const std::uint8_t> bytes);
  // `bits` zero bits, in the memory already held where it suffices.
  void AssignZeros(std::size_t bits);
  void AppendByte(std::uint8_t byte) { AppendBits(byte, 8); }
  // Appends the low `count` bits of value (count <= 32), most significant first.
  void AppendBits(std::uint32_t value, unsigned count);
  void Append(const BitSeq& other);

  // Reads `width` (<= 32) bits from 0-based position pos as an unsigned number.
  // A field reaching past the end is read from the bits that are there (as
  // a shorter number); a field with no bits reads 0.
  std::uint32_t Read(std::size_t pos, unsigned width) const;
  // out[i] = Read(pos + i * step, width) for each i: one field of consecutive
  // samples, read a word at a time.
  void ReadEvery(std::size_t pos, std::size_t step, unsigned width, std::span<std::uint32_t> out) const;

  std::string ToText() const;
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  bool operator==(const BitSeq& other) const = default;

 private:
  // Fields of `width` bits that start before this position lie within the
  // bits, and an eight-byte window within the bytes holds each of them.
  std::size_t WindowedEnd(unsigned width) const;

  std::vector<std::uint8_t> bytes_;  // bits beyond bits_ in the last byte are 0
  std::size_t bits_ = 0;
};

}  // namespace vantrel
