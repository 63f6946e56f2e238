#include "tabvar/report/title_block.h"

#include "tabvar/report/report_rows.h"

namespace tabvar {

namespace {

using record_io::compile_layout;
using record_io::Layout;

struct TitleLayouts {
  Layout presented_statistics;
  Layout parameters;
  Layout general_statistics;
  Layout name;
  Layout version;
  Layout dependent_variable;
  Layout reference_variable;
};

const TitleLayouts& title_layouts(bool english) {
  static const TitleLayouts kEnglish{
      compile_layout("(1X,'PART I. Presented statistics',/,3X,'Model type',T49,10(2X,A8))"),
      compile_layout("(1X,'PART II. Parameters',/,10X,'t-statistic unconditional (=0) [=1]',/,"
                     "3X,'Model type',T49,10(2X,A8))"),
      compile_layout("(1X,'PART III. General statistics',/,3X,'Model type',T49,10(2X,A8))"),
      compile_layout("(3X,'Name of the variant',T49,10(1X,A9))"),
      compile_layout("(3X,'Version number of the variant',T49,10(6X,I4))"),
      compile_layout("(3X,'Dependent variable in the variant',T49,10(2X,A8))"),
      compile_layout("(3X,'Reference variable X_ref for M.R.S.',T49,10(2X,A8))"),
  };
  static const TitleLayouts kFrench{
      compile_layout("(1X,'PARTIE I. Statistiques pr\xE9sent\xE9"
                     "es',/,"
                     "3X,'Type de mod\xE8le',T49,10(2X,A8))"),
      compile_layout(
          "(1X,'PARTIE II. Param\xE8tres',/,12X,'Stat. t non conditionnelle (=0) [=1]',/,"
          "3X,'Type de mod\xE8le',T49,10(2X,A8))"),
      compile_layout("(1X,'PARTIE III. Statistiques g\xE9n\xE9rales',/,"
                     "3X,'Type de mod\xE8le',T49,10(2X,A8))"),
      compile_layout("(3X,'Nom de la variante',T49,10(1X,A9))"),
      compile_layout("(3X,'Num\xE9ro de version de la variante',T49,10(6X,I4))"),
      compile_layout("(3X,'Variable d\xE9pendante dans la variante',T49,10(2X,A8))"),
      compile_layout("(3X,'Variable de r\xE9"
                     "f\xE9rence X_ref pour T.M.S.',T49,10(2X,A8))"),
  };
  return english ? kEnglish : kFrench;
}

const Layout& part_title_layout(const TitleLayouts& layouts, ReportPart part) {
  switch (part) {
    case ReportPart::presented_statistics:
      return layouts.presented_statistics;
    case ReportPart::parameters:
      return layouts.parameters;
    case ReportPart::general_statistics:
      return layouts.general_statistics;
  }
  return layouts.presented_statistics;
}

}  // namespace

void write_title_block(record_io::RecordWriter& out, const RunTables& tables, ReportPart part) {
  const TitleLayouts& layouts = title_layouts(english_report(tables.card));
  write_variant_values(out, part_title_layout(layouts, part), tables,
                       [](const Variant& v) -> const Name& { return v.MODTYP; });
  write_variant_values(out, layouts.name, tables,
                       [](const Variant& v) -> const std::array<char, 9>& { return v.VNAME; });
  write_variant_values(out, layouts.version, tables, [](const Variant& v) { return v.VERS; });
  write_variant_values(out, layouts.dependent_variable, tables,
                       [](const Variant& v) -> const Name& { return v.DEPVAR; });
  if (part == ReportPart::presented_statistics && tables.card.NSTAT[7] != 0) {
    // The reference variables belong to the run, not to the variant
    // columns, but they stand in the same value blocks.
    const int variants = variant_count(tables.card);
    std::vector<record_io::Value> values;
    for (int j = 0; j < variants; ++j) values.emplace_back(tables.XREF[j]);
    record_io::write_records(out, layouts.reference_variable, values);
  }
}

}  // namespace tabvar
