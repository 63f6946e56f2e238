/*
 * Turns the loaded run tables into the report model, and refuses any control card whose NEQ, NDT
 * or NMATR exceeds the report's limits before anything is built. model_frame checks those limits,
 * sets the language and the reference-row flag, and numbers and titles the three parts.
 * build_report_model then adds the variants' identification and fills parts I, II and III from the
 * presented-statistics, parameter and general-statistics builders. build_listing_model instead
 * copies the definitions' blocks, their categories and the matrices, with trailing blanks trimmed.
 */
#include "tabvar/model/build_model.h"

#include <string>

#include "record_io/fatal_error.h"
#include "tabvar/model/labels.h"
#include "tabvar/model/model_parts.h"

namespace tabvar {

namespace {

void check_limit(const char* variable, std::int32_t value, int limit, const char* what) {
  // A value equal to the limit passes; one above it throws, e.g. NEQ 11 against a limit of 10
  // gives "NEQ = 11: the report holds at most 10 variants".
  if (value <= limit) return;
  throw record_io::FatalError::limit(std::string(variable) + " = " + std::to_string(value) +
                                     ": the report holds at most " + std::to_string(limit) + " " +
                                     what);
}

// The card reader refuses such cards before anything is read; the model
// checks again because every one of its tables stops at these sizes.
void check_report_limits(const ControlCard& card) {
  check_limit("NEQ", card.NEQ, kMaxVariants, "variants");
  check_limit("NDT", card.NDT, kMaxHeteroVariables, "heteroskedasticity variables");
  check_limit("NMATR", card.NMATR, kMaxMatrices, "matrices");
}

ReportModel model_frame(const ModelInput& in) {
  check_report_limits(in.tables.card);
  ReportModel model;
  model.language = in.language;
  // Any nonzero eighth NSTAT entry of the card turns the reference row on.
  model.reference_row = in.tables.card.NSTAT[7] != 0;
  const TitleTexts& titles = title_texts(model.language);
  for (int p = 0; p < 3; ++p) {
    model.parts[p].number = p + 1;
    model.parts[p].title = std::string(titles.part[p]);
  }
  return model;
}

std::vector<ModelVariant> variants_of(const ModelInput& in) {
  std::vector<ModelVariant> variants;
  // Variants are numbered from 1; their fixed-width fields are copied at full width, so trailing
  // blanks stay in the strings.
  for (int j = 0; j < in.variants; ++j) {
    const Variant& v = in.tables.variants[j];
    const auto text = [](const auto& field) { return std::string(field.data(), field.size()); };
    variants.push_back({j + 1, text(v.MODTYP), text(v.VNAME), v.VERS, text(v.DEPVAR),
                        text(in.tables.XREF[j]), v.NOBS});
  }
  return variants;
}

}  // namespace

ModelRow labelled_row(std::string_view key, std::string_view label, int indent, int width,
                      CellLayout layout) {
  ModelRow row;
  row.key = key;
  // For an empty or all-blank label, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // label becomes empty.
  row.label = label.substr(0, label.find_last_not_of(' ') + 1);
  // A width of zero or less takes the trimmed label's length.
  row.label_lines.push_back(
      {indent, row.label, width > 0 ? width : static_cast<int>(row.label.size())});
  row.layout = layout;
  return row;
}

// Without label lines the row shows no label, and content control never relabels it.
ModelRow continuation_row(std::string_view key, CellLayout layout) {
  ModelRow row;
  row.key = key;
  row.layout = layout;
  return row;
}

ReportModel build_report_model(const RunTables& tables) {
  const ModelInput in(tables);
  ReportModel model = model_frame(in);
  model.variants = variants_of(in);
  model.parts[0].blocks = build_presented_statistics(in).blocks;
  model.parts[1].blocks = build_parameters(in).blocks;
  model.parts[2].blocks = build_general_statistics(in).blocks;
  return model;
}

ReportModel build_listing_model(const RunTables& tables) {
  ReportModel model = model_frame(ModelInput(tables));
  model.list_only = true;
  const Definitions& definitions = tables.definitions;
  int position = 0;
  for (const DefinitionsBlock& header : definitions.blocks) {
    ListedBlock block{
        ++position, trailing_trimmed(header.name), trailing_trimmed(header.description), {}};
    // A block's categories are the contiguous range from first_category, category_count long, in
    // the definitions' CAT arrays.
    const int end = header.first_category + header.category_count;
    for (int k = header.first_category; k < end; ++k) {
      block.categories.push_back({definitions.CATTYPE[k], trailing_trimmed(definitions.CATNAME[k]),
                                  trailing_trimmed(definitions.CATDESC[k])});
    }
    model.listed_blocks.push_back(std::move(block));
  }
  // The bound on kMaxMatrices keeps the index inside MATNAME and MATDESC whatever NMATR says.
  for (int j = 0; j < tables.card.NMATR && j < kMaxMatrices; ++j) {
    model.listed_matrices.push_back(
        {trailing_trimmed(definitions.MATNAME[j]), trailing_trimmed(definitions.MATDESC[j])});
  }
  return model;
}

}  // namespace tabvar
