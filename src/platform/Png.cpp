/*
 * Encodes a bitmap as a PNG in memory and optionally writes it to a file. EncodePng filters each
 * row with the Paeth predictor, passes all rows through Deflate as a single block, adds the zlib
 * header and Adler checksum, and wraps the result in chunks that carry their own CRC. Deflate
 * favours speed: it uses the fixed Huffman codes and remembers one earlier position per hash. An
 * empty bitmap encodes to an empty vector, which WritePng reports as an error.
 */
#include "platform/Png.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Divides by the CRC-32 polynomial in its bit-reversed form, which is why the bits shift
    // right.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

// Returns the running value without the final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xffffffffu) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
  return crc;
}

std::uint32_t Adler(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    // 5552 bytes is the most that can be summed before the 32-bit sums need reducing.
    const std::size_t end = std::min(data.size(), i + 5552);
    for (; i < end; ++i) {
      a += data[i];
      b += a;
    }
    // 65521 is the largest prime below 65536, so each reduced sum fits its 16-bit half of the
    // result.
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

// PNG and zlib checksums store the high byte first: 0x0102 goes out as 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

// Bits go out least significant first; Huffman codes are reversed to match.
class BitWriter {
public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // At most 31 bits are waiting on entry, so up to 32 more fit in the 64-bit store. The value must
  // have no bits set above count, or they would spoil what follows. Putting 1 in one bit and then
  // 1 in two bits leaves binary 011.
  void Put(std::uint32_t bits, int count) {
    acc_ |= static_cast<std::uint64_t>(bits) << used_;
    used_ += count;
    if (used_ >= 32) {
      const std::size_t at = out_.size();
      out_.resize(at + 4);
      const auto word = static_cast<std::uint32_t>(acc_);
      std::memcpy(out_.data() + at, &word, 4);  // little-endian, as the bit order wants
      acc_ >>= 32;
      used_ -= 32;
    }
  }
  // Fills the last byte with zero bits. With 11 bits waiting, two bytes go out and used_ ends at
  // -5, hence the reset.
  void Flush() {
    for (; used_ > 0; used_ -= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_));
      acc_ >>= 8;
    }
    acc_ = 0;
    used_ = 0;
  }

private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t acc_ = 0;
  int used_ = 0;
};

// Code 1 of length 5 becomes 16, so its highest bit is the first to be written.
std::uint32_t Reverse(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed codes of deflate, with every length and distance's symbol looked up ahead.
struct FixedCodes {
  std::array<std::uint32_t, 288> litCode{};
  std::array<int, 288> litLength{};
  std::array<std::uint32_t, 30> distCode{};
  std::array<std::uint8_t, 259> lengthSymbol{};  // by match length
  std::array<std::uint8_t, 512> distSymbol{};    // by distance - 1 below 256, else 256 + ((distance - 1) >> 7)
  FixedCodes() {
    for (int s = 0; s < 288; ++s) {
      const auto u = static_cast<std::uint32_t>(s);
      // The format fixes these four ranges. Symbol 65 gets the 8-bit code 0x71, and the
      // end-of-block symbol 256 gets seven zero bits.
      const int len = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      const std::uint32_t code = s < 144 ? 0x30 + u : s < 256 ? 0x190 + (u - 144) : s < 280 ? u - 256 : 0xc0 + (u - 280);
      litCode[static_cast<std::size_t>(s)] = Reverse(code, len);
      litLength[static_cast<std::size_t>(s)] = len;
    }
    for (int d = 0; d < 30; ++d) distCode[static_cast<std::size_t>(d)] = Reverse(static_cast<std::uint32_t>(d), 5);
    // Symbol s only moves forward as the length grows. Length 20 lands on index 12, whose base is
    // 19; length 258 has the last index to itself, with no extra bits.
    for (int len = 3, s = 0; len <= 258; ++len) {
      while (s < 28 && kLengthBase[s + 1] <= len) ++s;
      lengthSymbol[static_cast<std::size_t>(len)] = static_cast<std::uint8_t>(s);
    }
    auto symbolOf = [](int distance) {
      int s = 29;
      while (kDistBase[s] > distance) --s;
      return static_cast<std::uint8_t>(s);
    };
    for (int d = 1; d <= 256; ++d) distSymbol[static_cast<std::size_t>(d - 1)] = symbolOf(d);
    // Above 256 each symbol's range starts one past a multiple of 128, so a block of 128 distances
    // shares one symbol. Distance 1000 falls in block 7, looked up as 897, which gives symbol 19.
    // Blocks 0 and 1 are covered by the first half of the table.
    for (int i = 2; i < 256; ++i) distSymbol[256 + static_cast<std::size_t>(i)] = symbolOf((i << 7) + 1);
  }
  int DistanceSymbol(int distance) const {
    const int d = distance - 1;
    return distSymbol[static_cast<std::size_t>(d < 256 ? d : 256 + (d >> 7))];
  }
};

void Deflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
  static const FixedCodes codes;
  BitWriter bits(out);
  bits.Put(1, 1);  // the final block
  bits.Put(1, 2);  // fixed codes
  auto literal = [&](int s) { bits.Put(codes.litCode[static_cast<std::size_t>(s)], codes.litLength[static_cast<std::size_t>(s)]); };

  constexpr int kHashBits = 16, kWindow = 32768, kMaxMatch = 258;
  // Holds the latest position seen for each hash, with -1 for none.
  std::vector<std::int32_t> head(1u << kHashBits, -1);
  const std::size_t n = in.size();
  auto hash = [&](std::size_t i) {
    std::uint32_t v;
    std::memcpy(&v, &in[i], 4);
    // The multiplication mixes all four bytes into the top 16 bits, which index head.
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  std::size_t i = 0;
  while (i < n) {
    int length = 0, distance = 0;
    // The hash reads four bytes, so the last three positions of the input can only be literals or
    // the tail of a match.
    if (i + 4 <= n) {
      const std::uint32_t h = hash(i);
      const std::int32_t candidate = head[h];
      head[h] = static_cast<std::int32_t>(i);
      // Different bytes can share a hash, so the four bytes are compared as well. Older candidates
      // are overwritten, which may miss a longer match but keeps the search to one comparison.
      if (candidate >= 0 && i - static_cast<std::size_t>(candidate) <= kWindow &&
          std::memcmp(&in[static_cast<std::size_t>(candidate)], &in[i], 4) == 0) {
        const std::size_t limit = std::min<std::size_t>(kMaxMatch, n - i);
        // A match may run into the bytes it is producing. Ten equal bytes become one literal and a
        // match of length 9 at distance 1.
        std::size_t len = 4;
        while (len < limit && in[static_cast<std::size_t>(candidate) + len] == in[i + len]) ++len;
        length = static_cast<int>(len);
        distance = static_cast<int>(i - static_cast<std::size_t>(candidate));
      }
    }
    if (length == 0) {
      literal(in[i]);
      ++i;
      continue;
    }
    const int ls = codes.lengthSymbol[static_cast<std::size_t>(length)];
    literal(257 + ls);
    // Length 20 is sent as symbol 269 followed by 1 in two extra bits, the amount above the base
    // of 19.
    bits.Put(static_cast<std::uint32_t>(length - kLengthBase[ls]), kLengthExtra[ls]);
    const int ds = codes.DistanceSymbol(distance);
    bits.Put(codes.distCode[static_cast<std::size_t>(ds)], 5);
    // Distance 1000 has base 769, so 231 follows in eight extra bits.
    bits.Put(static_cast<std::uint32_t>(distance - kDistBase[ds]), kDistExtra[ds]);
    // Short matches add their positions to the search; long runs are found again from
    // their start, as zlib's fast levels do.
    if (length <= 8)
      for (std::size_t k = i + 1; k < i + static_cast<std::size_t>(length) && k + 4 <= n; ++k)
        head[hash(k)] = static_cast<std::int32_t>(k);
    i += static_cast<std::size_t>(length);
  }
  // The decoder needs this symbol to know the block is over, even after the last byte of input.
  literal(256);  // end of block
  bits.Flush();
}

// Predicts a byte from its left, upper and upper-left neighbours, taking the one nearest to a + b
// - c. For 10, 20 and 12 the estimate is 18, so 20 wins. Ties go to left, then up; a decoder
// relies on that same order.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& b) {
  if (b.empty()) return {};
  bool opaque = true;
  // One pixel that is not fully opaque is enough to store alpha for the whole picture.
  for (std::uint32_t p : b.pixels) opaque = opaque && AlphaOf(p) == 255;
  const int channels = opaque ? 3 : 4;
  const std::size_t stride = static_cast<std::size_t>(b.width) * channels;

  // Rows as bytes, each after its filter byte, Paeth-filtered against the row above.
  // Both rows carry `channels` zero bytes in front, so the left edge needs no test.
  const std::size_t c = static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> raw(stride + c, 0), above(stride + c, 0);
  std::vector<std::uint8_t> filtered((stride + 1) * static_cast<std::size_t>(b.height));
  std::uint8_t* f = filtered.data();
  for (int y = 0; y < b.height; ++y) {
    std::uint8_t* q = raw.data() + c;
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t p = b.at(x, y);
      *q++ = RedOf(p);
      *q++ = GreenOf(p);
      *q++ = BlueOf(p);
      if (!opaque) *q++ = AlphaOf(p);
    }
    *f++ = 4;
    const std::uint8_t *left = raw.data(), *upLeft = above.data();
    const std::uint8_t *r = left + c, *u = upLeft + c;
    // The difference wraps modulo 256, as the decoder's addition does: 5 with a prediction of 10
    // is stored as 251.
    for (std::size_t i = 0; i < stride; ++i) *f++ = static_cast<std::uint8_t>(r[i] - Paeth(left[i], u[i], upLeft[i]));
    // This row becomes the one above. The old buffer is overwritten next time except for its
    // leading zeros, which must stay zero.
    std::swap(raw, above);
  }

  std::vector<std::uint8_t> idat{0x78, 0x01};  // zlib header: deflate, 32 KiB window, no dictionary
  Deflate(filtered, idat);
  // The checksum covers the filtered bytes before compression and is added after the deflate data.
  Put32(idat, Adler(filtered));

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(b.width));
  Put32(ihdr, static_cast<std::uint32_t>(b.height));
  // Eight bits per channel, then colour type 2 (RGB) or 6 (RGBA); the zeros select deflate, the
  // standard filters and no interlacing.
  ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", idat);
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
  if (bitmap.empty()) {
    error = "nothing to write";
    return false;
  }
  const std::vector<std::uint8_t> png = EncodePng(bitmap);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes buffered bytes and can fail even when fwrite took them all, so both results
  // count. The file is closed after a short write too.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) error = "the file could not be written in full";
  return written && closed;
}

}  // namespace engine
