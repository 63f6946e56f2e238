// The record source and the reads of numtab's source line: each way of
// scanning for line feeds, and reading in place against copying fields
// into variables, over the same 4 MB of fixed-form lines.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "record_io/detail/byte_scan.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "record_io/record_source.h"

namespace {

// Lines of 0 to 72 columns, some labelled, some comments, as sources are.
const std::string& source_text() {
  // The text is built once and shared by every benchmark, and the fixed seed of 42 gives each run
  // the same bytes.
  static const std::string text = [] {
    std::mt19937 random(42);
    std::string bytes;
    // 4u << 20 is 4 MiB; the loop stops only after a line takes the text past it, so the text ends
    // slightly longer.
    while (bytes.size() < (4u << 20)) {
      // A kind of 0 (one in ten) gives a comment line, 1 a labelled line, and any other kind six
      // blanks; the last two then get 0 to 59 letters.
      const unsigned kind = random() % 10;
      if (kind == 0) {
        bytes += "C     A COMMENT LINE";
      } else {
        bytes += kind == 1 ? "  100 " : "      ";
        for (unsigned i = random() % 60; i > 0; --i)
          bytes += static_cast<char>('A' + random() % 26);
      }
      bytes += '\n';
    }
    return bytes;
  }();
  return text;
}

void BM_scan(benchmark::State& state, std::size_t way) {
  const auto scans = record_io::detail::available_scans();
  // Skips with an error when fewer scans are available than this index needs.
  if (way >= scans.size()) {
    state.SkipWithError("this processor lacks the instructions");
    return;
  }
  const std::string& text = source_text();
  // Only whole chunks are scanned, so a partial chunk at the end is never read.
  const std::size_t chunks = text.size() / record_io::detail::kScanChunk;
  std::vector<std::uint64_t> line_feeds(chunks);
  std::vector<std::uint64_t> controls(chunks);
  for (auto _ : state) {
    scans[way].scan(text.data(), chunks, line_feeds.data(), controls.data());
    benchmark::DoNotOptimize(line_feeds.data());
    benchmark::DoNotOptimize(controls.data());
  }
  // The byte count assumes 64 bytes per chunk.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunks * 64));
}
BENCHMARK_CAPTURE(BM_scan, plain, 0);
BENCHMARK_CAPTURE(BM_scan, sse2, 1);
BENCHMARK_CAPTURE(BM_scan, avx2, 2);

// A fresh source is built on each call, so every iteration reads the text from its first line.
record_io::RecordSource source() {
  return record_io::RecordSource(std::make_unique<record_io::MemorySource>(source_text()),
                                 "standard input");
}

// numtab's fields of every line: label, continuation, columns 7-11 and 12-72.
void BM_lines_copied(benchmark::State& state) {
  // 5+1+5+61 = 72 columns, matching the longest line.
  const record_io::Layout layout = record_io::compile_layout("(A5,A1,A5,A61)");
  std::array<char, 5> label{};
  std::array<char, 1> continuation{};
  std::array<char, 5> head{};
  std::array<char, 61> rest{};
  const std::array<record_io::Target, 4> targets{label, continuation, head, rest};
  const record_io::PreparedRead read(layout, targets);
  std::int64_t lines = 0;
  for (auto _ : state) {
    record_io::RecordSource in = source();
    // Reading stops at the first result other than done, such as the allowed end of input.
    while (record_io::read_records(in, read, record_io::EndOfInput::allowed) ==
           record_io::ReadResult::done) {
      benchmark::DoNotOptimize(label);
      benchmark::DoNotOptimize(head);
      ++lines;
    }
  }
  // The lines are counted over all iterations, so this is the total number of lines read.
  state.SetItemsProcessed(lines);
}
BENCHMARK(BM_lines_copied);

void BM_lines_in_place(benchmark::State& state) {
  const record_io::InPlaceFields fields(record_io::compile_layout("(A5,A1,A5,A61)"));
  std::int64_t lines = 0;
  for (auto _ : state) {
    record_io::RecordSource in = source();
    // Fields 0 and 2 are the label and columns 7-11, the same two fields the copying read keeps.
    while (record_io::read_in_place(in, record_io::EndOfInput::allowed)) {
      const record_io::FieldText label = fields.text(in, 0);
      const record_io::FieldText head = fields.text(in, 2);
      benchmark::DoNotOptimize(label[0]);
      benchmark::DoNotOptimize(head == "end  ");
      ++lines;
    }
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK(BM_lines_in_place);

}  // namespace
