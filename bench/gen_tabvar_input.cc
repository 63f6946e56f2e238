// Writes, into the current directory, the largest input tabvar's tables
// allow, for timing a whole run:
//
//   gen_tabvar_input          writes stdin.txt, definitions.txt and
//                             variant01.txt ... variant10.txt
//   cd DIR && tabvar < stdin.txt
//
// 10 variants, 350 categories in 35 blocks of 10, 5 heteroskedasticity
// variables, 10 matrices, 10 LAMBDA(X) groups, every statistic selected
// (NSTAT = 9*1), in English. Every variant has a BETA record for every
// category, lists every matrix, has the five DELTA groups, a LAMBDA(Y)
// record and ten LAMBDA(X) groups, so every table is full. The records
// are written with the layouts tabvar reads them with; values come from a
// fixed seed, so the files are the same on every run.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace {

using record_io::compile_layout;
using record_io::Layout;
using record_io::Value;

constexpr int kVariants = 10;
constexpr int kBlocks = 35;
constexpr int kCategoriesPerBlock = 10;
constexpr int kCategories = kBlocks * kCategoriesPerBlock;
constexpr int kHeteroskedasticity = 5;
constexpr int kMatrices = 10;
constexpr int kGroups = 10;

// An 8-character name: a prefix and a number, blank-padded.
std::string name(const char* prefix, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%d", prefix, number);
  std::string padded(text);
  padded.resize(8, ' ');
  return padded;
}

std::string description(const char* what, int number) {
  std::string text = std::string(what) + " " + std::to_string(number);
  text.resize(35, ' ');
  return text;
}

// A character value for a write: the string outlives the write call.
std::string_view text(const std::string& value) {
  return value;
}

// One file written through the record writer, closed when done.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)),
        sink_(fd_, path),
        writer_(sink_) {
    if (fd_ < 0) throw std::runtime_error("cannot create " + path);
  }
  ~OutputFile() {
    writer_.flush();
    ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(const Layout& layout, std::initializer_list<Value> values) {
    record_io::write_records(writer_, layout, values);
  }

 private:
  int fd_;
  record_io::FdSink sink_;
  record_io::RecordWriter writer_;
};

class Values {
 public:
  Values() : random_(19700101) {}
  // A statistic of any size and sign, as the results hold them.
  double statistic() { return sign() * std::pow(10.0, uniform(-4.0, 4.0)); }
  double estimate() { return uniform(-3.0, 3.0); }
  double t_statistic() { return uniform(-25.0, 25.0); }
  double correlation() { return uniform(-1.0, 1.0); }
  int status() { return uniform(0.0, 1.0) < 0.8 ? 1 : 0; }

 private:
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  double sign() { return uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; }
  std::mt19937_64 random_;
};

std::string category_name(int k) {
  return name("X", k);
}
std::string matrix_name(int j) {
  return name("R", j);
}
// The heteroskedasticity variables are categories of the last block.
std::string hetero_name(int m) {
  return category_name(kCategories - kHeteroskedasticity + m);
}
std::string variant_file(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "variant%02d.txt", i);
  return text;
}

void write_standard_input() {
  OutputFile out("stdin.txt");
  const Layout line = compile_layout("(A100)");
  const Layout name8 = compile_layout("(A8)");
  const std::string card =
      " &CARD NSTAT=9*1, NLIST=0, NVS=1, NDT=" + std::to_string(kHeteroskedasticity) +
      ", NEQ=" + std::to_string(kVariants) + ", NMATR=" + std::to_string(kMatrices) +
      ", NBLOC=" + std::to_string(kBlocks) + " /";
  out.write(compile_layout("(A" + std::to_string(card.size()) + ")"), {text(card)});
  // Variant i expresses its rates of substitution against category i.
  for (int i = 1; i <= kVariants; ++i) out.write(name8, {text(category_name(i))});
  for (int m = 1; m <= kHeteroskedasticity; ++m) out.write(name8, {text(hetero_name(m))});
  // A file name stands from position 1: padded to the field, not right-justified in it.
  const auto file_name = [](std::string name) {
    name.resize(100, ' ');
    return name;
  };
  out.write(line, {text(file_name("definitions.txt"))});
  for (int i = 1; i <= kVariants; ++i) out.write(line, {text(file_name(variant_file(i)))});
}

void write_definitions() {
  OutputFile out("definitions.txt");
  const Layout record = compile_layout("(I2,A8,A35,A35)");
  const Layout separator = compile_layout("(2X,A8)");
  const Layout matrix = compile_layout("(2X,A8,A35,A35)");
  int k = 0;
  for (int b = 1; b <= kBlocks; ++b) {
    out.write(record, {b, text(name("BLOCK", b)), text(description("Variable", b)),
                       text(description("Variable", b))});
    for (int c = 0; c < kCategoriesPerBlock; ++c) {
      ++k;
      const int type = c % 5 == 1 ? 2 : c % 5 == 2 ? 3 : 1;
      out.write(record, {type, text(category_name(k)), text(description("Cat\xE9gorie", k)),
                         text(description("Category", k))});
    }
    out.write(record, {0, text(std::string(8, ' ')), text(std::string(35, ' ')),
                       text(std::string(35, ' '))});
  }
  out.write(separator, {text("MATRICES")});
  for (int j = 1; j <= kMatrices; ++j) {
    out.write(matrix, {text(matrix_name(j)), text(description("Matrice", j)),
                       text(description("Matrix", j))});
  }
}

void write_variant(int i, Values& values) {
  OutputFile out(variant_file(i));
  const Layout identification = compile_layout("(A8,2X,A9,I4)");
  const Layout counts = compile_layout("(8I5)");
  const Layout beta = compile_layout("(A8,2X,I2,D20.12,A3,4F12.4,/,4D20.12)");
  const Layout delta = compile_layout("(A8,2X,I2,D20.12,I3,4F12.4,/,4D20.12)");
  const Layout matrix = compile_layout("(A8)");
  const Layout rho = compile_layout("(3X,I1,D20.12,3X,2F12.4)");
  const Layout pi = compile_layout("(3X,I1,D20.12,I3,4F12.4)");
  const Layout lambda = compile_layout("(10X,I2,D20.12,I3,2F12.4)");
  const Layout general = compile_layout("(6F12.3)");
  const Layout means = compile_layout("(2D20.12)");

  char variant_name[16];
  std::snprintf(variant_name, sizeof variant_name, "VARIANT%02d", i);
  out.write(identification, {text(name("LOGY", i)), text(variant_name), 100 + i});
  out.write(counts, {5000 + i, 0, kCategories - 1, kMatrices, kHeteroskedasticity, 0, 1, kGroups});
  for (int k = 1; k <= kCategories; ++k) {
    const std::string code = k % 7 == 0 ? " nl" : "   ";
    out.write(beta,
              {text(category_name(k)), 1 + k % kGroups, values.estimate(), text(code), 0.0,
               values.t_statistic(), values.correlation(), values.correlation(), values.statistic(),
               values.statistic(), values.statistic(), values.statistic()});
  }
  for (int j = 1; j <= kMatrices; ++j) out.write(matrix, {text(matrix_name(j))});
  for (int j = 1; j <= kMatrices; ++j) {
    out.write(rho, {0, values.estimate(), 0.0, values.t_statistic()});
  }
  for (int j = 1; j <= kMatrices; ++j) {
    out.write(pi, {0, values.estimate(), values.status(), 0.0, 0.0, values.t_statistic(),
                   values.t_statistic()});
  }
  for (int m = 1; m <= kHeteroskedasticity; ++m) {
    out.write(delta,
              {text(hetero_name(m)), 0, values.estimate(), values.status(), 0.0,
               values.t_statistic(), values.correlation(), values.correlation(), values.statistic(),
               values.statistic(), values.statistic(), values.statistic()});
    out.write(lambda,
              {0, values.estimate(), values.status(), values.t_statistic(), values.t_statistic()});
  }
  out.write(lambda, {i % 2, values.estimate(), values.status(), values.t_statistic(),
                     values.t_statistic()});
  for (int g = 1; g <= kGroups; ++g) {
    out.write(lambda,
              {0, values.estimate(), values.status(), values.t_statistic(), values.t_statistic()});
  }
  out.write(general, {-12345.678 - i, 0.5, 0.49, 0.6, 0.59, 0.01});
  out.write(means, {values.statistic(), values.statistic()});
}

}  // namespace

int main() {
  try {
    write_standard_input();
    write_definitions();
    Values values;
    for (int i = 1; i <= kVariants; ++i) write_variant(i, values);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gen_tabvar_input: %s\n", error.what());
    return 1;
  }
  return 0;
}
