#include "tabvar/report/title_block.h"

#include <string>
#include <string_view>
#include <vector>

#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

using record_io::compile_layout;
using record_io::Layout;

// A text as a layout literal, its apostrophes doubled.
std::string literal(std::string_view text) {
  // Apostrophes are doubled inside the quoted text: d'observations becomes 'd''observations'.
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string title_row(std::string_view title, std::string_view fields) {
  // Example: title Version with fields 6X,I4 gives (3X,'Version',T49,10(6X,I4)).
  return "(3X," + literal(title) + ",T49,10(" + std::string(fields) + "))";
}

struct TitleLayouts {
  explicit TitleLayouts(const TitleTexts& texts)
      : part_titles{compile_layout(part_title(texts, 0)), compile_layout(part_title(texts, 1)),
                    compile_layout(part_title(texts, 2))},
        name(compile_layout(title_row(texts.name, "1X,A9"))),
        version(compile_layout(title_row(texts.version, "6X,I4"))),
        dependent(compile_layout(title_row(texts.dependent, "2X,A8"))),
        reference(compile_layout(title_row(texts.reference, "2X,A8"))) {}

  // "(1X,'PART II. Parameters',/,10X,'t-statistic ...',/,3X,'Model type',T49,10(2X,A8))"
  static std::string part_title(const TitleTexts& texts, int part) {
    // part is 0-based here, so part == 1 is PART II, the only title that gets the t-statistic
    // note, at its own indent.
    std::string layout = "(1X," + literal(texts.part[part]) + ",/,";
    if (part == 1) {
      layout += std::to_string(texts.t_note_indent) + "X," + literal(texts.t_note) + ",/,";
    }
    // substr(1) drops the opening parenthesis of the model-type row so that it continues the part
    // title's layout and shares its closing parenthesis.
    return layout + title_row(texts.model_type, "2X,A8").substr(1);
  }

  Layout part_titles[3];
  Layout name, version, dependent, reference;
};

const TitleLayouts& title_layouts(Language language) {
  // Both languages are compiled on the first call, whichever one is asked for.
  static const TitleLayouts kEnglish(title_texts(Language::english));
  static const TitleLayouts kFrench(title_texts(Language::french));
  return language == Language::english ? kEnglish : kFrench;
}

template <typename ValueOf>
void write_variant_values(record_io::RecordWriter& out, const Layout& layout,
                          const ReportModel& model, ValueOf value_of) {
  // Unlike the template in report_rows.h, this one takes one value from every variant in
  // model.variants.
  std::vector<record_io::Value> values;
  values.reserve(model.variants.size());
  for (const ModelVariant& variant : model.variants) values.emplace_back(value_of(variant));
  record_io::write_records(out, layout, values);
}

}  // namespace

// part must be 1, 2 or 3, because it selects part_titles[part - 1].
void write_title_block(record_io::RecordWriter& out, const ReportModel& model, int part) {
  const TitleLayouts& layouts = title_layouts(model.language);
  const auto text = [](const std::string& field) { return std::string_view(field); };
  write_variant_values(out, layouts.part_titles[part - 1], model,
                       [&](const ModelVariant& v) { return text(v.model_type); });
  write_variant_values(out, layouts.name, model,
                       [&](const ModelVariant& v) { return text(v.name); });
  write_variant_values(out, layouts.version, model,
                       [](const ModelVariant& v) { return v.version; });
  write_variant_values(out, layouts.dependent, model,
                       [&](const ModelVariant& v) { return text(v.dependent); });
  if (part == 1 && model.reference_row) {
    write_variant_values(out, layouts.reference, model,
                         [&](const ModelVariant& v) { return text(v.reference); });
  }
}

}  // namespace tabvar
