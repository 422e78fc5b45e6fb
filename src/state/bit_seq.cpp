/*
 * Builds and reads packed bit runs kept as a byte vector plus a bit count, most significant bit
 * first. The constructors assign zero bits or raw bytes, or parse "0"/"1" text one bit at a time
 * through AppendBits. AppendBits opens a fresh zero byte at each byte boundary, so the unused bits
 * of the last byte stay zero. Read and ReadEvery load an eight-byte big-endian window when
 * WindowedEnd says the field and the window both fit, and otherwise build the field byte by byte
 * from the bits that remain.
 */
#include "state/bit_seq.h"

#include <algorithm>

#include "state/errors.h"

namespace vantrel {

BitSeq BitSeq::Zeros(std::size_t bits) {
  BitSeq seq;
  seq.AssignZeros(bits);
  return seq;
}

void BitSeq::AssignZeros(std::size_t bits) {
  // Rounds up to whole bytes: 13 bits take 2 bytes, all zero, so the padding bits are zero as
  // well.
  bytes_.assign((bits + 7) / 8, 0);
  bits_ = bits;
}

BitSeq BitSeq::FromBytes(std::span<const std::uint8_t> bytes) {
  BitSeq seq;
  seq.AssignBytes(bytes);
  return seq;
}

BitSeq BitSeq::FromText(std::string_view text) {
  BitSeq seq;
  for (char c : text) {
    // Any other character raises, whitespace included; empty text gives an empty sequence.
    if (c != '0' && c != '1') throw VantrelError(kErrInvalidArgument, "Invalid procedure call or argument");
    seq.AppendBits(c == '1' ? 1u : 0u, 1);
  }
  return seq;
}

void BitSeq::AssignBytes(std::span<const std::uint8_t> bytes) {
  bytes_.assign(bytes.begin(), bytes.end());
  bits_ = bytes.size() * 8;
}

void BitSeq::AppendBits(std::uint32_t value, unsigned count) {
  // i runs from count - 1 down to 0, so the highest of the count bits is appended first; a count
  // of 0 appends nothing.
  for (unsigned i = count; i-- > 0;) {
    const std::size_t bit = bits_ % 8;
    if (bit == 0) bytes_.push_back(0);
    // Example: with bits_ = 10, bit is 2 and the mask is 0x20, the third bit of the new last byte.
    if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> bit);
    ++bits_;
  }
}

void BitSeq::Append(const BitSeq& other) {
  // On a byte boundary the other's bytes can be copied as they are, because its padding bits are
  // already zero.
  if (bits_ % 8 == 0) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    bits_ += other.bits_;
    return;
  }
  const std::size_t whole = other.bits_ / 8;
  for (std::size_t i = 0; i < whole; ++i) AppendBits(other.bytes_[i], 8);
  const unsigned rest = static_cast<unsigned>(other.bits_ % 8);
  // Example: for an 11-bit other, one whole byte is appended, then its second byte >> 5 gives the
  // top 3 bits.
  if (rest) AppendBits(other.bytes_[whole] >> (8 - rest), rest);
}

namespace {

// The `width` bits at position pos of bytes, read from the eight-byte
// big-endian window that starts in pos's byte.
std::uint32_t ReadWindow(const std::uint8_t* bytes, std::size_t pos, unsigned width) {
  const std::uint64_t window = LoadBigEndian64(bytes + pos / 8);
  // The left shift drops the bits before pos and the right shift keeps width bits. Width must be
  // 1..32, because width 0 would shift by 64. Example: pos 13, width 5 loads from byte 1 and
  // shifts left 5, then right 59.
  return static_cast<std::uint32_t>((window << (pos % 8)) >> (64 - width));
}

}  // namespace

std::size_t BitSeq::WindowedEnd(unsigned width) const {
  if (bytes_.size() < 8 || bits_ < width) return 0;
  // A window at pos needs byte pos/8 + 7, so pos < (size - 7) * 8, and the field needs pos + width
  // <= bits_. Example: 10 bytes, 80 bits, width 12 gives min(24, 69) = 24.
  return std::min((bytes_.size() - 7) * 8, bits_ - width + 1);
}

std::uint32_t BitSeq::Read(std::size_t pos, unsigned width) const {
  if (width == 0) return 0;
  if (pos < WindowedEnd(width)) return ReadWindow(bytes_.data(), pos, width);  // the usual case
  if (pos >= bits_) return 0;
  const std::size_t avail = std::min<std::size_t>(width, bits_ - pos);
  const std::size_t first = pos / 8;
  const std::size_t last = (pos + avail - 1) / 8;
  std::uint64_t acc = 0;
  // pos % 8 + width is at most 39 bits, so at most 5 bytes are gathered and they fit in acc.
  for (std::size_t i = first; i <= last; ++i) acc = (acc << 8) | bytes_[i];
  // Example: pos 77, width 12, bits_ 80 gives avail 3, one byte, shift 8 - 5 - 3 = 0 and mask 7.
  const std::size_t shift = (last - first + 1) * 8 - (pos % 8) - avail;
  const std::uint64_t mask = (std::uint64_t{1} << avail) - 1;
  return static_cast<std::uint32_t>((acc >> shift) & mask);
}

void BitSeq::ReadEvery(std::size_t pos, std::size_t step, unsigned width, std::span<std::uint32_t> out) const {
  // The fields that start before WindowedEnd, the first `windowed` ones, are
  // read from their eight-byte windows without further checks.
  const std::size_t end = width == 0 ? 0 : WindowedEnd(width);
  std::size_t windowed = 0;
  // Counts the i with pos + i * step < end. Example: end 24, pos 4, step 8 gives 19 / 8 + 1 = 3
  // fields, at 4, 12 and 20. A step of 0 reads the same field every time.
  if (pos < end) windowed = step == 0 ? out.size() : std::min(out.size(), (end - pos - 1) / step + 1);
  if (step % 8 == 0 && windowed > 0) {
    // Every field sits at the same bits of its window: one shift and a mask.
    const std::uint8_t* window = bytes_.data() + pos / 8;
    // With step a multiple of 8, every field has the same pos % 8, so one right shift serves all
    // of them.
    const unsigned right = 64 - pos % 8 - width;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    for (std::size_t i = 0; i < windowed; ++i, window += step / 8)
      out[i] = static_cast<std::uint32_t>((LoadBigEndian64(window) >> right) & mask);
  } else {
    for (std::size_t i = 0; i < windowed; ++i) out[i] = ReadWindow(bytes_.data(), pos + i * step, width);
  }
  for (std::size_t i = windowed; i < out.size(); ++i) out[i] = Read(pos + i * step, width);  // those near the end
}

std::string BitSeq::ToText() const {
  std::string text(bits_, '0');
  for (std::size_t i = 0; i < bits_; ++i)
    if (bytes_[i / 8] & (0x80u >> (i % 8))) text[i] = '1';
  return text;
}

}  // namespace vantrel
