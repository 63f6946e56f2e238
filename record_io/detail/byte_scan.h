// Finding line feeds and control bytes in bulk, for the record source.
// Three ways give the same bits: plain integers anywhere, SSE2 (every
// x86-64 processor) and AVX2 where the processor has it, chosen at run
// time so that one build serves every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace record_io::detail {

// Bytes looked at per bit mask.
inline constexpr std::size_t kScanChunk = 64;

// Scans `chunks` whole chunks from `bytes` on (reads exactly chunks *
// kScanChunk bytes). For chunk k, bit i of line_feeds[k] and controls[k]
// tells of its byte i: a line feed; a control byte, which is one below
// 0x20 other than line feed and carriage return (a tab is one), or 0x7F.
// `controls` may be null: only line feeds are looked for.
using ChunkScan = void (*)(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                           std::uint64_t* controls);

void scan_chunks_plain(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                       std::uint64_t* controls);
#if defined(__x86_64__)
void scan_chunks_sse2(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                      std::uint64_t* controls);
void scan_chunks_avx2(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                      std::uint64_t* controls);
#endif

struct NamedScan {
  std::string_view name;
  ChunkScan scan;
};

// The scans this processor runs, the plainest first.
std::span<const NamedScan> available_scans();
// The widest of them.
ChunkScan fastest_scan();

}  // namespace record_io::detail
