// The coefficient plot: a legend of the variants, then the conditional
// t-statistics of the coefficients (PART I) and the Box-Cox parameters
// with their intervals (PART II), one above the other on a white page.
#include "tabvar/export/plot_svg.h"

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/export/plot_marks.h"
#include "tabvar/export/plot_panel.h"
#include "tabvar/export/plot_texts.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

constexpr double kTop = 12.0;
constexpr double kLegendRow = 22.0;
constexpr double kPanelGap = 8.0;
constexpr double kBottom = 14.0;  // below the note's baseline

// The variants side by side, wrapping to further rows when they do not fit.
double append_legend(std::string& svg, const std::vector<std::string>& names,
                     const PlotFrame& frame, double top) {
  if (names.empty()) return top;
  svg += "<g class=\"legend\">\n";
  double x = frame.margin;
  double y = top + kLegendRow / 2;
  for (std::size_t j = 0; j < names.size(); ++j) {
    const double item = 36.0 + text_width(names[j]);
    if (x > frame.margin && x + item > frame.width - frame.margin) {
      x = frame.margin;
      y += kLegendRow;
    }
    const int variant = static_cast<int>(j);
    append_marker(svg, variant, x + 6, y, "key v" + std::to_string(j + 1), "");
    svg += '\n';
    append_text_element(svg, x + 16, y + 4, names[j], " class=\"variant-name\"");
    x += item;
  }
  svg += "</g>\n";
  return y + kLegendRow / 2 + kPanelGap;
}

// Room enough for the plot of `model`: a few hundred bytes a marker.
std::size_t expected_plot_size(const ReportModel& model) {
  std::size_t variables = 0;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) variables += block.variables.size();
  }
  return 8192 + 400 * variables * (model.variants.size() + 1);
}

}  // namespace

void append_plot_svg(std::string& out, const ReportModel& model, DecimalMark mark) {
  const PlotData data = plot_data(model);
  const PlotTexts& texts = plot_texts(model.language);
  const PlotFrame frame = plot_frame(data);
  const bool no_variants = data.variant_names.empty();
  const std::string fixed_word = utf8_text(bare(fixed_cell_text(model.language)));
  const char decimal_mark = mark == DecimalMark::comma ? ',' : '.';

  // The element's start gives the plot's height, which only its body
  // tells: the body is written first, the start put in front of it.
  const std::size_t start = out.size();
  double y = append_legend(out, data.variant_names, frame, kTop);
  const PanelContent t_panel{"t-statistics",
                             texts.t_panel,
                             &data.t_statistics,
                             {{0.0, false}, {-kIntervalZ, true}, {kIntervalZ, true}},
                             no_variants ? texts.no_variants : texts.no_coefficients,
                             texts.not_drawn,
                             fixed_word,
                             decimal_mark};
  y = append_panel(out, t_panel, frame, data.variant_names, y) + kPanelGap;
  // λ = 0 is the logarithm, λ = 1 the untransformed variable.
  const std::string lambda_title = with_interval_z(texts.lambda_panel, decimal_mark);
  const PanelContent lambda_panel{"box-cox",
                                  lambda_title,
                                  &data.lambdas,
                                  {{0.0, true}, {1.0, true}},
                                  no_variants ? texts.no_variants : texts.no_lambdas,
                                  texts.not_drawn,
                                  fixed_word,
                                  decimal_mark};
  y = append_panel(out, lambda_panel, frame, data.variant_names, y);
  append_text_element(out, frame.margin, y + 6, texts.lambda_note,
                      " class=\"plot-note\" font-size=\"11\"");
  y += 6 + kBottom;

  const std::string width = coordinate(frame.width);
  const std::string height = coordinate(y);
  std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
                     "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height +
                     "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"12\" "
                     "fill=\"#222222\">\n";
  head += "<title>" + escape_markup(texts.document_title) + "</title>\n";
  head += "<rect class=\"background\" width=\"" + width + "\" height=\"" + height +
          "\" fill=\"#FFFFFF\"/>\n";
  out.insert(start, head);
  out += "</svg>\n";
}

std::string render_plot_svg(const ReportModel& model, const ExportOptions& options) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg.reserve(expected_plot_size(model));
  append_plot_svg(svg, model, decimal_mark(options.table, model.language));
  return svg;
}

}  // namespace tabvar
