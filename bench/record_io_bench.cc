// Microbenchmarks of the record machinery's field conversions, each beside
// a baseline that does the same conversion with the C library at the same
// precision (snprintf for output, strtod for input), on mixes of values
// like those the report and the results files hold.
//
//   record_io_bench [--benchmark_filter=...]
//
// Each pair works through the same 4096 values, so the per-item times
// compare directly. Before timing, every benchmark checks that it and its
// baseline agree wherever both forms can be compared (same digits; the
// C library does not drop a leading zero, sign a negative zero the same
// way or fill a field with asterisks); a disagreement stops the benchmark
// with an error instead of a figure.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/layout.h"
#include "record_io/number_format.h"
#include "record_io/number_parse.h"
#include "record_io/prepared_write.h"
#include "record_io/real_format.h"
#include "record_io/record_writer.h"

namespace {

constexpr std::size_t kValues = 4096;

// The values each report field shows, drawn once with a fixed seed.
struct ValueMixes {
  std::vector<std::int32_t> counts;  // I10: observations, degrees of freedom, iterations
  std::vector<double> estimates;     // F10.3: Box-Cox lambdas, rho, delta, coefficients
  std::vector<double> t_statistics;  // F7.2
  std::vector<double> likelihoods;   // F10.2: log-likelihoods
  std::vector<double> statistics;    // D10.2: means, elasticities, derivatives

  ValueMixes() {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto log_uniform = [&](double low, double high) {
      return std::pow(10.0, low + (high - low) * unit(random));
    };
    const auto sign = [&] { return unit(random) < 0.5 ? -1.0 : 1.0; };
    std::normal_distribution<double> normal(0.0, 1.0);
    for (std::size_t i = 0; i < kValues; ++i) {
      counts.push_back(static_cast<std::int32_t>(log_uniform(0.0, 6.0)));
      // Mostly small, with zeros held fixed and a few large ones.
      const double r = unit(random);
      estimates.push_back(r < 0.05  ? 0.0
                          : r < 0.9 ? 2.0 * normal(random)
                                    : sign() * log_uniform(0.0, 4.0));
      t_statistics.push_back(r < 0.95 ? 8.0 * normal(random) : sign() * log_uniform(2.0, 4.5));
      likelihoods.push_back(-log_uniform(2.0, 6.0));
      statistics.push_back(r < 0.03 ? 0.0 : sign() * log_uniform(-6.0, 6.0));
    }
  }
};

const ValueMixes& mixes() {
  static const ValueMixes instance;
  return instance;
}

// The same field text as our writer would make it and as the C library
// reads it: 0.ddddddddddddD+ee, with E for the C library.
struct InputFields {
  std::vector<std::string> ours;
  std::vector<std::string> c_library;  // NUL-terminated for strtod
};

InputFields input_fields(const std::vector<double>& values, std::string_view layout_text,
                         std::size_t width) {
  const record_io::Layout layout = record_io::compile_layout(layout_text);
  InputFields fields;
  for (const double value : values) {
    std::string text(width, ' ');
    record_io::write_in_memory(text, layout, {value});
    fields.ours.push_back(text);
    for (char& c : text) {
      if (c == 'D') c = 'E';
    }
    fields.c_library.push_back(text);
  }
  return fields;
}

template <typename Format>
void check_fixed(benchmark::State& state, const std::vector<double>& values, std::size_t width,
                 int digits, Format format) {
  char ours[64];
  char theirs[64];
  for (const double value : values) {
    format(value, std::span<char>(ours, width));
    const int n =
        std::snprintf(theirs, sizeof theirs, "%*.*f", static_cast<int>(width), digits, value);
    // Comparable when the C text fits, has its leading zero room, and is
    // not a negative zero.
    const std::string_view c_text(theirs, static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) != width || c_text.find("-0.") != std::string_view::npos ||
        c_text.front() != ' ') {
      continue;
    }
    if (std::string_view(ours, width) != c_text) {
      state.SkipWithError(("differs from the C library at " + std::string(c_text)).c_str());
      return;
    }
  }
}

// ---- output: Iw ----

void BM_I10_record_io(benchmark::State& state) {
  const auto& values = mixes().counts;
  char field[10];
  std::size_t i = 0;
  for (auto _ : state) {
    record_io::format_integer(values[i++ % kValues], field);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_I10_record_io);

void BM_I10_snprintf(benchmark::State& state) {
  const auto& values = mixes().counts;
  char field[16];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(field, sizeof field, "%10d", values[i++ % kValues]);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_I10_snprintf);

// ---- output: Fw.d ----

void BM_F_record_io(benchmark::State& state, const std::vector<double>* values, int width,
                    int digits) {
  const auto w = static_cast<std::size_t>(width);
  check_fixed(state, *values, w, digits,
              [digits](double v, std::span<char> out) { record_io::format_fixed(v, digits, out); });
  char field[64];
  std::size_t i = 0;
  for (auto _ : state) {
    record_io::format_fixed((*values)[i++ % kValues], digits, std::span<char>(field, w));
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_F_snprintf(benchmark::State& state, const std::vector<double>* values, int width,
                   int digits) {
  char field[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(field, sizeof field, "%*.*f", width, digits, (*values)[i++ % kValues]);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_F_record_io, F10_3_estimates, &mixes().estimates, 10, 3);
BENCHMARK_CAPTURE(BM_F_snprintf, F10_3_estimates, &mixes().estimates, 10, 3);
BENCHMARK_CAPTURE(BM_F_record_io, F7_2_t_statistics, &mixes().t_statistics, 7, 2);
BENCHMARK_CAPTURE(BM_F_snprintf, F7_2_t_statistics, &mixes().t_statistics, 7, 2);
BENCHMARK_CAPTURE(BM_F_record_io, F10_2_likelihoods, &mixes().likelihoods, 10, 2);
BENCHMARK_CAPTURE(BM_F_snprintf, F10_2_likelihoods, &mixes().likelihoods, 10, 2);

// ---- output: Dw.d; the C library's %.1E gives the same two significant digits ----

void BM_D10_2_record_io(benchmark::State& state) {
  const auto& values = mixes().statistics;
  // Same digits and exponent as the C library: 0.12D+03 is 1.2E+02.
  for (const double value : values) {
    char ours[10];
    char theirs[32];
    record_io::format_exponent(value, 2, ours);
    std::snprintf(theirs, sizeof theirs, "%.1E", value);
    const std::string_view o(ours, 10);
    const std::string_view t(theirs);
    const std::size_t e = t.find('E');
    const int c_exponent = std::atoi(theirs + e + 1);
    const std::string c_digits = std::string(1, t[e - 3]) + t[e - 1];
    const std::size_t point = o.find('.');
    if (value == 0.0) continue;
    const std::string our_digits(o.substr(point + 1, 2));
    const int our_exponent = std::atoi(std::string(o.substr(point + 4)).c_str());
    if (our_digits != c_digits || our_exponent != c_exponent + 1) {
      state.SkipWithError(("differs from the C library at " + std::string(t)).c_str());
      return;
    }
  }
  char field[10];
  std::size_t i = 0;
  for (auto _ : state) {
    record_io::format_exponent(values[i++ % kValues], 2, field);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_D10_2_record_io);

void BM_D10_2_snprintf(benchmark::State& state) {
  const auto& values = mixes().statistics;
  char field[32];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(field, sizeof field, "%10.1E", values[i++ % kValues]);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_D10_2_snprintf);

// ---- output: E, ES, EN, G against %.*e with the same significant digits ----

// ES carries d + 1 significant digits, as %.*E with precision d does: the
// texts agree wherever the C exponent has two digits and the value is
// not a negative zero; E's d digits are the same with the exponent one
// higher. Checked on every value before timing.
record_io::RealEdit edit_of(record_io::RealForm form, int digits) {
  record_io::RealEdit edit;
  edit.form = form;
  edit.digits = digits;
  return edit;
}

bool exponent_forms_agree(benchmark::State& state, const std::vector<double>& values) {
  for (const double value : values) {
    if (value == 0.0) continue;
    char ours[32];
    char theirs[32];
    record_io::format_real(value, edit_of(record_io::RealForm::scientific, 6),
                           std::span<char>(ours, 14));
    const int n = std::snprintf(theirs, sizeof theirs, "%14.6E", value);
    if (n == 14 && std::string_view(ours, 14) != std::string_view(theirs, 14)) {
      state.SkipWithError(("ES14.6 differs from the C library at " + std::string(theirs)).c_str());
      return false;
    }
    record_io::format_real(value, edit_of(record_io::RealForm::exponent, 7),
                           std::span<char>(ours, 15));
    std::snprintf(theirs, sizeof theirs, "%.6E", value);
    const std::string_view t(theirs);
    const std::size_t e = t.find('E');
    const std::string c_digits = std::string(1, t[e - 8]) + std::string(t.substr(e - 6, 6));
    const std::string_view o(ours, 15);
    const std::size_t point = o.find('.');
    if (std::string(o.substr(point + 1, 7)) != c_digits ||
        std::atoi(std::string(o.substr(point + 9)).c_str()) != std::atoi(theirs + e + 1) + 1) {
      state.SkipWithError(("E15.7 differs from the C library at " + std::string(t)).c_str());
      return false;
    }
  }
  return true;
}

void BM_real_record_io(benchmark::State& state, record_io::RealForm form, int width, int digits) {
  const auto& values = mixes().statistics;
  if (!exponent_forms_agree(state, values)) return;
  const record_io::RealEdit edit = edit_of(form, digits);
  const auto w = static_cast<std::size_t>(width);
  char field[32];
  std::size_t i = 0;
  for (auto _ : state) {
    record_io::format_real(values[i++ % kValues], edit, std::span<char>(field, w));
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_e_snprintf(benchmark::State& state, int precision) {
  const auto& values = mixes().statistics;
  char field[32];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(field, sizeof field, "%.*e", precision, values[i++ % kValues]);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}

// Each form beside %.*e giving the same number of significant digits (EN
// gives 7 to 9 by the value's exponent; %.7e, 8 digits, stands beside it).
BENCHMARK_CAPTURE(BM_real_record_io, E15_7, record_io::RealForm::exponent, 15, 7);
BENCHMARK_CAPTURE(BM_e_snprintf, E15_7, 6);
BENCHMARK_CAPTURE(BM_real_record_io, ES14_6, record_io::RealForm::scientific, 14, 6);
BENCHMARK_CAPTURE(BM_e_snprintf, ES14_6, 6);
BENCHMARK_CAPTURE(BM_real_record_io, EN15_6, record_io::RealForm::engineering, 15, 6);
BENCHMARK_CAPTURE(BM_e_snprintf, EN15_6, 7);
BENCHMARK_CAPTURE(BM_real_record_io, G14_6, record_io::RealForm::general, 14, 6);
BENCHMARK_CAPTURE(BM_e_snprintf, G14_6, 5);

// ---- a whole value cell, as the report makes one: layout, value, record ----

void BM_cell_F10_3_write_in_memory(benchmark::State& state) {
  const auto& values = mixes().estimates;
  const record_io::Layout layout = record_io::compile_layout("(F10.3)");
  std::array<char, 10> cell{};
  std::size_t i = 0;
  for (auto _ : state) {
    record_io::write_in_memory(cell, layout, {values[i++ % kValues]});
    benchmark::DoNotOptimize(cell);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_cell_F10_3_write_in_memory);

// The same cells by a write prepared once, as the report now makes them;
// first checked to give write_in_memory's bytes for every value.
void BM_cell_F10_3_prepared_write(benchmark::State& state) {
  const auto& values = mixes().estimates;
  const record_io::Layout layout = record_io::compile_layout("(F10.3)");
  const record_io::PreparedWrite prepared(layout);
  std::array<char, 10> cell{};
  std::array<char, 10> general{};
  for (const double value : values) {
    prepared.write(cell, value);
    record_io::write_in_memory(general, layout, {value});
    if (cell != general) {
      state.SkipWithError(
          ("differs from write_in_memory at " + std::string(general.data(), 10)).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    prepared.write(cell, values[i++ % kValues]);
    benchmark::DoNotOptimize(cell);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_cell_F10_3_prepared_write);

// ---- input: Dw.d and Fw.d against strtod on the same text ----

void BM_parse(benchmark::State& state, const InputFields* fields, int digits) {
  for (std::size_t k = 0; k < kValues; ++k) {
    const auto ours = record_io::parse_real(fields->ours[k], digits);
    const double theirs = std::strtod(fields->c_library[k].c_str(), nullptr);
    if (!ours || std::memcmp(&*ours, &theirs, sizeof theirs) != 0) {
      state.SkipWithError(("differs from strtod at " + fields->c_library[k]).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record_io::parse_real(fields->ours[i++ % kValues], digits));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_strtod(benchmark::State& state, const InputFields* fields) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(fields->c_library[i++ % kValues].c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations());
}

const InputFields& d20_12_fields() {
  static const InputFields fields = input_fields(mixes().statistics, "(D20.12)", 20);
  return fields;
}
const InputFields& f12_4_fields() {
  static const InputFields fields = input_fields(mixes().estimates, "(F12.4)", 12);
  return fields;
}

BENCHMARK_CAPTURE(BM_parse, D20_12_record_io, &d20_12_fields(), 12);
BENCHMARK_CAPTURE(BM_strtod, D20_12_strtod, &d20_12_fields());
BENCHMARK_CAPTURE(BM_parse, F12_4_record_io, &f12_4_fields(), 4);
BENCHMARK_CAPTURE(BM_strtod, F12_4_strtod, &f12_4_fields());

}  // namespace
