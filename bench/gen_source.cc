// Writes a synthetic fixed-form source of about BYTES bytes to standard
// output, for timing numtab on inputs far larger than any real test file.
//
//   gen_source BYTES [SEED] > source.f
//
// The text imitates an old scientific code base: modules of 50 to 3000
// lines, each opened by a SUBROUTINE, FUNCTION or PROGRAM line and closed
// by a lower-case end line; 5 to 15% of the lines of a module labelled
// (DO targets, CONTINUE, FORMAT, GOTO targets), comment lines in every
// style the label test knows (C, c, *), continuation lines, blank lines,
// a few tab-indented lines, and whole modules carrying sequence numbers
// in columns 73-80. The same BYTES and SEED always give the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// splitmix64: tiny, fast and good enough to make text look irregular.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high].
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
  // True with probability percent / 100.
  bool chance(double percent) { return static_cast<double>(next() % 1000000) < percent * 10000.0; }
  template <std::size_t N>
  std::string_view pick(const std::string_view (&choices)[N]) {
    return choices[next() % N];
  }

 private:
  std::uint64_t state_;
};

constexpr std::string_view kNames[] = {
    "X",     "Y",     "Z",     "A",    "B",     "C",     "I",     "J",     "K",
    "N",     "M",     "NOBS",  "BETA", "SIGMA", "RHO",   "DELTA", "XLAM",  "YLAM",
    "RESID", "WORK",  "DERIV", "GRAD", "HESS",  "TSTAT", "SUMSQ", "VAR",   "COV",
    "ITER",  "NITER", "TOL",   "EPS",  "XMEAN", "YMEAN", "TEMP",  "SCALE", "NCAT",
    "NVAR",  "LIKE",  "FVAL",  "STEP", "ALPHA", "COEF",  "MATR",  "IPIV",  "INFO"};
constexpr std::string_view kRoutines[] = {"BOXCOX", "LIKFUN", "GRADNT", "HESSIN", "MATINV",
                                          "SOLVE",  "READIN", "REPORT", "TRANSF", "AUTOCR",
                                          "HETERO", "DERIVE", "SEARCH", "STATIS", "OUTPUT"};
constexpr std::string_view kOperators[] = {" + ", " - ", "*", "/", "**"};
constexpr std::string_view kRelations[] = {".GT.", ".LT.", ".EQ.", ".NE.", ".GE.", ".LE."};
constexpr std::string_view kCommentWords[] = {
    "COMPUTE THE", "LOOP OVER THE", "INITIALISE", "CHECK",      "UPDATE THE",
    "SCALE",       "TRANSFORM",     "NORMALISE",  "ACCUMULATE", "STORE"};

class SourceWriter {
 public:
  SourceWriter(std::uint64_t seed, std::FILE* out) : random_(seed), out_(out) {
    block_.reserve(kBlock + 256);
  }

  std::uint64_t written() const { return written_; }

  void module() {
    const int lines = random_.between(50, 3000);
    const double labelled = random_.between(50, 150) / 10.0;  // percent
    const double comments = random_.between(5, 25);
    const double continued = random_.between(2, 8);
    sequence_numbers_ = random_.chance(15);
    sequence_ = 0;
    opening_line();
    for (int i = 2; i < lines; ++i) body_line(labelled, comments, continued);
    line_.assign("      end");
    finish_line();
  }

  void flush() {
    std::fwrite(block_.data(), 1, block_.size(), out_);
    block_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  void opening_line() {
    line_.assign("      ");
    switch (random_.between(0, 5)) {
      case 0:
        line_ += "PROGRAM ";
        break;
      case 1:
        line_ += "DOUBLE PRECISION FUNCTION ";
        break;
      case 2:
        line_ += "BLOCK DATA ";
        break;
      default:
        line_ += "SUBROUTINE ";
        break;
    }
    line_ += random_.pick(kRoutines);
    line_ += std::to_string(random_.between(1, 99));
    line_ += '(';
    argument_list(random_.between(1, 6));
    line_ += ')';
    finish_line();
  }

  void body_line(double labelled, double comments, double continued) {
    if (random_.chance(1)) {
      line_.clear();  // blank line
    } else if (random_.chance(comments)) {
      comment_line();
    } else if (random_.chance(labelled)) {
      label_field();
      line_ += ' ';
      statement(true);
    } else if (random_.chance(continued)) {
      line_.assign("     ");
      line_ += random_.chance(50) ? '&' : static_cast<char>('1' + random_.between(0, 8));
      indent();
      expression(random_.between(2, 6));
    } else if (random_.chance(1)) {
      line_.assign("\t");  // tab formatting: never a label
      expression(random_.between(1, 4));
    } else {
      line_.assign("      ");
      statement(false);
    }
    finish_line();
  }

  void comment_line() {
    static constexpr std::string_view kStarts[] = {"C", "C", "C", "c", "*"};
    line_.assign(random_.pick(kStarts));
    if (random_.chance(10)) {
      line_.append(static_cast<std::size_t>(random_.between(20, 71)), '-');
      return;
    }
    if (random_.chance(10)) return;  // the letter alone
    line_.append(static_cast<std::size_t>(random_.between(1, 8)), ' ');
    line_ += random_.pick(kCommentWords);
    for (int words = random_.between(1, 6); words > 0; --words) {
      line_ += ' ';
      line_ += random_.pick(kNames);
    }
  }

  // A label in columns 1-5: mostly left-adjusted, as most code bases
  // write them, sometimes right-adjusted or indented by one column.
  void label_field() {
    const int value = random_.chance(70) ? 10 * random_.between(1, 999) : random_.between(1, 99999);
    std::string digits = std::to_string(value);
    const int room = 5 - static_cast<int>(digits.size());
    const int r = random_.between(0, 9);
    const int before = r < 5 ? 0 : r < 8 ? room : std::min(room, 1);
    line_.assign(static_cast<std::size_t>(before), ' ');
    line_ += digits;
    line_.append(static_cast<std::size_t>(room - before), ' ');
  }

  void indent() { line_.append(static_cast<std::size_t>(2 * random_.between(0, 4)), ' '); }

  void statement(bool labelled) {
    indent();
    const int r = random_.between(0, 99);
    if (labelled && r < 30) {
      line_ += "CONTINUE";
    } else if (labelled && r < 50) {
      line_ += "FORMAT(1X,'";
      line_ += random_.pick(kCommentWords);
      line_ += "',I5,2X,F10.3)";
    } else if (r < 15) {
      line_ += "DO ";
      line_ += std::to_string(10 * random_.between(1, 999));
      line_ += ' ';
      line_ += random_.pick(kNames);
      line_ += " = 1, ";
      line_ += random_.pick(kNames);
    } else if (r < 30) {
      line_ += "IF (";
      line_ += random_.pick(kNames);
      line_ += ' ';
      line_ += random_.pick(kRelations);
      line_ += ' ';
      line_ += random_.pick(kNames);
      line_ += ") GOTO ";
      line_ += std::to_string(10 * random_.between(1, 999));
    } else if (r < 40) {
      line_ += "CALL ";
      line_ += random_.pick(kRoutines);
      line_ += '(';
      argument_list(random_.between(1, 5));
      line_ += ')';
    } else if (r < 45) {
      line_ += "WRITE (6,";
      line_ += std::to_string(10 * random_.between(90, 99));
      line_ += ") ";
      argument_list(random_.between(1, 4));
    } else {
      operand();
      line_ += " = ";
      expression(random_.between(1, 5));
    }
  }

  void operand() {
    line_ += random_.pick(kNames);
    if (random_.chance(40)) {
      line_ += '(';
      line_ += random_.pick(kNames);
      line_ += ')';
    }
  }

  void expression(int terms) {
    operand();
    for (int i = 1; i < terms; ++i) {
      line_ += random_.pick(kOperators);
      operand();
    }
  }

  void argument_list(int count) {
    for (int i = 0; i < count; ++i) {
      if (i > 0) line_ += ", ";
      line_ += random_.pick(kNames);
    }
  }

  // Fixed form ends at column 72; text beyond it is cut, or replaced by
  // the sequence number when the module carries them.
  void finish_line() {
    if (line_.size() > 72) line_.resize(72);
    if (sequence_numbers_) {
      line_.resize(72, ' ');
      char number[16];
      std::snprintf(number, sizeof number, "%08d", sequence_ += 10);
      line_ += number;
    }
    line_ += '\n';
    block_ += line_;
    written_ += line_.size();
    if (block_.size() >= kBlock) flush();
  }

  Random random_;
  std::FILE* out_;
  std::string line_;
  std::string block_;
  std::uint64_t written_ = 0;
  bool sequence_numbers_ = false;
  int sequence_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: gen_source BYTES [SEED] > source.f\n", stderr);
    return 2;
  }
  const std::uint64_t target = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  SourceWriter writer(seed, stdout);
  while (writer.written() < target) writer.module();
  writer.flush();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
