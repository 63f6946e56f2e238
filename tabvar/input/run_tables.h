// The tables of one tabvar run: the control card, the names read from
// standard input, the definitions and the variant table. One object holds
// them all; the run owns it on the heap and passes it by reference. Indices are 0-based here (entry
// 0 is the first variant, category, matrix, ...).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "tabvar/input/input_warnings.h"
#include "tabvar/input/language.h"

namespace tabvar {

inline constexpr int kMaxVariants = 10;
inline constexpr int kMaxCategories = 350;
inline constexpr int kMaxHeteroVariables = 5;
inline constexpr int kMaxMatrices = 10;
inline constexpr int kMaxLambdaGroups = 10;
inline constexpr int kStatistics = 9;
inline constexpr int kParameterKinds = 13;

using Name = std::array<char, 8>;
using Description = std::array<char, 35>;
// The LAMCODE of a variable that the model does not transform: its group
// is not used and its LAM row cell stays blank.
inline constexpr std::array<char, 3> kUntransformed{' ', 'n', 'l'};

template <std::size_t N>
constexpr std::array<char, N> blanks() {
  std::array<char, N> text{};
  text.fill(' ');
  return text;
}

// The namelist group CARD; every variable 0 until the card sets it.
struct ControlCard {
  std::array<std::int32_t, 9> NSTAT{};
  std::int32_t NLIST = 0;
  std::int32_t NVS = 0;
  std::int32_t NDT = 0;
  std::int32_t NEQ = 0;
  std::int32_t NMATR = 0;
  std::int32_t NBLOC = 0;

  Language language() const { return NVS == 0 ? Language::french : Language::english; }
};

// A block of the definitions file as read: its header and the range of
// its categories in CATNAME.
struct DefinitionsBlock {
  std::int32_t code = 0;
  Name name = blanks<8>();
  Description description = blanks<35>();
  std::int32_t first_category = 0;
  std::int32_t category_count = 0;
};

struct Definitions {
  // Appends category NCAT + 1 to the last block; the caller has checked
  // the table's size.
  void add_category(const Name& name, std::int32_t type, const Description& description) {
    CATNAME[NCAT] = name;
    CATTYPE[NCAT] = type;
    CATDESC[NCAT] = description;
    if (!blocks.empty()) ++blocks.back().category_count;
    first_category.emplace(key(name), NCAT);  // a duplicate keeps the first
    ++NCAT;
  }

  // The 8 bytes of a name as one number, for the index.
  static std::uint64_t key(const Name& name) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, name.data(), sizeof bytes);
    return bytes;
  }

  std::int32_t NCAT = 0;
  std::array<Name, kMaxCategories> CATNAME{};
  std::array<std::int32_t, kMaxCategories> CATTYPE{};
  std::array<Description, kMaxCategories> CATDESC{};  // in the report language
  std::vector<DefinitionsBlock> blocks;               // NBLOC, in file order
  std::array<Name, kMaxMatrices> MATNAME{};
  std::array<Description, kMaxMatrices> MATDESC{};
  // Blanks for a heteroskedasticity name that matches no category.
  // Index of the first category of each name: results files look up
  // every BETA record's name.
  std::unordered_map<std::uint64_t, std::int32_t> first_category;
  std::array<Description, kMaxHeteroVariables> HDESC = [] {
    std::array<Description, kMaxHeteroVariables> all{};
    all.fill(blanks<35>());
    return all;
  }();
};

// PCOUNT kinds, 0-based: PCOUNT[kind - 1] holds the count of kind k.
enum ParameterKind : int {
  kPiEstimated = 0,
  kConstant = 1,
  kPiFixed = 2,
  kRhoEstimated = 3,
  kLambdaZEstimated = 4,
  kLambdaZFixed = 5,
  kDeltaEstimated = 6,
  kDeltaFixed = 7,
  kLambdaXEstimated = 8,
  kLambdaXFixed = 9,
  kLambdaYConstrained = 10,
  kLambdaYDistinct = 11,
  kLambdaYFixed = 12,
};

// One column of the variant table, with its initial values.
struct Variant {
  Name MODTYP = blanks<8>();
  std::array<char, 9> VNAME = blanks<9>();
  std::int32_t VERS = 0;
  Name DEPVAR = blanks<8>();
  std::int32_t NOBS = 0;  // of this variant's own results file
  std::int32_t NBETA = 0;
  std::int32_t NEST = 0;
  double REFDER = 0.0;
  std::array<std::int32_t, kParameterKinds> PCOUNT = {0, 1};

  double LOGL = 0.0, R2P = 0.0, R2PADJ = 0.0, R2L = 0.0, R2LADJ = 0.0, PLIM = 0.0;
  double YMEAN = 0.0, EYMEAN = 0.0;

  // Per category K; STATS[K][s - 1] is statistic s.
  std::array<std::array<double, kStatistics>, kMaxCategories> STATS{};
  std::array<std::int32_t, kMaxCategories> USED{};
  std::array<std::int32_t, kMaxCategories> LAMGRP{};
  std::array<std::array<char, 3>, kMaxCategories> LAMCODE{};  // NUL until read

  // Per heteroskedasticity variable m.
  std::array<std::array<double, kStatistics>, kMaxHeteroVariables> HSTATS{};
  std::array<std::int32_t, kMaxHeteroVariables> HFLAG = filled<kMaxHeteroVariables>(-1);
  std::array<double, kMaxHeteroVariables> LAMZ{}, LAMZT0{}, LAMZT1{};
  std::array<std::int32_t, kMaxHeteroVariables> LAMZST = filled<kMaxHeteroVariables>(-1);

  double LAMY = 0.0, LAMYT0 = 0.0, LAMYT1 = 0.0;
  std::int32_t LAMYST = -1;

  // Per LAMBDA(X) group g.
  std::array<double, kMaxLambdaGroups> LAMX{}, LAMXT0{}, LAMXT1{};
  std::array<std::int32_t, kMaxLambdaGroups> LAMXST = filled<kMaxLambdaGroups>(-1);

  // Per matrix J of the definitions file.
  std::array<double, kMaxMatrices> RHOVAL{}, RHOT0{};
  std::array<std::int32_t, kMaxMatrices> RHOST = filled<kMaxMatrices>(-1);
  std::array<double, kMaxMatrices> PIVAL{}, PIT0{}, PIT1{};
  std::array<std::int32_t, kMaxMatrices> PIST = filled<kMaxMatrices>(-1);

 private:
  template <std::size_t N>
  static constexpr std::array<std::int32_t, N> filled(std::int32_t value) {
    std::array<std::int32_t, N> all{};
    all.fill(value);
    return all;
  }
};

// Where each name of standard input stood (its line number), for the
// diagnostics that point back to it.
struct InputLines {
  std::array<long, kMaxVariants> xref = {};
  std::array<long, kMaxHeteroVariables> hnames = {};
  long definitions_file = 0;
  std::array<long, kMaxVariants> results_files = {};
  // The results file names as read, to tell a file named twice.
  std::array<std::string, kMaxVariants> results_names = {};
};

struct RunTables {
  ControlCard card;
  InputWarnings warnings;
  InputLines input_lines;
  std::array<Name, kMaxVariants> XREF = {};
  std::array<Name, kMaxHeteroVariables> HNAME = {};
  Definitions definitions;
  std::array<Variant, kMaxVariants> variants;
};

}  // namespace tabvar
