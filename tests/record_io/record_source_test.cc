// The record source's bulk scan: every way of finding line feeds and
// control bytes gives the same bits (and the same line feeds when control
// bytes are not looked for), and each record learns whether it holds a
// control byte wherever its bytes fall among chunks, batches and reads.
#include "record_io/record_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "record_io/detail/byte_scan.h"
#include "tests/record_io/dribble_source.h"

namespace record_io {
namespace {

using detail::kScanChunk;

// The bits by their definition, one byte at a time.
void reference_scan(const std::string& bytes, std::vector<std::uint64_t>& line_feeds,
                    std::vector<std::uint64_t>& controls) {
  const std::size_t chunks = bytes.size() / kScanChunk;
  line_feeds.assign(chunks, 0);
  controls.assign(chunks, 0);
  for (std::size_t i = 0; i < chunks * kScanChunk; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::uint64_t bit = std::uint64_t{1} << (i % kScanChunk);
    if (byte == '\n') line_feeds[i / kScanChunk] |= bit;
    if ((byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F) {
      controls[i / kScanChunk] |= bit;
    }
  }
}

void expect_every_scan_agrees(const std::string& bytes, const std::string& what) {
  std::vector<std::uint64_t> want_line_feeds;
  std::vector<std::uint64_t> want_controls;
  reference_scan(bytes, want_line_feeds, want_controls);
  const std::size_t chunks = want_line_feeds.size();
  for (const detail::NamedScan& way : detail::available_scans()) {
    std::vector<std::uint64_t> line_feeds(chunks, 0xAAAA);
    std::vector<std::uint64_t> controls(chunks, 0x5555);
    way.scan(bytes.data(), chunks, line_feeds.data(), controls.data());
    EXPECT_EQ(want_line_feeds, line_feeds) << way.name << ": " << what;
    EXPECT_EQ(want_controls, controls) << way.name << ": " << what;
    // Without the controls' array, the line feeds alone.
    std::vector<std::uint64_t> line_feeds_alone(chunks, 0xAAAA);
    way.scan(bytes.data(), chunks, line_feeds_alone.data(), nullptr);
    EXPECT_EQ(want_line_feeds, line_feeds_alone) << way.name << " without controls: " << what;
  }
}

TEST(ByteScan, EveryProcessorOfThisKindRunsThePlainAndSse2Ways) {
  std::vector<std::string> names;
  for (const detail::NamedScan& way : detail::available_scans()) names.emplace_back(way.name);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("plain", names.front());
#if defined(__x86_64__)
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ("sse2", names[1]);
  if (__builtin_cpu_supports("avx2")) {
    EXPECT_EQ(3u, names.size());
    EXPECT_EQ(detail::scan_chunks_avx2, detail::fastest_scan());
  } else {
    EXPECT_EQ(detail::scan_chunks_sse2, detail::fastest_scan());
  }
#endif
}

TEST(ByteScan, EveryByteValueAtEveryPlaceOfTwoChunks) {
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < 2 * kScanChunk; ++at) {
      std::string bytes(2 * kScanChunk, 'a');
      bytes[at] = static_cast<char>(value);
      expect_every_scan_agrees(bytes,
                               "byte " + std::to_string(value) + " at " + std::to_string(at));
    }
  }
}

TEST(ByteScan, RandomBytesOverManyChunks) {
  std::mt19937 random(7);
  // Mostly text, with the bytes the scan looks for and their neighbours.
  const std::string alphabet = std::string("ab \t\n\r\x1f\x7f\x80\xff ") + '\0' + '\x0b';
  for (int trial = 0; trial < 50; ++trial) {
    std::string bytes(kScanChunk * (1 + random() % 70), ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    expect_every_scan_agrees(bytes, "trial " + std::to_string(trial));
  }
}

using record_io_test::DribbleSource;

struct SeenRecord {
  std::string bytes;
  bool controls;
  bool operator==(const SeenRecord&) const = default;
};

std::vector<SeenRecord> read_all(std::unique_ptr<ByteSource> source, bool controls = true) {
  RecordSource in(std::move(source), "standard input");
  in.look_for_control_bytes(controls);
  std::vector<SeenRecord> records;
  while (in.next_record())
    records.push_back({std::string(in.record()), in.record_has_control_bytes()});
  return records;
}

// A record holds a control byte when a byte of it (its CR before the LF
// gone) is below 0x20 and not CR, or is 0x7F.
bool holds_control(const std::string& record) {
  return std::any_of(record.begin(), record.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\r') || byte == 0x7F;
  });
}

TEST(RecordSourceControls, AControlByteAtEveryPlaceOfRecordsOfEveryLength) {
  // Records of lengths about the chunk, the batch (64 chunks) and the
  // first read block (4096 bytes), each once clean and once with a control
  // byte at one place; some end with CR LF, one has a CR inside; the last
  // has no LF.
  std::mt19937 random(11);
  const std::string controls = std::string("\t\x01\x1f\x7f") + '\0';
  std::string text;
  std::vector<SeenRecord> expected;
  for (const std::size_t length :
       {0u, 1u, 5u, 62u, 63u, 64u, 65u, 127u, 128u, 200u, 4095u, 4096u, 4097u, 9000u}) {
    for (int copy = 0; copy < 6; ++copy) {
      std::string record(length, 'x');
      if (copy % 2 == 1 && length > 0) {
        record[random() % length] = controls[random() % controls.size()];
      }
      if (copy == 4 && length > 1) record[length / 2] = '\r';
      expected.push_back({record, holds_control(record)});
      text += record + (copy == 2 ? "\r\n" : "\n");
    }
  }
  text += "last \x02";
  expected.push_back({"last \x02", true});

  EXPECT_EQ(expected, read_all(std::make_unique<MemorySource>(text)));
  for (const std::size_t longest : {1u, 63u, 64u, 65u, 5000u}) {
    EXPECT_EQ(expected, read_all(std::make_unique<DribbleSource>(text, longest, 3))) << longest;
  }
  // A source told not to look for them gives the same records, none of
  // which tells of a control byte.
  for (SeenRecord& record : expected) record.controls = false;
  EXPECT_EQ(expected, read_all(std::make_unique<MemorySource>(text), false));
  EXPECT_EQ(expected, read_all(std::make_unique<DribbleSource>(text, 65, 3), false));
}

TEST(RecordSourceControls, ARewoundSourceFindsTheSameControls) {
  RecordSource in(std::make_unique<MemorySource>("a\tb\nclean\n\x7f"), "standard input");
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(in.next_record());
    EXPECT_TRUE(in.record_has_control_bytes());
    ASSERT_TRUE(in.next_record());
    EXPECT_FALSE(in.record_has_control_bytes());
    ASSERT_TRUE(in.next_record());
    EXPECT_TRUE(in.record_has_control_bytes());
    EXPECT_FALSE(in.next_record());
    EXPECT_EQ(3, in.record_number());
    in.rewind();
  }
}

// The head's 16 columns as text, first column first.
std::string head_text(const RecordSource::Head& head) {
  std::string text;
  for (const std::uint64_t word : {head.first, head.second}) {
    for (int byte = 0; byte < 8; ++byte) text += static_cast<char>(word >> (8 * byte));
  }
  return text;
}

TEST(RecordSourceHead, SixteenColumnsWithBlanksPastTheRecord) {
  // Each record is followed by bytes that must not show through: the next
  // record's, a dropped CR, or the source's last byte.
  const struct {
    std::string line;  // as the file holds it, LF excluded
    std::string head;
  } cases[] = {
      {"", "                "},
      {"C", "C               "},
      {"   10 X", "   10 X         "},
      {"      end", "      end       "},
      {"abcdefg", "abcdefg         "},
      {"abcdefgh", "abcdefgh        "},
      {"abcdefghi", "abcdefghi       "},
      {"abcdefghijklmno", "abcdefghijklmno "},
      {"abcdefghijklmnop", "abcdefghijklmnop"},
      {"abcdefghijklmnopqrstu", "abcdefghijklmnop"},
      {"  1\r", "  1             "},
      {"\t\x01\xe9", "\t\x01\xe9             "},
  };
  std::string text;
  for (const auto& c : cases) text += c.line + "\nZZZZZZZZZZZZZZZZ\n";
  text += "last";  // no LF, and the source's data ends right after it
  for (const std::size_t longest : {std::size_t{1}, std::size_t{7}, text.size()}) {
    RecordSource in(std::make_unique<DribbleSource>(text, longest, 5), "standard input");
    for (const auto& c : cases) {
      ASSERT_TRUE(in.next_record());
      EXPECT_EQ(c.head, head_text(in.record_head())) << "line " << in.record_number();
      ASSERT_TRUE(in.next_record());
    }
    ASSERT_TRUE(in.next_record());
    EXPECT_EQ("last            ", head_text(in.record_head()));
  }
}

}  // namespace
}  // namespace record_io
